/*
 * Turns table text into rows of typed cells. Read finds and loads the file, ReadText splits it
 * into lines and cells, and ParseCell decides for each cell between integer, float and text. The
 * Get methods then look a column up in a finished row and convert only where their result type
 * allows it. Lines are split before quotes are looked at, so a line break inside a quoted cell
 * still ends the row.
 */
#include "data/tables/CSVReader.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "data/levels/LevelRecord.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A float as the number reader of our tables takes it: white space around, one sign, digits with
// group commas before an optional point, an optional exponent.
std::optional<float> ParseFloat(std::string_view text) {
  size_t i = 0;
  size_t end = text.size();
  while (i < end && IsWhite(text[i])) ++i;
  while (end > i && IsWhite(text[end - 1])) --end;
  // Collects the number without its group commas, so "1,200.5" becomes "1200.5" and then 1200.5. A
  // comma before the first digit makes the cell text.
  std::string plain;
  if (i < end && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
  bool digits = false;
  while (i < end && ((text[i] >= '0' && text[i] <= '9') || text[i] == ',')) {
    if (text[i] != ',') {
      plain.push_back(text[i]);
      digits = true;
    } else if (!digits) {
      return std::nullopt;
    }
    ++i;
  }
  if (i < end && text[i] == '.') {
    plain.push_back(text[i++]);
    while (i < end && text[i] >= '0' && text[i] <= '9') {
      plain.push_back(text[i++]);
      digits = true;
    }
  }
  // Digits on either side of the point are enough: ".5" and "5." are numbers, a lone "." or sign
  // is not.
  if (!digits) return std::nullopt;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back(text[i++]);
    if (i < end && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    bool exponent = false;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
      plain.push_back(text[i++]);
      exponent = true;
    }
    // An exponent mark needs digits after it, so "1e" stays text.
    if (!exponent) return std::nullopt;
  }
  // Leftover characters mean the cell is not a number: "3px" is text, not 3.
  if (i != end) return std::nullopt;
  // The C locale's reader: the point is always ".".
  std::istringstream in(plain);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail()) {
    // Out of range reads as infinity.
    return plain[0] == '-' ? -HUGE_VALF : HUGE_VALF;
  }
  // 1e39 fits a double but not a float, and casting a value outside the float range is undefined,
  // so it becomes infinity first.
  if (std::fabs(value) > FLT_MAX) return value < 0 ? -HUGE_VALF : HUGE_VALF;
  return static_cast<float>(value);
}

}  // namespace

std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line.push_back(c);
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // A mixed pair counts as one break. Two equal characters, as in "\n\n", are two breaks with an
    // empty line between them.
    if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) ++i;
    lines.push_back(std::move(line));
    // A moved-from string has no guaranteed content, so it is cleared before the next line is
    // gathered.
    line.clear();
  }
  // The last line is added even when empty, so the result has at least one entry and text ending
  // in a break yields a final empty line.
  lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
  // A comma separates when the quotes after it, up to the end of the line, are even in number.
  size_t quotesAfter = 0;
  for (char c : line)
    if (c == '"') ++quotesAfter;
  std::vector<std::string> cells;
  std::string cell;
  for (char c : line) {
    if (c == '"') --quotesAfter;
    // In a,"b,c",d the first comma has two quotes after it and splits, the one inside has one and
    // is kept, and the last has none and splits. The quotes stay on the cell for ParseCell to
    // strip.
    if (c == ',' && quotesAfter % 2 == 0) {
      cells.push_back(std::move(cell));
      cell.clear();
    } else {
      cell.push_back(c);
    }
  }
  cells.push_back(std::move(cell));
  return cells;
}

CSVValue CSVReader::ParseCell(std::string_view cell) {
  size_t begin = 0;
  size_t end = cell.size();
  while (begin < end && cell[begin] == TRIM_CHARS[0]) ++begin;
  while (end > begin && cell[end - 1] == TRIM_CHARS[0]) --end;
  std::string text;
  for (char c : cell.substr(begin, end - begin))
    if (c != '\\') text.push_back(c);
  // The integer reader goes first because plain whole numbers would also pass as floats, and
  // GetInt accepts only integers.
  if (std::optional<int> i = LevelRecord::ParseInt(text)) return static_cast<int32_t>(*i);
  if (std::optional<float> f = ParseFloat(text)) return *f;
  return text;
}

std::vector<CSVRow> CSVReader::ReadText(std::string_view text) {
  std::vector<CSVRow> rows;
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() < 2) return rows;
  const std::vector<std::string> header = SplitCells(lines[0]);
  for (size_t l = 1; l < lines.size(); ++l) {
    const std::vector<std::string> cells = SplitCells(lines[l]);
    // Blank lines and rows with nothing in their first column are skipped, including the empty
    // line after a final break.
    if (cells.empty() || cells[0].empty()) continue;
    CSVRow row;
    // Cells beyond the header are dropped. Columns missing from a short row are absent from the
    // map, so the Get methods return none for them. If two columns share a name, the later one
    // wins.
    const size_t n = std::min(header.size(), cells.size());
    for (size_t j = 0; j < n; ++j) row.insert_or_assign(header[j], ParseCell(cells[j]));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<std::string> CSVReader::TablePath(std::string_view file) {
  return engine::Files::AssetsPath("Table/" + std::string(file) + ".csv");
}

std::vector<CSVRow> CSVReader::Read(std::string_view file) {
  std::optional<std::string> path = TablePath(file);
  std::optional<std::string> text = path ? engine::Files::ReadText(*path) : std::nullopt;
  if (!text) {
    engine::Log::Warning("CSVReader: no table " + std::string(file));
    return {};
  }
  return ReadText(*text);
}

std::optional<int32_t> CSVReader::GetInt(const CSVRow& row, std::string_view column) {
  auto it = row.find(column);
  if (it == row.end()) return std::nullopt;
  // A float cell gives none here; it is not cut down to an integer.
  if (const int32_t* i = std::get_if<int32_t>(&it->second)) return *i;
  return std::nullopt;
}

std::optional<float> CSVReader::GetFloat(const CSVRow& row, std::string_view column) {
  auto it = row.find(column);
  if (it == row.end()) return std::nullopt;
  // Integers above 16777216 may be rounded, as a float holds 24 significant bits.
  if (const int32_t* i = std::get_if<int32_t>(&it->second)) return static_cast<float>(*i);
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return std::nullopt;
}

std::optional<std::string> CSVReader::GetString(const CSVRow& row, std::string_view column) {
  auto it = row.find(column);
  if (it == row.end()) return std::nullopt;
  // Numbers are written anew from their parsed value, so the cell's original spelling is lost. A
  // float cell 1.50 comes back as "1.5", and 1234567.5 as "1.23457e+06" with the stream's default
  // six digits.
  if (const int32_t* i = std::get_if<int32_t>(&it->second)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&it->second)) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << *f;
    return out.str();
  }
  // The two number kinds have returned by now, so this get cannot throw.
  return std::get<std::string>(it->second);
}
