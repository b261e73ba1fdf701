/*
 * Tracks quest progress and turns reached targets into claimable gifts. Awake joins the saved
 * state of both lists with the shipped tables; after that, progress reports find their quest by
 * position and end in Report, which marks the gift ready and saves. A claim moves a normal quest
 * on to its next phase or closes it, while a daily quest stays closed until ResetDailyQuest
 * reopens it. Play time takes the same path: a stretch is measured from dataTimestamp and reported
 * to the duration quest.
 */
#include "data/records/DataQuest.h"

#include <algorithm>
#include <cmath>

#include "data/records/DataStatistics.h"
#include "data/records/RecordsHooks.h"
#include "data/save/GameSaveData.h"
#include "data/tables/CSVReader.h"
#include "data/records/RecordCounts.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "framework/core/Utils.h"

namespace {

int CellInt(const CSVRow& row, std::string_view column) {
  std::optional<int32_t> value = CSVReader::GetInt(row, column);
  return value ? *value : 0;
}

std::string CellText(const CSVRow& row, std::string_view column) {
  return CSVReader::GetString(row, column).value_or(std::string());
}

// Overwrites what the table owns and leaves state, progress and phase alone. The target is derived
// from the phase, which must be loaded and clamped before: a step of 5 in phase 2 gives 5 * 3 =
// 15. The 64-bit product keeps large factors from overflowing before the clamp.
void FillFromRow(DataQuestItem& item, const CSVRow& row) {
  item.questType = static_cast<QuestType>(CellInt(row, "QuestType"));
  item.questTitle = CellText(row, "QuestTitle");
  item.questDesc = CellText(row, "QuestDesc");
  item.questPhaseMax = CellInt(row, "QuestPhaseMax");
  item.questPhaseGap = CellInt(row, "QuestPhaseGap");
  item.rewardType = CellInt(row, "RewardType");
  item.rewardValue = CellInt(row, "RewardValue");
  item.questDestination = records::ClampCount(static_cast<int64_t>(item.questPhaseGap) * (item.questPhase + 1));
}

// Rows are matched to quests by position, not by type, so the row order of a table must follow the
// enumerators. Quests without a row keep their saved texts and target.
void FillFromTable(std::vector<DataQuestItem>& list, std::string_view table) {
  const std::vector<CSVRow> rows = CSVReader::Read(table);
  for (size_t i = 0; i < rows.size() && i < list.size(); ++i) FillFromRow(list[i], rows[i]);
  if (rows.size() > list.size()) {
    engine::Log::Warning("DataQuest: table " + std::string(table) + " has more rows than quests");
  }
}

std::string QuestId(const DataQuestItem& item) {
  return QuestTypeName(item.questType) + "_" + std::to_string(item.questPhase);
}

}  // namespace

std::string QuestTypeName(QuestType type) {
  switch (type) {
    case QuestType::finishedLevel: return "finishedLevel";
    case QuestType::ThreeStarLevel: return "ThreeStarLevel";
    case QuestType::collectStar: return "collectStar";
    case QuestType::LotteryStart: return "LotteryStart";
    case QuestType::useProp: return "useProp";
    case QuestType::collectProp: return "collectProp";
    case QuestType::collectSkin: return "collectSkin";
    case QuestType::collectDiamond: return "collectDiamond";
    case QuestType::dailyDuration: return "dailyDuration";
    case QuestType::dailyLevel: return "dailyLevel";
    case QuestType::dailyLottery: return "dailyLottery";
    case QuestType::dailyProp: return "dailyProp";
    case QuestType::dailyRevive: return "dailyRevive";
  }
  return std::to_string(static_cast<int>(type));
}

void DataQuest::Awake() {
  dataQuestList = GameSaveData::Load<std::vector<DataQuestItem>>(DataQuestListName).value_or(std::vector<DataQuestItem>{});
  dataDailyQuestList =
      GameSaveData::Load<std::vector<DataQuestItem>>(DataDailyQuestListName).value_or(std::vector<DataQuestItem>{});
  for (auto* list : {&dataQuestList, &dataDailyQuestList}) {
    for (DataQuestItem& item : *list) {
      item.questState = records::ClampCount(item.questState, DataQuestItem::StateRunning, DataQuestItem::StateDone);
      item.questProgress = records::ClampCount(item.questProgress);
      item.questPhase = records::ClampCount(item.questPhase);
    }
  }
  // The lists grow to the expected size but are not cut when longer; new entries are blank until
  // the tables fill them below.
  if (dataQuestList.size() < static_cast<size_t>(qusetCount)) dataQuestList.resize(qusetCount);
  if (dataDailyQuestList.size() < static_cast<size_t>(dailyQusetCount)) dataDailyQuestList.resize(dailyQusetCount);
  FillFromTable(dataQuestList, "Quest");
  FillFromTable(dataDailyQuestList, "dailyQuest");
  SaveQuests();
  SaveDailyQuests();
  // Play time is measured from the wake until the start-up says the game has begun.
  dataTimestamp = engine::WallClock::Monotonic();
  counting = true;
}

const DataQuestItem* DataQuest::GetQuestItem(QuestType t) const {
  for (const DataQuestItem& item : dataQuestList) {
    if (item.questType == t) return &item;
  }
  return nullptr;
}

const DataQuestItem* DataQuest::GetDailyQuestItem(QuestType t) const {
  for (const DataQuestItem& item : dataDailyQuestList) {
    if (item.questType == t) return &item;
  }
  return nullptr;
}

// The enumerator's value is the index. The pointer goes straight into the list and must not be
// kept across a resize.
DataQuestItem* DataQuest::Normal(QuestType t) {
  const int index = static_cast<int>(t);
  if (index < 0 || index >= static_cast<int>(dataQuestList.size())) {
    engine::Log::Warning("DataQuest: no normal quest at " + std::to_string(index));
    return nullptr;
  }
  return &dataQuestList[static_cast<size_t>(index)];
}

// Daily types start at 20, so dailyLottery (22) lands on index 2, while a normal type gives a
// negative index and is refused.
DataQuestItem* DataQuest::Daily(QuestType t) {
  const int index = static_cast<int>(t) - OffsetDailyQusetId;
  if (index < 0 || index >= static_cast<int>(dataDailyQuestList.size())) {
    engine::Log::Warning("DataQuest: no daily quest at " + std::to_string(index));
    return nullptr;
  }
  return &dataDailyQuestList[static_cast<size_t>(index)];
}

// Progress still grows while a gift waits, so the surplus counts towards the next phase. The state
// check lets "Complete" go out no more than once per phase, and a lower value set later does not
// take a ready gift back.
bool DataQuest::Report(DataQuestItem& item, int progress, bool add, bool normal) {
  if (item.questState == DataQuestItem::StateDone) return false;
  item.questProgress = add ? records::AddCount(item.questProgress, progress) : records::ClampCount(progress);
  if (item.questProgress >= item.questDestination && item.questState != DataQuestItem::StateGiftReady) {
    item.questState = DataQuestItem::StateGiftReady;
    if (normal) RecordsHooks::QuestNomal("Complete", QuestId(item));
  }
  if (normal) {
    SaveQuests();
  } else {
    SaveDailyQuests();
  }
  return true;
}

void DataQuest::SetQusetProgress(int progress, QuestType t) {
  if (DataQuestItem* item = Normal(t)) Report(*item, progress, false, true);
}

void DataQuest::AddQusetProgress(int progress, QuestType t) {
  if (DataQuestItem* item = Normal(t)) Report(*item, progress, true, true);
}

void DataQuest::SetDailyQusetProgress(int progress, QuestType t) {
  if (DataQuestItem* item = Daily(t)) Report(*item, progress, false, false);
}

void DataQuest::AddDailyQusetProgress(int progress, QuestType t) {
  if (DataQuestItem* item = Daily(t)) Report(*item, progress, true, false);
}

// Progress is kept across claims and compared with a target that moves. With a step of 5, three
// phases and progress 12, the first claim raises the target from 5 to 10 and the next gift is
// ready at once; the second raises it to 15 and the quest runs on. The claim that brings the phase
// to 3 closes it.
bool DataQuest::SetGetGift(QuestType t) {
  DataQuestItem* item = Normal(t);
  if (!item) return false;
  if (item->questState != DataQuestItem::StateGiftReady) {
    engine::Log::Warning("DataQuest: no gift ready for " + QuestTypeName(t));
    return false;
  }
  item->questState = DataQuestItem::StateRunning;
  item->questPhase = records::AddCount(item->questPhase, 1);
  if (item->questPhase < item->questPhaseMax) {
    item->questDestination = records::AddCount(item->questDestination, item->questPhaseGap);
    if (item->questProgress >= item->questDestination) item->questState = DataQuestItem::StateGiftReady;
  } else {
    item->questState = DataQuestItem::StateDone;
  }
  RecordsHooks::QuestNomal("GetGift", QuestId(*item));
  SaveQuests();
  return true;
}

bool DataQuest::SetDailyGetGift(QuestType t) {
  DataQuestItem* item = Daily(t);
  if (!item) return false;
  if (item->questState != DataQuestItem::StateGiftReady) {
    engine::Log::Warning("DataQuest: no daily gift ready for " + QuestTypeName(t));
    return false;
  }
  item->questState = DataQuestItem::StateDone;
  SaveDailyQuests();
  return true;
}

bool DataQuest::CanGetGift() const { return CanGetGift(false) || CanGetGift(true); }

bool DataQuest::CanGetGift(bool isdaily) const {
  for (const DataQuestItem& item : isdaily ? dataDailyQuestList : dataQuestList) {
    if (item.questState == DataQuestItem::StateGiftReady) return true;
  }
  return false;
}

std::string DataQuest::ProgressBand(int percent) {
  // 0 (and a target of 0) falls in the first band, everything above 90 in the last.
  int lower = 0;
  // Taking 1 off first keeps round tens in the lower band: 10 gives "(0,10]" and 11 gives
  // "(10,20]".
  if (percent > 0) lower = std::min((percent - 1) / 10, 9) * 10;
  return "(" + std::to_string(lower) + "," + std::to_string(lower + 10) + (lower == 90 ? ")" : "]");
}

// The outcome is reported before the reset wipes the state it is read from. The reset itself runs
// even when no game was ever started. Targets stay as they are, since claiming a daily gift does
// not raise its phase.
void DataQuest::ResetDailyQuest() {
  DataStatistics* statistics = DataStatistics::Instance();
  if (statistics && statistics->playTimes() > 0) {
    for (const DataQuestItem& item : dataDailyQuestList) {
      const std::string name = QuestTypeName(item.questType);
      if (item.questState == DataQuestItem::StateGiftReady) {
        RecordsHooks::QuestDaily("Complete", "0", name);
      } else if (item.questState == DataQuestItem::StateDone) {
        RecordsHooks::QuestDaily("GetGift", "0", name);
      } else {
        // Guards the division for a quest without a target and multiplies in 64 bits. Progress 3
        // of 8 gives 37, which is sent as "(30,40]".
        const int percent = item.questDestination == 0
                                ? 0
                                : static_cast<int>(static_cast<int64_t>(item.questProgress) * 100 / item.questDestination);
        RecordsHooks::QuestDaily("UnComplete", ProgressBand(percent), name);
      }
    }
  }
  for (DataQuestItem& item : dataDailyQuestList) {
    item.questState = DataQuestItem::StateRunning;
    item.questProgress = 0;
    item.questPhase = 0;
  }
  SaveDailyQuests();
}

// Leaves dataTimestamp as it is, so a caller has to stop counting or restart the timestamp
// afterwards; otherwise the same stretch would be added twice.
void DataQuest::AddPlayTime() {
  const double elapsed = engine::WallClock::Monotonic() - dataTimestamp;
  // Whole seconds, halves to the even neighbour.
  const int seconds = static_cast<int>(std::nearbyint(static_cast<float>(elapsed)));
  AddDailyQusetProgress(seconds, QuestType::dailyDuration);
}

void DataQuest::OnGameStart() {
  // Starting afresh here keeps the time spent in the background out of the next stretch.
  dataTimestamp = engine::WallClock::Monotonic();
  counting = true;
}

void DataQuest::OnGamePause() {
  // A second pause before the return to the front must not count the time away.
  if (!counting) return;
  AddPlayTime();
  counting = false;
}

// Brings the duration quest up to date in the middle of a stretch. Index 0 is dailyDuration,
// because 20 - 20 = 0, and it exists once Awake has sized the list.
void DataQuest::UpdateOnlineTimeDailyQuest() {
  if (counting) AddPlayTime();
  const DataQuestItem& duration = dataDailyQuestList[0];
  engine::Log::Write("daily duration progress = " + std::to_string(duration.questProgress));
  // Restarting the stretch after it was added lets the next update or pause count from here.
  dataTimestamp = engine::WallClock::Monotonic();
}

void DataQuest::SetApplicationPause(bool isPause) {
  if (isPause) {
    OnGamePause();
  } else {
    OnGameStart();
  }
}

void DataQuest::SaveQuests() { GameSaveData::Save(DataQuestListName, dataQuestList); }

void DataQuest::SaveDailyQuests() { GameSaveData::Save(DataDailyQuestListName, dataDailyQuestList); }
