/*
 * Writes levels and building blocks as delimited text and parses such text back: '|' separates
 * fields, ',' rows and ';' cells. The writers run one join helper over a Grid once per layer. The
 * readers cut the text into views, convert the integers strictly and collect rows that may differ
 * in length. A failed read returns an empty optional and sets the error argument, which a
 * successful one leaves untouched. The parsed results own their data, so the input text may go
 * away afterwards.
 */
#include "Record.h"

#include <cstdint>

namespace levelgen {
namespace {

// Unlike std::isspace, this does not depend on the locale and takes a negative char without
// undefined behaviour.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Empty parts are kept: "a,,b" gives three parts, a trailing separator adds an empty last one, and
// empty text gives a single empty part. Callers drop the ones they do not want.
std::vector<std::string_view> Split(std::string_view s, char sep)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

// Takes an optional sign and decimal digits, with whitespace around them: " -3\n" and "+7" parse,
// while "", "-", "- 3" and "4.0" do not.
std::optional<int> ParseInt32(std::string_view text)
{
    std::string_view s = Trim(text);
    if (s.empty()) {
        return std::nullopt;
    }
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    int64_t v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        v = v * 10 + (ch - '0');
        // The limit is the magnitude of INT32_MIN, so "-2147483648" still passes. Checking after
        // each digit also keeps a long run of digits from overflowing the 64-bit sum.
        if (v > 2147483648LL) {
            return std::nullopt;
        }
    }
    if (negative) {
        v = -v;
    }
    // "+2147483648" gets through the loop and is refused here, because only the negative number
    // fits.
    if (v > INT32_MAX || v < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

bool AllSpace(std::string_view s) { return Trim(s).empty(); }

// No separator follows the last cell or row, so the caller adds what ends the grid. A grid without
// rows gives an empty string.
template <class CellText>
std::string JoinGrid(const Grid& g, CellText cellText)
{
    std::string out;
    for (int r = 0; r < g.rows; ++r) {
        if (r > 0) {
            out += ",\n";
        }
        for (int c = 0; c < g.cols; ++c) {
            if (c > 0) {
                out += ';';
            }
            out += cellText(g.At(r, c));
        }
    }
    return out;
}

} // namespace

int BoardRowsFor(int columns)
{
    // Cells scale with 11 / C, so the board keeps about the height of 13 rows at 11 columns.
    if (columns <= 9) {
        return 11;
    }
    if (columns >= 13) {
        return 15;
    }
    return 13;
}

std::string WriteLevelText(const Level& level)
{
    // The fourth number is the board's row count, not grid.rows, so the two may differ. The
    // newline after the last bar becomes part of the first type cell, where ParseInt32 trims it.
    std::string out = std::to_string(level.number) + "|" + std::to_string(level.colorful) + "|" +
                      std::to_string(level.columns) + "|" + std::to_string(level.rows) + "|" +
                      std::to_string(level.balls) + "|" + std::to_string(level.target) + "|\n";
    out += JoinGrid(level.grid, [](const Cell& c) { return std::to_string(c.type); });
    out += "|\n";
    out += JoinGrid(level.grid, [](const Cell& c) { return std::to_string(c.value); });
    out += "|\n";
    // Colours are written without escaping, so they must not contain '|', ',' or ';', which would
    // be read back as structure.
    out += JoinGrid(level.grid, [](const Cell& c) { return c.colour; });
    out += "\n";
    return out;
}

std::string WriteBlockText(const Grid& grid)
{
    std::string out = JoinGrid(grid, [](const Cell& c) { return std::to_string(c.type); });
    out += "|\n";
    out += JoinGrid(grid, [](const Cell& c) { return std::to_string(c.value); });
    out += "\n";
    return out;
}

// Rows may have different lengths. One bad cell refuses the whole grid: a blank row is skipped,
// but the empty cell in "1;;2" is an error.
std::optional<std::vector<std::vector<int>>> ReadIntGrid(std::string_view text, std::string& error)
{
    std::vector<std::vector<int>> rows;
    for (std::string_view rowText : Split(text, ',')) {
        if (AllSpace(rowText)) {
            continue;
        }
        std::vector<int> row;
        for (std::string_view cellText : Split(rowText, ';')) {
            const auto v = ParseInt32(cellText);
            if (!v) {
                // The row number counts the rows kept so far: in "1,,x" the bad cell is reported
                // in row 1, because the blank row was skipped.
                error = "grid cell '" + std::string(Trim(cellText)) + "' in row " + std::to_string(rows.size()) +
                        " is not an integer";
                return std::nullopt;
            }
            row.push_back(*v);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<std::string>> ReadTextGrid(std::string_view text)
{
    std::string flat;
    for (char ch : text) {
        // Only newlines are removed; spaces and carriage returns stay in the cell text.
        if (ch != '\n') {
            flat += ch;
        }
    }
    std::vector<std::vector<std::string>> rows;
    for (std::string_view rowText : Split(flat, ',')) {
        if (rowText.empty()) {
            continue;
        }
        std::vector<std::string> row;
        for (std::string_view cell : Split(rowText, ';')) {
            // The view points into the local string, so the cell has to be copied before the
            // function returns.
            row.emplace_back(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<ParsedLevel> ReadLevelRecord(std::string_view text, std::string& error)
{
    std::vector<std::string_view> fields;
    for (std::string_view part : Split(text, '|')) {
        // A doubled or final '|' adds no field. A part holding just a newline is not empty,
        // though, and counts as one.
        if (!part.empty()) {
            fields.push_back(part);
        }
    }
    // The filter above also removes an empty colour field. The empty view put back for it makes
    // ReadTextGrid return no rows.
    if (fields.size() == 8) {
        fields.push_back(std::string_view());
    }
    if (fields.size() != 9) {
        error = "record has " + std::to_string(fields.size()) + " fields, expected nine";
        return std::nullopt;
    }
    ParsedLevel p;
    // The order must match the one in which WriteLevelText puts out the numbers.
    int* numbers[6] = {&p.number, &p.colorful, &p.columns, &p.rows, &p.balls, &p.target};
    for (int i = 0; i < 6; ++i) {
        const auto v = ParseInt32(fields[static_cast<size_t>(i)]);
        if (!v) {
            error = "field " + std::to_string(i) + " is not an integer";
            return std::nullopt;
        }
        *numbers[i] = *v;
    }
    if (p.columns < 1 || p.columns > 25) {
        error = "column count " + std::to_string(p.columns) + " outside 1..25";
        return std::nullopt;
    }
    if (p.rows < 3) {
        error = "row count " + std::to_string(p.rows) + " below 3";
        return std::nullopt;
    }
    std::string gridError;
    auto types = ReadIntGrid(fields[6], gridError);
    if (!types) {
        error = "type grid: " + gridError;
        return std::nullopt;
    }
    auto values = ReadIntGrid(fields[7], gridError);
    if (!values) {
        error = "value grid: " + gridError;
        return std::nullopt;
    }
    // The two integer grids are compared with each other, not with the column count or the
    // colours, so success says nothing about how those agree.
    if (types->size() != values->size()) {
        error = "type grid has " + std::to_string(types->size()) + " rows, value grid " +
                std::to_string(values->size());
        return std::nullopt;
    }
    for (size_t r = 0; r < types->size(); ++r) {
        if ((*types)[r].size() != (*values)[r].size()) {
            error = "row " + std::to_string(r) + " has " + std::to_string((*types)[r].size()) + " type cells and " +
                    std::to_string((*values)[r].size()) + " value cells";
            return std::nullopt;
        }
    }
    p.types = std::move(*types);
    p.values = std::move(*values);
    p.colours = ReadTextGrid(fields[8]);
    return p;
}

// The shapes of the two grids are not compared here, unlike in ReadLevelRecord; a caller that
// indexes both with the same row and column has to check them first.
std::optional<ParsedBlock> ReadBlock(std::string_view text, std::string& error)
{
    std::vector<std::string_view> parts;
    for (std::string_view part : Split(text, '|')) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    if (parts.size() != 2) {
        error = "block has " + std::to_string(parts.size()) + " parts, expected a type grid and a value grid";
        return std::nullopt;
    }
    std::string gridError;
    auto types = ReadIntGrid(parts[0], gridError);
    if (!types) {
        error = "type grid: " + gridError;
        return std::nullopt;
    }
    auto values = ReadIntGrid(parts[1], gridError);
    if (!values) {
        error = "value grid: " + gridError;
        return std::nullopt;
    }
    ParsedBlock b;
    b.types = std::move(*types);
    b.values = std::move(*values);
    return b;
}

} // namespace levelgen
