#include "data/levels/LevelRecord.h"

#include <climits>
#include <cstdint>

#include "engine/core/Log.h"

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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

}  // namespace

LevelInfo LevelRecord::Split(std::string_view text) {
  LevelInfo fields;
  for (std::string_view part : SplitOn(text, '|'))
    if (!part.empty()) fields.emplace_back(part);
  return fields;
}

std::optional<int> LevelRecord::ParseInt(std::string_view text) {
  size_t i = 0;
  size_t end = text.size();
  while (i < end && IsWhite(text[i])) ++i;
  while (end > i && IsWhite(text[end - 1])) --end;
  if (i == end) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == end) return std::nullopt;
  int64_t value = 0;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > static_cast<int64_t>(INT_MAX) + 1) return std::nullopt;
  }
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

bool LevelRecord::ReadFlatGrid(std::string_view text, std::vector<int>& cells, std::vector<size_t>& rowSizes) {
  cells.clear();
  rowSizes.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(start, end - start);
    start = end + 1;
    if (IsBlank(row)) continue;
    size_t count = 0;
    size_t cellStart = 0;
    while (true) {
      size_t cellEnd = row.find(';', cellStart);
      if (cellEnd == std::string_view::npos) cellEnd = row.size();
      std::optional<int> value = ParseInt(row.substr(cellStart, cellEnd - cellStart));
      if (!value) return false;
      cells.push_back(*value);
      ++count;
      if (cellEnd == row.size()) break;
      cellStart = cellEnd + 1;
    }
    rowSizes.push_back(count);
  }
  return true;
}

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

bool LevelRecord::IsBrick(int code) {
  const int c = CodeWithoutIce(code);
  return (c >= 1 && c <= 5) || (c >= 14 && c <= 22) || (c >= 25 && c <= 36) || (c >= 81 && c <= 93);
}

std::optional<LevelInfo> LevelRecord::Read(std::string_view text, std::string_view source) {
  return Validate(Split(text), source);
}

std::optional<LevelInfo> LevelRecord::Validate(LevelInfo fields, std::string_view source, std::string* reason) {
  auto refuse = [&](const std::string& why) -> std::optional<LevelInfo> {
    engine::Log::Warning("Level record refused (" + std::string(source) + "): " + why);
    if (reason) *reason = why;
    return std::nullopt;
  };

  if (fields.size() == FieldCount - 1) fields.emplace_back();
  if (fields.size() != FieldCount) return refuse("has " + std::to_string(fields.size()) + " fields, not 9");

  static constexpr const char* kNames[] = {"number", "colourful flag", "columns", "rows", "balls", "target score"};
  int numbers[FieldCount] = {};
  for (int f = Colorful; f <= TargetScore; ++f) {
    std::optional<int> value = ParseInt(fields[f]);
    if (!value) return refuse(std::string(kNames[f]) + " \"" + fields[f] + "\" is not a number");
    numbers[f] = *value;
  }
  if (numbers[Colorful] < 0 || numbers[Colorful] > 2) return refuse("colourful flag " + std::to_string(numbers[Colorful]));
  const int columns = numbers[Columns];
  if (columns < 1 || columns > kMaxColumns) return refuse(std::to_string(columns) + " columns");
  if (numbers[Rows] < kMinRows) return refuse(std::to_string(numbers[Rows]) + " rows");
  if (numbers[Balls] < 1) return refuse(std::to_string(numbers[Balls]) + " balls");
  if (numbers[TargetScore] < 0) return refuse("target score " + std::to_string(numbers[TargetScore]));

  std::vector<int> types, values;
  std::vector<size_t> typeRows, valueRows;
  if (!ReadFlatGrid(fields[TypeGrid], types, typeRows))
    return refuse("type grid holds a cell that is not a number");
  if (!ReadFlatGrid(fields[ValueGrid], values, valueRows))
    return refuse("value grid holds a cell that is not a number");
  if (typeRows.empty()) return refuse("type grid has no rows");
  if (typeRows.size() != valueRows.size())
    return refuse("type grid has " + std::to_string(typeRows.size()) + " rows, value grid " +
                  std::to_string(valueRows.size()));
  for (size_t r = 0; r < typeRows.size(); ++r) {
    if (typeRows[r] != static_cast<size_t>(columns) || valueRows[r] != static_cast<size_t>(columns))
      return refuse("row " + std::to_string(r) + " has " + std::to_string(typeRows[r]) + " type and " +
                    std::to_string(valueRows[r]) + " value cells for " + std::to_string(columns) + " columns");
  }

  int weak = 0;
  std::string first;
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
