// The remaker's passes over the shipped levels, read through the level manager.
#include <algorithm>

#include "data/levels/DataLevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/MemberManager.h"
#include "tools/dev/DevFiles.h"
#include "tools/dev/EditorReplace.h"

namespace {

constexpr int kLevelsPerChapter = 100;
// A row with more than this many bomb and laser bricks is thinned; a level is thinned when it has
// kCrowdedRowsToThin such rows.
constexpr int kLaserBricksPerRow = 2;
constexpr int kCrowdedRowsToThin = 6;

// The match is on the exact cell text, so "014" or " 14" would not count.
bool IsLaserBrick(const std::string& cell) { return cell == "14" || cell == "15" || cell == "16" || cell == "17"; }

int LaserBricks(const std::vector<std::string>& row) {
  return static_cast<int>(std::count_if(row.begin(), row.end(), IsLaserBrick));
}

// Fields 0 to 5 of a record as whole numbers, joined by "|".
std::string NumberFields(const LevelInfo& record, bool withNumber, int number) {
  // With withNumber the caller's number takes the place of field 0. A field that is no whole
  // number comes out as 0. The record must reach past TargetScore, which ShippedLevel sees to by
  // padding.
  std::string out = std::to_string(withNumber ? number : devtools::ParseWhole(record[0]).value_or(0));
  for (size_t i = 1; i <= LevelRecord::TargetScore; ++i) out += "|" + std::to_string(devtools::ParseWhole(record[i]).value_or(0));
  return out;
}

}  // namespace

// Empty when there is no level manager or it does not give the level. A short record is filled up
// with empty fields, so the callers can index each field up to FieldCount without a size check.
std::optional<LevelInfo> EditorReplace::ShippedLevel(int level) {
  DataLevelManager* levels = DataLevelManager::Instance();
  std::optional<LevelInfo> record = levels ? levels->GetLevelInfo(level, false) : std::nullopt;
  if (record && record->size() < LevelRecord::FieldCount) record->resize(LevelRecord::FieldCount);
  return record;
}

// Compares only the number of rows in the type grid and the value grid, not the cells within a
// row. It goes on after a mismatch, so one run logs each bad level in the range.
bool EditorReplace::CheckLevel() {
  bool consistent = true;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    std::optional<LevelInfo> record = ShippedLevel(level);
    // A level the manager refused cannot be checked, which is as bad as a mismatch.
    if (!record || DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::TypeGrid]).size() !=
                       DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::ValueGrid]).size()) {
      engine::Log::Write("level " + std::to_string(level));
      consistent = false;
    }
  }
  passFailed = !consistent;
  return consistent;
}

// The color grid is left out, and the closing "|" keeps its place as an empty field. The id
// replaces the number stored in the record.
std::string EditorReplace::RemoveColorHex(const LevelInfo& levelinfo, int id) const {
  return NumberFields(levelinfo, true, id) + "|" + levelinfo[LevelRecord::TypeGrid] + "|" +
         levelinfo[LevelRecord::ValueGrid] + "|";
}

// Stops at the first level that is not loaded or cannot be saved. Every way out clears running.
engine::Sequence EditorReplace::RemoveAllColorHex() {
  running = true;
  passFailed = false;
  for (int n = firstLevel; n <= lastLevel; ++n) {
    std::optional<LevelInfo> record = ShippedLevel(n);
    // Levels count from 1, hence the shift: level 100 gives 99 / 100 + 1 = chapter 1, level 101
    // gives chapter 2.
    const int chapter = (n - 1) / kLevelsPerChapter + 1;
    if (!record) {
      engine::Log::Error("level " + std::to_string(n) + " is not loaded");
      passFailed = true;
    }
    // passFailed has to be tested first, because record is empty when it was set above and must
    // not be dereferenced.
    if (passFailed || !SaveCsv(RemoveColorHex(*record, n), "Chapter" + std::to_string(chapter) + "/Level" + std::to_string(n))) {
      running = false;
      co_return;
    }
    if (n % 10 == 0) co_await engine::WaitFrame();
  }
  engine::Log::Write("down");
  running = false;
}

// Works in two rounds: the first lists the crowded levels, the second thins and saves them. A
// level that is not loaded ends the pass in the first round, before any file is saved.
engine::Sequence EditorReplace::RemoveAllLevelSomeLaserBrick() {
  running = true;
  passFailed = false;
  std::vector<int> listed;
  for (int level = std::max(firstLevel, firstThinnedLevel); level <= lastLevel; ++level) {
    std::optional<LevelInfo> record = ShippedLevel(level);
    if (!record) {
      engine::Log::Error("level " + std::to_string(level) + " is not loaded");
      passFailed = true;
      running = false;
      co_return;
    }
    const LevelGridText types = DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::TypeGrid]);
    // A row with three such bricks is crowded, one with two is not. Five crowded rows leave the
    // level alone, six put it on the list.
    const auto crowded = std::count_if(types.begin(), types.end(),
                                       [](const auto& row) { return LaserBricks(row) > kLaserBricksPerRow; });
    if (crowded >= kCrowdedRowsToThin) listed.push_back(level);
  }
  for (size_t i = 0; i < listed.size(); ++i) {
    if (!RemoveSomeLaserBrick(listed[i])) {
      running = false;
      co_return;
    }
    if (i % 10 == 0) co_await engine::WaitFrame();
  }
  engine::Log::Write("down");
  running = false;
}

// Reads the level afresh and thins each crowded row, whether or not the level has enough of them
// to be listed. The brick that stays is drawn at random, so two runs can give different files.
bool EditorReplace::RemoveSomeLaserBrick(int level) {
  std::optional<LevelInfo> record = ShippedLevel(level);
  if (!record) {
    engine::Log::Error("level " + std::to_string(level) + " is not loaded");
    passFailed = true;
    return false;
  }
  LevelGridText types = DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::TypeGrid]);
  for (auto& row : types) {
    std::vector<size_t> lasers;
    for (size_t c = 0; c < row.size(); ++c)
      if (IsLaserBrick(row[c])) lasers.push_back(c);
    if (static_cast<int>(lasers.size()) <= kLaserBricksPerRow) continue;
    // The draw is an index into lasers, so it must stay below lasers.size(); the row is known to
    // have at least three entries here.
    const size_t kept = lasers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lasers.size())))];
    // Cells are overwritten, not removed, so the row keeps its length and still lines up with the
    // value grid. With the third cell kept, 14;0;15;16 becomes 1;0;15;1.
    for (size_t c : lasers)
      if (c != kept) row[c] = "1";
  }
  // The record keeps its own number here, so the 0 passed along is not used. Value and color grids
  // go out unchanged.
  const std::string text = NumberFields(*record, false, 0) + "|" + DataLevelManager::MergeListStringToStr(types) + "|" +
                           (*record)[LevelRecord::ValueGrid] + "|" + (*record)[LevelRecord::ColorGrid];
  return SaveCsv(text, "Level" + std::to_string(level));
}

// Every row ends in ",", the last one too, and cells are joined by ";": two rows of two cells give
// "a;b,c;d,".
std::string EditorReplace::ReplaceBrickType(const std::string& strtype) {
  MemberManager* members = MemberManager::Instance();
  std::string out;
  for (const auto& row : DataLevelManager::SplitStrAndChangeToListString(strtype)) {
    for (size_t c = 0; c < row.size(); ++c) {
      // A cell that is no number is no old code either.
      const std::optional<int> old = devtools::ParseWhole(row[c]);
      // Without a member manager every cell becomes 0.
      const int code = old && members ? members->TraslateTypeFromOldVersion(*old) : 0;
      out += (c ? ";" : "") + std::to_string(code);
    }
    out += ",";
  }
  return out;
}
