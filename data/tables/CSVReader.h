#pragma once
// Comma-separated tables shipped with the game (<shipped folder>/Table/<name>.csv): a header row of
// column names, then one row per line. Each row becomes a map from column name to an integer, a
// float or a text, whichever the cell reads as first.
//
//   for (const CSVRow& row : CSVReader::Read("dailylogin"))
//     int day = CSVReader::GetInt(row, "day").value_or(0);
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/TypeName.h"

using CSVValue = std::variant<int32_t, float, std::string>;
using CSVRow = std::map<std::string, CSVValue, std::less<>>;

class CSVReader {
  ENGINE_STATIC_TYPE_NAME("CSVReader")

  // A comma with an even number of double quotes after it on its line: commas inside a quoted
  // cell do not split it.
  static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
  // A line break: CR LF or LF CR, or either alone.
  static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
  // Stripped from both ends of a cell.
  static constexpr char TRIM_CHARS[] = {'"'};

  // The rows of table `file`, in file order; empty (logged) when the table is missing.
  static std::vector<CSVRow> Read(std::string_view file);
  // The same for table text in memory.
  static std::vector<CSVRow> ReadText(std::string_view text);

  // The table's path in the shipped folder; none for a name that would leave it.
  static std::optional<std::string> TablePath(std::string_view file);

  // Typed reads of one cell; none when the column is absent or holds another kind of value.
  // GetFloat takes integers too; GetString gives any cell as text.
  static std::optional<int32_t> GetInt(const CSVRow& row, std::string_view column);
  static std::optional<float> GetFloat(const CSVRow& row, std::string_view column);
  static std::optional<std::string> GetString(const CSVRow& row, std::string_view column);

  // The line and cell splitting, for tests and tools.
  static std::vector<std::string> SplitLines(std::string_view text);
  static std::vector<std::string> SplitCells(std::string_view line);
  // A cell's value after the quotes at both ends and every backslash are taken off.
  static CSVValue ParseCell(std::string_view cell);
};
