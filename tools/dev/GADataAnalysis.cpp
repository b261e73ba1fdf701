/*
 * Turns three exported tables into lists of level id and count, each sorted by id.
 * SetLevelProgressData drives it: ParseCvsData loads a table, ReadCsv cuts the text into rows of
 * typed values keyed by column name, and each value is turned back into text and parsed as a whole
 * number. passFailed links the steps: it is cleared at the start, set by a missing table and
 * checked once all three have been read, so one run reports every missing table.
 */
#include "tools/dev/GADataAnalysis.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "framework/core/QovLog.h"
#include "framework/core/Utils.h"
#include "tools/dev/DevFiles.h"

namespace {

// The exported id ends in the level number written with five digits.
constexpr size_t kIdDigits = 5;

// The whole text has to be used up, so "1.5x" is refused. out is written even then and counts only
// when the result is true.
bool ParsesAsFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

}  // namespace

// A comma splits only if an even number of quotes follows it. In a,"1,200" the first comma has two
// quotes after it and splits, the second has one and stays.
const std::regex& GADataAnalysis::SPLIT_RE() {
  static const std::regex re(R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))");
  return re;
}

const std::regex& GADataAnalysis::LINE_SPLIT_RE() {
  static const std::regex re("\r\n|\n\r|\n|\r");
  return re;
}

std::string GADataAnalysis::ValueText(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return std::to_string(*f);
  return std::get<std::string>(value);
}

std::vector<GADataAnalysis::Row> GADataAnalysis::ReadCsv(const std::string& file, const std::vector<std::string>& header) {
  std::vector<Row> rows;
  std::sregex_token_iterator line(file.begin(), file.end(), LINE_SPLIT_RE(), -1), end;
  for (; line != end; ++line) {
    const std::string text = *line;
    std::vector<std::string> fields;
    for (std::sregex_token_iterator f(text.begin(), text.end(), SPLIT_RE(), -1); f != end; ++f) fields.push_back(*f);
    // Skips blank lines and rows without an id.
    if (fields.empty() || fields[0].empty()) continue;
    Row row;
    for (size_t j = 0; j < header.size() && j < fields.size(); ++j) {
      std::string value = fields[j];
      const size_t first = value.find_first_not_of(TRIM_CHARS);
      value = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(TRIM_CHARS) - first + 1);
      std::erase(value, '\\');
      // Only the first column is cut to its last five characters: "Level00012" becomes "00012",
      // which is then read as 12.
      if (j == 0 && value.size() > kIdDigits) value = value.substr(value.size() - kIdDigits);
      int whole = 0;
      float fraction = 0;
      // A whole number is tried first and must fill the text. "12.5" stops at the point and falls
      // through to float, as does a number too large for int.
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), whole);
      if (!value.empty() && ec == std::errc() && ptr == value.data() + value.size()) row[header[j]] = whole;
      else if (ParsesAsFloat(value, fraction)) row[header[j]] = fraction;
      else row[header[j]] = value;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<GADataAnalysis::LevelProgress> GADataAnalysis::ParseCvsData(const std::string& dataname) {
  std::vector<LevelProgress> levels;
  std::optional<std::string> text = devtools::ReadResource(resourceRoot, dataname);
  if (!text) {
    engine::Log::Error("Missing table " + dataname);
    passFailed = true;
    return levels;
  }
  for (const Row& row : ReadCsv(*text, {"id", "count"})) {
    // A row shorter than the header counts 0 for what it lacks.
    auto field = [&row](const char* name) {
      auto it = row.find(name);
      return it == row.end() ? 0 : Qov::Utils::ParserInt(ValueText(it->second), 0);
    };
    levels.push_back({field("id"), field("count")});
  }
  return levels;
}

void GADataAnalysis::SortLevelById(std::vector<LevelProgress>& levels) {
  // Equal ids keep their order, since only a strictly smaller one moves forward. Adding 1 to pass,
  // not subtracting it from size(), keeps an empty list from wrapping around.
  for (size_t pass = 0; pass + 1 < levels.size(); ++pass)
    for (size_t i = 0; i + 1 < levels.size() - pass; ++i)
      if (levels[i + 1].id < levels[i].id) std::swap(levels[i], levels[i + 1]);
}

bool GADataAnalysis::SetLevelProgressData() {
  passFailed = false;
  startLevels = ParseCvsData("StartLevel");
  failLevels = ParseCvsData("FailLevel");
  completeLevels = ParseCvsData("CompleteLevel");
  if (passFailed) return false;
  QovLog::Debug("StartLevel Count: " + std::to_string(startLevels.size()));
  QovLog::Debug("FailLevel Count: " + std::to_string(failLevels.size()));
  QovLog::Debug("CompleteLevel Count: " + std::to_string(completeLevels.size()));
  SortLevelById(startLevels);
  SortLevelById(failLevels);
  SortLevelById(completeLevels);
  return true;
}
