/*
 * Tracks main and bonus levels in two lists where level n sits at index n - 1, and moves records
 * from locked through open to finished. Awake loads both lists, fills in missing records, clamps
 * the counts and then opens the bonus levels already earned. StartLevel and FinishLevel change a
 * record and save its list; a main level's finish can also open the next main level and bonus
 * levels. The overall totals stop at the first unfinished main level.
 */
#include "data/records/DataGameProgress.h"

#include <algorithm>
#include <string>

#include "data/levels/LevelProgress.h"
#include "data/save/GameSaveData.h"
#include "data/records/RecordCounts.h"
#include "engine/core/Log.h"

namespace {

// Stored counts the game can use: stars 0 to 3, the rest within the record counts.
void ClampLevelSaves(std::vector<DataLevelSave>& saves) {
  for (DataLevelSave& save : saves) {
    save.starNum = records::ClampCount(save.starNum, 0, 3);
    save.scoreNum = records::ClampCount(save.scoreNum);
    save.playTimes = records::ClampCount(save.playTimes);
    save.winTimes = records::ClampCount(save.winTimes);
  }
}

DataLevelSave* At(std::vector<DataLevelSave>& list, int level) {
  // Levels below 1 are refused before the subtraction, which would wrap around in an unsigned
  // index. The pointer returned is good only until the list grows.
  if (level < 1 || static_cast<size_t>(level) > list.size()) return nullptr;
  return &list[static_cast<size_t>(level) - 1];
}

// Sets the play and win counts to 1 rather than adding to them, and leaves the best score as it
// was.
void MarkFinished(DataLevelSave& save, bool withPlay) {
  save.levelState = LevelState::isFinish;
  save.starNum = 3;
  if (withPlay) {
    save.playTimes = 1;
    save.winTimes = 1;
  }
}

// The best score survives here too; only state, stars and counts are reset.
void MarkUntouched(DataLevelSave& save, LevelState state) {
  save.levelState = state;
  save.starNum = 0;
  save.playTimes = 0;
  save.winTimes = 0;
}

}  // namespace

std::vector<int32_t> DataGameProgress::BuildColorfulLevelList() {
  std::vector<int32_t> list;
  list.reserve(100);
  // Ten turns give 10, 15, 20, 25 and so on up to 100, 105.
  for (int a = 15; a <= 105; a += 10) {
    list.push_back(a - 5);
    list.push_back(a);
  }
  // Forty turns give 110, 116, 130, 136 and so on up to 890, 896, for 100 entries in all. The list
  // must stay in rising order, because CheckUpdateColorfulLevel walks it once from the front.
  for (int o = 110; o <= 890; o += 20) {
    list.push_back(o);
    list.push_back(o + 6);
  }
  return list;
}

void DataGameProgress::Awake() {
  if (auto stored = GameSaveData::Load<DataGameProgressSave>(DataGameProgressSaveName)) {
    dataGameProgressSave = *stored;
    dataGameProgressSave.addLevelCount = records::ClampCount(dataGameProgressSave.addLevelCount);
  } else {
    dataGameProgressSave = DataGameProgressSave(0);
  }
  SaveProgress();

  dataLevelSave = GameSaveData::Load<std::vector<DataLevelSave>>(DataLevelSaveName).value_or(std::vector<DataLevelSave>{});
  // Stored records are kept and only the missing ones are appended. Level 1 starts open, but it is
  // created here only when the list was empty.
  while (dataLevelSave.size() < static_cast<size_t>(levelCount)) {
    const int n = static_cast<int>(dataLevelSave.size()) + 1;
    dataLevelSave.emplace_back(n, n == 1 ? LevelState::unLock : LevelState::isLock);
  }
  ClampLevelSaves(dataLevelSave);
  SaveLevels();
  // The added levels are the stored ones past the shipped thousand: a count lost or changed on its
  // own must not hide them (the level map adds more only when every counted level is finished).
  const auto added = static_cast<int32_t>(dataLevelSave.size()) - levelCount;
  // The fill above guarantees at least 1000 records, so the difference is never negative: 1005
  // records give 5, whatever count was stored.
  if (dataGameProgressSave.addLevelCount != added) {
    dataGameProgressSave.addLevelCount = added;
    SaveProgress();
  }

  // Must come before the bonus records are filled in, since its length decides how many there are.
  colorfulLevelList = BuildColorfulLevelList();

  dataColorfulLevelSave =
      GameSaveData::Load<std::vector<DataLevelSave>>(DataColorfulLevelSaveName).value_or(std::vector<DataLevelSave>{});
  while (dataColorfulLevelSave.size() < colorfulLevelList.size()) {
    dataColorfulLevelSave.emplace_back(static_cast<int32_t>(dataColorfulLevelSave.size()) + 1, LevelState::isLock);
  }
  ClampLevelSaves(dataColorfulLevelSave);
  SaveColorfulLevels();

  menuLevelsCount = LevelProgress::DefaultMenuLevelsCount();

  // Runs last because it needs both the places and the bonus records. It opens again any bonus
  // level that was earned but is still stored as locked.
  CheckUpdateColorfulLevel(GetAllFinishLevelCount());
}

DataLevelSave* DataGameProgress::GetDataLevelSave(int level) { return At(dataLevelSave, level); }

DataLevelSave* DataGameProgress::GetDataColorfulLevelSave(int level) { return At(dataColorfulLevelSave, level); }

const DataLevelSave* DataGameProgress::Find(int level, bool iscolorful) const {
  const auto& list = iscolorful ? dataColorfulLevelSave : dataLevelSave;
  if (level < 1 || static_cast<size_t>(level) > list.size()) return nullptr;
  return &list[static_cast<size_t>(level) - 1];
}

int DataGameProgress::GetOneMenuMaxLevels(int menu) const {
  return LevelProgress::GetOneMenuMaxLevels(menuLevelsCount, menu);
}

int DataGameProgress::ProgressTranslateToId(int menu, int level) const {
  return LevelProgress::ProgressTranslateToId(menuLevelsCount, menu, level);
}

int DataGameProgress::GetAllFinishLevelCount() const {
  int count = 0;
  for (const DataLevelSave& save : dataLevelSave) {
    // A gap ends the count: with levels 1, 2 and 4 finished and 3 open, the result is 2.
    if (save.levelState != LevelState::isFinish) break;
    ++count;
  }
  return count;
}

int DataGameProgress::GetNowAbsoluteProgress() const {
  const int finished = GetAllFinishLevelCount();
  if (static_cast<size_t>(finished) < dataLevelSave.size()) return finished + 1;
  return static_cast<int>(dataLevelSave.size());
}

int DataGameProgress::GetAllGetStarCount() const {
  int stars = 0;
  for (const DataLevelSave& save : dataLevelSave) {
    if (save.levelState != LevelState::isFinish) break;
    stars += save.starNum;
  }
  return stars;
}

int DataGameProgress::GetAllThreeStarsFinishLevelCount() const {
  int count = 0;
  for (const DataLevelSave& save : dataLevelSave) {
    if (save.levelState != LevelState::isFinish) break;
    // Fewer than three stars skips a level without ending the count; only an unfinished level ends
    // it.
    if (save.starNum == 3) ++count;
  }
  return count;
}

int DataGameProgress::GetLevelPlayTimes(int level, bool iscolorful) const {
  const DataLevelSave* save = Find(level, iscolorful);
  return save ? save->playTimes : 0;
}

int DataGameProgress::GetLevelWinTimes(int level, bool iscolorful) const {
  const DataLevelSave* save = Find(level, iscolorful);
  return save ? save->winTimes : 0;
}

int DataGameProgress::GetColorfulLevelProgressInAllLevel(int colorid) const {
  if (colorid < 1 || static_cast<size_t>(colorid) > colorfulLevelList.size()) {
    engine::Log::Warning("GetColorfulLevelProgressInAllLevel: no bonus level " + std::to_string(colorid));
    return 0;
  }
  // Of the places up to this one, colorid are bonus levels, itself included. Bonus level 2 stands
  // at place 15, so 15 - 2 = 13 main levels come before it.
  return colorfulLevelList[static_cast<size_t>(colorid) - 1] - colorid;
}

void DataGameProgress::StartLevel(int level, bool iscolorful) {
  DataLevelSave* save = iscolorful ? GetDataColorfulLevelSave(level) : GetDataLevelSave(level);
  if (!save) {
    engine::Log::Warning("StartLevel: no record of level " + std::to_string(level));
    return;
  }
  save->playTimes = records::AddCount(save->playTimes, 1);
  if (iscolorful) {
    SaveColorfulLevels();
  } else {
    SaveLevels();
  }
}

void DataGameProgress::FinishLevel(int level, int score, int star, bool iscolorful) {
  DataLevelSave* save = iscolorful ? GetDataColorfulLevelSave(level) : GetDataLevelSave(level);
  if (!save) {
    engine::Log::Warning("FinishLevel: no record of level " + std::to_string(level));
    return;
  }
  // Score and stars keep their best values, so a weaker replay cannot lower them.
  save->scoreNum = std::max(save->scoreNum, score);
  save->starNum = std::max(save->starNum, star);
  if (iscolorful) {
    save->levelState = LevelState::isFinish;
    save->winTimes = records::AddCount(save->winTimes, 1);
    SaveColorfulLevels();
    return;
  }
  if (save->levelState != LevelState::isFinish) {
    save->levelState = LevelState::isFinish;
    DataLevelSave* next = GetDataLevelSave(level + 1);
    // Only a locked level is opened, so one that is already finished is not set back. After the
    // last stored level next is null and nothing opens.
    if (next && next->levelState == LevelState::isLock) next->levelState = LevelState::unLock;
  }
  save->winTimes = records::AddCount(save->winTimes, 1);
  SaveLevels();
  // The level number stands in for the number of finished main levels, which holds when levels are
  // finished in order. Replaying an early level does no harm, as the check never locks anything.
  CheckUpdateColorfulLevel(level);
}

void DataGameProgress::AddDataLevelSave(int id) {
  // Does nothing when level id is already stored, so a repeated call adds no duplicates. Otherwise
  // id must be the number right after the last record, or index and level number would drift
  // apart.
  if (id < 1 || dataLevelSave.size() >= static_cast<size_t>(id)) return;
  // With 1000 records and id 1001 this adds 1001 to 1005, the first one open. Growing the vector
  // may move it, so record pointers fetched earlier must not be used afterwards.
  for (int n = id; n < id + 5; ++n) dataLevelSave.emplace_back(n, n == id ? LevelState::unLock : LevelState::isLock);
  dataGameProgressSave.addLevelCount = records::AddCount(dataGameProgressSave.addLevelCount, 5);
  SaveLevels();
  SaveProgress();
}

void DataGameProgress::CheckUpdateColorfulLevel(int finishlevel) {
  int place = finishlevel;
  for (size_t i = 0; i < colorfulLevelList.size(); ++i) {
    // place starts as finished main levels and grows by one for each bonus level passed, turning
    // it into a place on the map. With 13 finished, 13 >= 9 opens bonus level 1 and makes place
    // 14; 14 >= 14 opens bonus level 2 and makes it 15; 15 >= 19 fails, as do the later, higher
    // places.
    if (place >= colorfulLevelList[i] - 1) {
      ++place;
      if (i < dataColorfulLevelSave.size() && dataColorfulLevelSave[i].levelState == LevelState::isLock) {
        dataColorfulLevelSave[i].levelState = LevelState::unLock;
      }
    }
  }
  SaveColorfulLevels();
}

// For level 20, levels 1 to 19 become finished, 20 open and the rest locked, losing their stars
// and counts. Bonus levels are not rechecked here.
void DataGameProgress::DebugToUnlockLevel(int level) {
  for (size_t k = 0; k < dataLevelSave.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    if (n < level) {
      MarkFinished(dataLevelSave[k], true);
    } else {
      MarkUntouched(dataLevelSave[k], n == level ? LevelState::unLock : LevelState::isLock);
    }
  }
}

void DataGameProgress::TestForEditorMode() {
  // Reaches at most level 999 and, unlike DebugToUnlockLevel, leaves play and win counts alone.
  for (size_t k = 0; k < dataLevelSave.size() && k < 999; ++k) {
    const int n = static_cast<int>(k) + 1;
    if (n <= 100) {
      dataLevelSave[k].levelState = LevelState::isFinish;
      dataLevelSave[k].starNum = 3;
    } else {
      dataLevelSave[k].levelState = n == 101 ? LevelState::unLock : LevelState::isLock;
      dataLevelSave[k].starNum = 0;
    }
  }
}

// Finishes currentlevel itself as well, and leaves the records after it unchanged, so the next
// level is not opened.
void DataGameProgress::OpenLevel(int currentlevel) {
  for (int n = 1; n <= currentlevel && static_cast<size_t>(n) <= dataLevelSave.size(); ++n) {
    MarkFinished(dataLevelSave[static_cast<size_t>(n) - 1], true);
  }
}

void DataGameProgress::Test() { DebugToUnlockLevel(20); }

void DataGameProgress::SaveLevels() { GameSaveData::Save(DataLevelSaveName, dataLevelSave); }

void DataGameProgress::SaveColorfulLevels() { GameSaveData::Save(DataColorfulLevelSaveName, dataColorfulLevelSave); }

void DataGameProgress::SaveProgress() { GameSaveData::Save(DataGameProgressSaveName, dataGameProgressSave); }
