#pragma once
// The player's progress through the map: one small record per main level and per bonus level,
// the main levels added past the shipped thousand, and the rule that opens a bonus level once
// enough main levels are finished.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

enum class LevelState : int32_t { isLock = 0, unLock = 1, isFinish = 2 };

struct DataLevelSave {
  int32_t id = 0;
  LevelState levelState = LevelState::isLock;
  int32_t starNum = 0;
  int32_t scoreNum = 0;
  int32_t playTimes = 0;
  int32_t winTimes = 0;

  DataLevelSave() = default;
  DataLevelSave(int32_t id_, LevelState state) : id(id_), levelState(state) {}
  bool operator==(const DataLevelSave&) const = default;
};
ENGINE_JSON_RECORD(DataLevelSave, id, levelState, starNum, scoreNum, playTimes, winTimes)

struct DataGameProgressSave {
  int32_t addLevelCount = 0;

  DataGameProgressSave() = default;
  explicit DataGameProgressSave(int32_t count) : addLevelCount(count) {}
  bool operator==(const DataGameProgressSave&) const = default;
};
ENGINE_JSON_RECORD(DataGameProgressSave, addLevelCount)

// A chapter and a level inside it; kept for completeness, nothing stores it.
struct DataMenuAndLevel {
  int32_t menu = 0;
  int32_t level = 0;

  DataMenuAndLevel() = default;
  DataMenuAndLevel(int32_t menu_, int32_t level_) : menu(menu_), level(level_) {}
};

class DataGameProgress : public Singleton<DataGameProgress> {
  ENGINE_TYPE_NAME("DataGameProgress")

  std::vector<DataLevelSave> dataLevelSave;  // entry k is main level k+1
  static constexpr std::string_view DataLevelSaveName = "DataLevelSave";
  std::vector<DataLevelSave> dataColorfulLevelSave;  // entry k is bonus level k+1
  static constexpr std::string_view DataColorfulLevelSaveName = "DataColorfulLevelSave";
  DataGameProgressSave dataGameProgressSave;
  static constexpr std::string_view DataGameProgressSaveName = "DataGameProgressSave";
  static constexpr int levelCount = 1000;
  static constexpr int menuCount = 10;
  std::vector<int32_t> menuLevelsCount;
  std::vector<int32_t> colorfulLevelList;

  void Awake() override;

  // The record of a main or bonus level (from 1); null for a number that is not stored.
  DataLevelSave* GetDataLevelSave(int level);
  DataLevelSave* GetDataColorfulLevelSave(int level);

  const std::vector<int32_t>& GetColorfulLevelList() const { return colorfulLevelList; }
  // Entry i (from 1) is the place of bonus level i among main and bonus levels on the map.
  static std::vector<int32_t> BuildColorfulLevelList();

  int GetOneMenuMaxLevels(int menu) const;
  int ProgressTranslateToId(int menu, int level) const;

  // Finished main levels counted from level 1 up to the first unfinished one.
  int GetAllFinishLevelCount() const;
  // The first unfinished main level; the last stored one when all are finished.
  int GetNowAbsoluteProgress() const;
  int GetAllGetStarCount() const;
  int GetAllThreeStarsFinishLevelCount() const;
  int GetLevelPlayTimes(int level, bool iscolorful) const;
  int GetLevelWinTimes(int level, bool iscolorful) const;

  int GetLevelCount() const { return levelCount + dataGameProgressSave.addLevelCount; }
  int GetColorfulLevelCount() const { return static_cast<int>(colorfulLevelList.size()); }
  int GetAllLevelCount() const { return GetLevelCount() + GetColorfulLevelCount(); }
  // Main levels that come before bonus level `colorid` on the map.
  int GetColorfulLevelProgressInAllLevel(int colorid) const;

  void StartLevel(int level, bool iscolorful);
  void FinishLevel(int level, int score, int star, bool iscolorful);
  // Opens five more endless levels once the map reaches the end of the stored ones.
  void AddDataLevelSave(int id);
  void CheckUpdateColorfulLevel(int finishlevel);

  // Development aids; they leave saving to the next change of the list.
  void DebugToUnlockLevel(int level);
  void TestForEditorMode();
  void OpenLevel(int currentlevel);
  void Test();

 private:
  void SaveLevels();
  void SaveColorfulLevels();
  void SaveProgress();
  const DataLevelSave* Find(int level, bool iscolorful) const;
};
