#pragma once
// Reads the level tables exported from the game-analytics service (levels started, failed and
// completed, one count per level) and reports how many rows each holds.
//
//   GADataAnalysis* a = GADataAnalysis::Instance();
//   a->resourceRoot = "exports";   // exports/StartLevel.csv, FailLevel.csv, CompleteLevel.csv
//   a->SetLevelProgressData();
#include <map>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Singleton.h"

class GADataAnalysis : public Singleton<GADataAnalysis> {
  ENGINE_TYPE_NAME("GADataAnalysis")
 public:
  struct LevelProgress {
    int id = 0;
    int count = 0;
  };
  using Value = std::variant<int, float, std::string>;
  using Row = std::map<std::string, Value>;

  static const std::regex& SPLIT_RE();       // a comma outside double quotes
  static const std::regex& LINE_SPLIT_RE();  // "\r\n", "\n\r", "\n" or "\r"
  static constexpr char TRIM_CHARS = '"';

  std::string resourceRoot;
  std::vector<LevelProgress> startLevels;
  std::vector<LevelProgress> failLevels;
  std::vector<LevelProgress> completeLevels;
  bool passFailed = false;

  // False (logged) when a table is missing.
  bool SetLevelProgressData();
  std::vector<LevelProgress> ParseCvsData(const std::string& dataname);
  // Rows of the text `file` (already read), keyed by the column names of `header`.
  static std::vector<Row> ReadCsv(const std::string& file, const std::vector<std::string>& header);
  static void SortLevelById(std::vector<LevelProgress>& levels);
  static std::string ValueText(const Value& value);
};
