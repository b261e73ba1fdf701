#pragma once
// The daily lucky draw: a wheel of weighted slots. Up to 5 draws a day, the first one free (the
// dialog asks for a rewarded video for the others), and every 100 draws a big reward.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/records/QovReward.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct QovDailyDraw {
  int id = 0;
  int weight = 0;
  QovReward reward;

  QovDailyDraw() = default;
  QovDailyDraw(int id, int weight, int rewardType, int rewardCount)
      : id(id), weight(weight), reward(rewardType, rewardCount) {}
  bool operator==(const QovDailyDraw&) const = default;
};

struct QovDailyDrawSave {
  int64_t lastTimeSpan = 0;  // Unix seconds of the last completed draw
  int dailyDrawCount = 0;    // draws on the local date of lastTimeSpan
  int totalDrawCount = 0;    // draws towards the big reward
  bool operator==(const QovDailyDrawSave&) const = default;
};
ENGINE_JSON_RECORD(QovDailyDrawSave, lastTimeSpan, dailyDrawCount, totalDrawCount)

class QovDailyDrawMgr : public Singleton<QovDailyDrawMgr> {
  ENGINE_TYPE_NAME("QovDailyDrawMgr")

  static constexpr std::string_view Prefs_DailyDraw = "Prefs_DailyDraw";
  static constexpr int DailyDrawFreeCount = 5;         // draws a day, free or not
  static constexpr int DailyDrawTotalMaxReward = 100;  // draws per big reward

  // The wheel as the game installs it at start-up.
  static std::vector<QovDailyDraw> GameDrawSlots();

  void Awake() override;

  void Init(std::vector<QovDailyDraw> list);
  void Load();
  bool IsNextDay() const;
  void ResetDailyDrawCount();
  void Save();

  // Picks a slot by weight from the game's one seeded random source, so a seeded run replays its
  // draws; nothing is counted until CompleteDraw. None without slots.
  std::optional<QovDailyDraw> StartDraw();
  void CompleteDraw();
  int GetRemainDailyDraw();
  bool IsFreeDraw();
  bool CheckMaxTotalDraw() const;
  void ReceiveMaxTotalDrawReward();

  const std::vector<QovDailyDraw>& GetDailyDrawItems() const { return drawList; }
  const QovDailyDraw* GetDailyDraw(int id) const;
  // Where the wheel stops for that slot; 0 when no slot has the id.
  int GetDailyDrawIndex(int id) const;
  int GetDailyTotalDrawCount() const { return data ? data->totalDrawCount : 0; }

  const std::optional<QovDailyDrawSave>& GetData() const { return data; }

 private:
  // A run that stays open past midnight starts the new day's count at the next question.
  void CheckNewDay();

  std::vector<QovDailyDraw> drawList;
  std::vector<QovDailyDraw> randomDrawList;  // largest weight first
  std::optional<QovDailyDrawSave> data;
};
