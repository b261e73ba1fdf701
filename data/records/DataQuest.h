#pragma once
// The quests: 8 normal quests that run for the whole game in phases with rising targets, and 5
// daily quests with one target a day. Texts, phases, steps and gifts come from the shipped tables
// "Quest" and "dailyQuest"; state, progress and phase are the player's.
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

enum class QuestType : int {
  finishedLevel = 0,
  ThreeStarLevel = 1,
  collectStar = 2,
  LotteryStart = 3,
  useProp = 4,
  collectProp = 5,
  collectSkin = 6,
  collectDiamond = 7,
  dailyDuration = 20,
  dailyLevel = 21,
  dailyLottery = 22,
  dailyProp = 23,
  dailyRevive = 24,
};

// The enumerator's name ("collectStar"); the number as text for a value without one.
std::string QuestTypeName(QuestType type);

struct DataQuestItem {
  static constexpr int StateRunning = 0;
  static constexpr int StateGiftReady = 1;
  static constexpr int StateDone = 2;

  QuestType questType = QuestType::finishedLevel;
  std::string questTitle;
  std::string questDesc;
  int questState = StateRunning;
  int questProgress = 0;
  int questDestination = 0;
  int questPhase = 0;
  int questPhaseMax = 0;
  int questPhaseGap = 0;
  int rewardType = 0;
  int rewardValue = 0;
  bool operator==(const DataQuestItem&) const = default;
};
ENGINE_JSON_RECORD(DataQuestItem, questType, questTitle, questDesc, questState, questProgress, questDestination,
                   questPhase, questPhaseMax, questPhaseGap, rewardType, rewardValue)

class DataQuest : public Singleton<DataQuest> {
  ENGINE_TYPE_NAME("DataQuest")

  static constexpr int OffsetDailyQusetId = 20;
  static constexpr int qusetCount = 8;
  static constexpr int dailyQusetCount = 5;
  static constexpr std::string_view DataQuestListName = "DataQuest";
  static constexpr std::string_view DataDailyQuestListName = "DataDailyQuest";

  void Awake() override;

  const std::vector<DataQuestItem>& GetQuestList() const { return dataQuestList; }
  const std::vector<DataQuestItem>& GetDailyQuestList() const { return dataDailyQuestList; }
  // The first quest of that type, or none.
  const DataQuestItem* GetQuestItem(QuestType t) const;
  const DataQuestItem* GetDailyQuestItem(QuestType t) const;

  // Progress reports; a done quest ignores them.
  void SetQusetProgress(int progress, QuestType t);
  void AddQusetProgress(int progress, QuestType t);
  void SetDailyQusetProgress(int progress, QuestType t);
  void AddDailyQusetProgress(int progress, QuestType t);

  // Claims a ready gift: true when the quest was ready and is now claimed. The caller pays the
  // reward only then, so a gift is never paid twice.
  bool SetGetGift(QuestType t);
  bool SetDailyGetGift(QuestType t);

  bool CanGetGift() const;
  bool CanGetGift(bool isdaily) const;

  // New day: the day's quests start over (reported to analytics once a game was ever started).
  void ResetDailyQuest();

  // Play time counts towards today's duration quest while the app is in front.
  void OnGameStart();
  void OnGamePause();
  void UpdateOnlineTimeDailyQuest();
  void SetApplicationPause(bool isPause);

  // The label of the ten-point band that holds a completion percentage: "(0,10]" .. "(90,100)".
  static std::string ProgressBand(int percent);

  // In the order of the quest types; the quest screen lists them as they stand.
  std::vector<DataQuestItem> dataQuestList;
  std::vector<DataQuestItem> dataDailyQuestList;

 private:
  DataQuestItem* Normal(QuestType t);
  DataQuestItem* Daily(QuestType t);
  // true when the report changed the quest (and it was saved).
  bool Report(DataQuestItem& item, int progress, bool add, bool normal);
  void AddPlayTime();
  void SaveQuests();
  void SaveDailyQuests();

  double dataTimestamp = 0;  // monotonic seconds at which the current stretch of play began
  bool counting = false;     // the app is in front and play time accrues
};
