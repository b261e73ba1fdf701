/*
 * Turns the text of a level into checked fields and reads the numbers and grids inside it. Read
 * cuts the text with Split and hands the pieces to Validate, which tests the field count, the
 * single numbers, the grid shapes and the colours in that order and gives the fields back as
 * texts. ReadFlatGrid is the parser behind ReadIntGrid and both number grids in Validate, with
 * ParseInt as its slower fallback. Nothing is kept between calls except scratch lists per thread,
 * which are emptied before they are filled.
 */
#include "data/levels/LevelRecord.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An empty text still gives one empty part, and "a||b" gives three. The parts point into `text`
// and live only as long as it does.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (!IsWhite(c)) return false;
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// A single character takes the short way without trimming; a longer cell is trimmed first, so " 0
// " still counts as no colour. An empty cell is refused.
bool IsColour(std::string_view cell) {
  if (cell.size() == 1) return cell[0] == '0';  // most cells: no colour
  cell = Trimmed(cell);
  if (cell == "0") return true;
  if (cell.size() != 6 && cell.size() != 8) return false;
  for (char c : cell)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// The colour grid's row sizes (blank rows skipped, as in the other grids), in one pass; false at a
// cell that is no colour.
bool ReadColourGrid(std::string_view text, std::vector<size_t>& rowSizes, std::string& bad) {
  rowSizes.clear();
  size_t cells = 0;
  size_t begin = 0;      // where the cell being read starts
  bool rowBlank = true;  // nothing but white space since the row started
  for (size_t i = 0; i <= text.size(); ++i) {
    // A comma is made up after the last character, so the last row is closed by the same code as
    // the others.
    const char c = i < text.size() ? text[i] : ',';
    if (c != ',' && c != ';') {
      if (!IsWhite(c)) rowBlank = false;
      continue;
    }
    // A blank row adds no entry, just as in ReadFlatGrid; Validate compares the two lists of row
    // sizes, so both must skip the same rows.
    if (c == ',' && rowBlank && cells == 0) {
      begin = i + 1;
      continue;
    }
    const std::string_view cell = text.substr(begin, i - begin);
    if (!IsColour(cell)) {
      bad = std::string(Trimmed(cell).substr(0, 16));
      return false;
    }
    ++cells;
    begin = i + 1;
    if (c == ',') {
      rowSizes.push_back(cells);
      cells = 0;
      rowBlank = true;
    }
  }
  return true;
}

}  // namespace

// An empty part shortens the list: a record that ends in "|" with an empty colour grid comes out
// with eight fields, and Validate adds the ninth.
LevelInfo LevelRecord::Split(std::string_view text) {
  LevelInfo fields;
  for (std::string_view part : SplitOn(text, '|'))
    if (!part.empty()) fields.emplace_back(part);
  return fields;
}

std::optional<int> LevelRecord::ParseInt(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsWhite(*p)) ++p;
  while (end > p && IsWhite(end[-1])) --end;
  if (p == end) return std::nullopt;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // Ten digits are the most a 32-bit number needs, and the limit keeps the 64-bit sum below from
  // overflowing. "00000000012" loses one zero and reads as 12; a lone sign ends up here too and is
  // refused.
  if (p == end || end - p > 10) {
    // More than ten digits only fits with leading zeros.
    while (end - p > 10 && *p == '0') ++p;
    if (p == end || end - p > 10) return std::nullopt;
  }
  int64_t value = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(*p) - '0';
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  // The sign is applied before the range test, so "-2147483648" passes while "2147483648" is
  // refused.
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<LevelGridInt> LevelRecord::ReadIntGrid(std::string_view text) {
  std::vector<int> cells;
  std::vector<size_t> rowSizes;
  if (!ReadFlatGrid(text, cells, rowSizes)) return std::nullopt;
  LevelGridInt grid;
  grid.reserve(rowSizes.size());
  size_t at = 0;
  for (size_t n : rowSizes) {
    grid.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(at), cells.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  return grid;
}

// After a false return the lists still hold what was read up to the bad cell, so use them only
// after true.
bool LevelRecord::ReadFlatGrid(std::string_view text, std::vector<int>& cells, std::vector<size_t>& rowSizes) {
  cells.clear();
  rowSizes.clear();
  cells.reserve(text.size() / 2);
  // One pass: every cell is a number with white space around it; "," ends a row, ";" a cell.
  const char* p = text.data();
  const char* const end = p + text.size();
  // `p` may equal `end`: an empty text or a trailing "," gives an empty row there, which is
  // skipped.
  while (p <= end) {
    const char* rowEnd = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
    if (!rowEnd) rowEnd = end;
    const std::string_view row(p, static_cast<size_t>(rowEnd - p));
    p = rowEnd + 1;
    if (row.empty()) continue;
    const size_t before = cells.size();
    const char* c = row.data();
    const char* const stop = c + row.size();
    while (c < stop && IsWhite(*c)) ++c;
    if (c == stop) continue;  // a row of white space alone is no row
    while (true) {
      while (c < stop && IsWhite(*c)) ++c;
      const char* cellStart = c;
      bool negative = false;
      if (c < stop && (*c == '+' || *c == '-')) negative = *c++ == '-';
      const char* digits = c;
      // Up to eleven digits are taken, which 64 bits hold with ease; a longer run stops short of
      // the ";" and goes to ParseInt below.
      int64_t value = 0;
      while (c < stop && static_cast<unsigned>(*c - '0') <= 9 && c - digits < 11) value = value * 10 + (*c++ - '0');
      // No digit means an empty cell or a stray character. A ";" at the end of a row starts one
      // more cell, so "1;2;" is refused.
      if (c == digits) return false;
      while (c < stop && IsWhite(*c)) ++c;
      if (c < stop && *c != ';') {
        // Leading zeros or a longer number: the careful reader decides.
        const char* cellEnd = static_cast<const char*>(std::memchr(c, ';', static_cast<size_t>(stop - c)));
        if (!cellEnd) cellEnd = stop;
        std::optional<int> careful = ParseInt(std::string_view(cellStart, static_cast<size_t>(cellEnd - cellStart)));
        if (!careful) return false;
        cells.push_back(*careful);
        c = cellEnd;
      } else {
        if (negative) value = -value;
        if (value > INT_MAX || value < INT_MIN) return false;
        cells.push_back(static_cast<int>(value));
      }
      if (c == stop) break;
      ++c;  // past ";"
    }
    rowSizes.push_back(cells.size() - before);
  }
  return true;
}

// The ranges start one above a multiple of 200, so 431 gives two layers and code 31, while 200
// stays 200 with none. Codes below 1 or above 800 come back unchanged and make no piece.
int LevelRecord::CodeWithoutIce(int code, int* iceLayers) {
  int ice = 0;
  if (code > 200 && code <= 400) ice = 1;
  else if (code > 400 && code <= 600) ice = 2;
  else if (code > 600 && code <= 800) ice = 3;
  if (iceLayers) *iceLayers = ice;
  return code - 200 * ice;
}

bool LevelRecord::MakesPiece(int code) {
  const int c = CodeWithoutIce(code);
  return (c >= 1 && c <= 37) || (c >= 41 && c <= 69) || (c >= 81 && c <= 107);
}

// Narrower than MakesPiece: codes 94 to 107 make pieces but are no bricks here, so Validate
// accepts a value of 0 for them without a warning.
bool LevelRecord::IsBrick(int code) {
  const int c = CodeWithoutIce(code);
  return (c >= 1 && c <= 5) || (c >= 14 && c <= 22) || (c >= 25 && c <= 36) || (c >= 81 && c <= 93);
}

std::optional<LevelInfo> LevelRecord::Read(std::string_view text, std::string_view source) {
  return Validate(Split(text), source);
}

std::optional<LevelInfo> LevelRecord::Validate(LevelInfo fields, std::string_view source, std::string* reason) {
  // Each refusal leaves through here, so the log and `reason` get the same words. `reason` is not
  // touched when the record passes, so a caller's old text stays in it.
  auto refuse = [&](const std::string& why) -> std::optional<LevelInfo> {
    engine::Log::Warning("Level record refused (" + std::string(source) + "): " + why);
    if (reason) *reason = why;
    return std::nullopt;
  };

  // Must come before the count test: eight fields stand for a record without a colour grid, and
  // the empty text added here passes the blank test further down.
  if (fields.size() == FieldCount - 1) fields.emplace_back();
  if (fields.size() != FieldCount) return refuse("has " + std::to_string(fields.size()) + " fields, not 9");

  static constexpr const char* kNames[] = {"number", "colourful flag", "columns", "rows", "balls", "target score"};
  int numbers[FieldCount] = {};
  for (int f = Number; f <= TargetScore; ++f) {
    std::optional<int> value = ParseInt(fields[f]);
    if (!value) return refuse(std::string(kNames[f]) + " \"" + fields[f] + "\" is not a number");
    numbers[f] = *value;
  }
  if (numbers[Colorful] < 0 || numbers[Colorful] > 2) return refuse("colourful flag " + std::to_string(numbers[Colorful]));
  const int columns = numbers[Columns];
  if (columns < 1 || columns > kMaxColumns) return refuse(std::to_string(columns) + " columns");
  if (numbers[Number] < 0) return refuse("level number " + std::to_string(numbers[Number]));
  if (numbers[Rows] < kMinRows || numbers[Rows] > kMaxRows) return refuse(std::to_string(numbers[Rows]) + " rows");
  if (numbers[Balls] < 1 || numbers[Balls] > kMaxBalls) return refuse(std::to_string(numbers[Balls]) + " balls");
  if (numbers[TargetScore] < 0 || numbers[TargetScore] > kMaxTargetScore)
    return refuse("target score " + std::to_string(numbers[TargetScore]));

  // Scratch lists kept between records: a chapter load reads a thousand of them.
  thread_local std::vector<int> types, values;
  thread_local std::vector<size_t> typeRows, valueRows, colourRows;
  if (!ReadFlatGrid(fields[TypeGrid], types, typeRows)) return refuse("type grid holds a cell that is not a number");
  if (!ReadFlatGrid(fields[ValueGrid], values, valueRows))
    return refuse("value grid holds a cell that is not a number");
  if (typeRows.empty()) return refuse("type grid has no rows");
  if (typeRows.size() > static_cast<size_t>(kMaxGridRows))
    return refuse("type grid has " + std::to_string(typeRows.size()) + " rows");
  // Equal row counts must be settled before the loop, which reads valueRows at each index of
  // typeRows.
  if (typeRows.size() != valueRows.size())
    return refuse("type grid has " + std::to_string(typeRows.size()) + " rows, value grid " +
                  std::to_string(valueRows.size()));
  // After this loop both flat lists hold the same number of cells, so one index reaches a cell's
  // type and its value.
  for (size_t r = 0; r < typeRows.size(); ++r) {
    if (typeRows[r] != static_cast<size_t>(columns) || valueRows[r] != static_cast<size_t>(columns))
      return refuse("row " + std::to_string(r) + " has " + std::to_string(typeRows[r]) + " type and " +
                    std::to_string(valueRows[r]) + " value cells for " + std::to_string(columns) + " columns");
  }

  if (!IsBlank(fields[ColorGrid])) {
    std::string bad;
    if (!ReadColourGrid(fields[ColorGrid], colourRows, bad)) return refuse("colour grid holds \"" + bad + "\", no colour");
    if (colourRows != typeRows) return refuse("colour grid has another shape than the type grid");
  }

  int weak = 0;
  std::string first;
  // Weak bricks are counted but do not refuse the record. The logged position comes from the flat
  // index: with 11 columns, index 25 is row 2, column 3.
  for (size_t i = 0; i < types.size(); ++i) {
    if (!IsBrick(types[i]) || values[i] > 0) continue;
    if (weak++ == 0)
      first = "brick " + std::to_string(types[i]) + " at row " + std::to_string(i / static_cast<size_t>(columns)) +
              ", column " + std::to_string(i % static_cast<size_t>(columns)) + " has " + std::to_string(values[i]);
  }
  if (weak > 0)
    engine::Log::Warning("Level record (" + std::string(source) + "): " + std::to_string(weak) +
                         " bricks without hit points, first " + first);
  return fields;
}
