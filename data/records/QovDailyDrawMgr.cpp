/*
 * Picks slots from a weighted wheel and keeps the saved daily and total draw counts. The wheel is
 * held twice: drawList in the installed order for positions, randomDrawList sorted for picking.
 * StartDraw only chooses, and CompleteDraw must follow for the draw to count. The daily count is
 * cleared lazily, when a load or a later call notices that the date has moved on.
 */
#include "data/records/QovDailyDrawMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "framework/core/TimerUtils.h"

std::vector<QovDailyDraw> QovDailyDrawMgr::GameDrawSlots() {
  // Weights are relative to their sum, here 3395: slot 4 comes up in about 32% of draws, slot 7 in
  // about 0.15%.
  return {
      {1, 1000, 1, 20}, {2, 600, 4, 1}, {3, 400, 1, 50}, {4, 1100, 10, 4},
      {5, 80, 2, 1},    {6, 10, 1, 100}, {7, 5, 10, 10}, {8, 200, 5, 1},
  };
}

void QovDailyDrawMgr::Awake() { Load(); }

void QovDailyDrawMgr::Init(std::vector<QovDailyDraw> list) {
  drawList = std::move(list);
  randomDrawList = drawList;
  // A stable sort keeps slots of equal weight in list order, so the same target picks the same
  // slot.
  std::stable_sort(randomDrawList.begin(), randomDrawList.end(),
                   [](const QovDailyDraw& a, const QovDailyDraw& b) { return a.weight > b.weight; });
  Load();
}

void QovDailyDrawMgr::Load() {
  data = QovPlayerPrefs::LoadFromJson<QovDailyDrawSave>(Prefs_DailyDraw).value_or(QovDailyDrawSave{});
  ResetDailyDrawCount();
  Save();
}

bool QovDailyDrawMgr::IsNextDay() const {
  if (!data) return false;
  const Qov::DateTime last = Qov::TimerUtils::UnixTimeStampToShortDateTime(static_cast<double>(data->lastTimeSpan));
  const Qov::DateTime today = Qov::TimerUtils::UnixTimeStampToShortDateTime(static_cast<double>(engine::WallClock::Now()));
  // Dates are compared, not elapsed hours: a draw at 23:59 is a day old two minutes later.
  return Qov::TimerUtils::CompareIntervalDays(last, today) >= 1;
}

void QovDailyDrawMgr::ResetDailyDrawCount() {
  // IsNextDay is false without data, which makes the dereference valid.
  if (IsNextDay()) data->dailyDrawCount = 0;
}

void QovDailyDrawMgr::CheckNewDay() {
  if (data && data->dailyDrawCount != 0 && IsNextDay()) {
    data->dailyDrawCount = 0;
    Save();
  }
}

void QovDailyDrawMgr::Save() {
  if (data) QovPlayerPrefs::SaveJsonData(Prefs_DailyDraw, *data);
}

std::optional<QovDailyDraw> QovDailyDrawMgr::StartDraw() {
  CheckNewDay();
  int total = 0;
  for (const QovDailyDraw& slot : randomDrawList) {
    QovLog::Debug("draw : " + std::to_string(slot.id));
    QovLog::Debug("weight : " + std::to_string(slot.weight));
    total += slot.weight;
  }
  const int target = engine::Random::Range(0, total);
  QovLog::Debug("target : " + std::to_string(target));
  int sum = 0;
  for (const QovDailyDraw& slot : randomDrawList) {
    // Each slot owns a range as wide as its weight. With the game's slots, slot 4 owns 0 to 1099
    // and slot 1 owns 1100 to 2099, so target 1500 picks slot 1.
    if (sum <= target && target < sum + slot.weight) {
      QovLog::Debug("StartDraw : " + std::to_string(slot.id));
      return slot;
    }
    sum += slot.weight;
  }
  return std::nullopt;
}

void QovDailyDrawMgr::CompleteDraw() {
  // Must run before lastTimeSpan is overwritten, since the old stamp is what reveals the new day.
  // After 3 draws yesterday, today's first gives 1, not 4.
  CheckNewDay();
  if (!data) data = QovDailyDrawSave{};
  data->dailyDrawCount += 1;
  data->totalDrawCount += 1;
  data->lastTimeSpan = engine::WallClock::Now();
  Save();
}

int QovDailyDrawMgr::GetRemainDailyDraw() {
  CheckNewDay();
  const int count = data ? data->dailyDrawCount : 0;
  return std::max(DailyDrawFreeCount - count, 0);
}

bool QovDailyDrawMgr::IsFreeDraw() {
  CheckNewDay();
  return !data || data->dailyDrawCount == 0;
}

bool QovDailyDrawMgr::CheckMaxTotalDraw() const { return data && data->totalDrawCount >= DailyDrawTotalMaxReward; }

void QovDailyDrawMgr::ReceiveMaxTotalDrawReward() {
  // Only the count is cleared; paying the big reward is left to the caller.
  if (CheckMaxTotalDraw()) data->totalDrawCount = 0;
  Save();
}

// The pointer refers into drawList, so it does not survive another Init.
const QovDailyDraw* QovDailyDrawMgr::GetDailyDraw(int id) const {
  for (const QovDailyDraw& slot : drawList) {
    if (slot.id == id) return &slot;
  }
  return nullptr;
}

int QovDailyDrawMgr::GetDailyDrawIndex(int id) const {
  for (size_t i = 0; i < drawList.size(); ++i) {
    if (drawList[i].id == id) return static_cast<int>(i);
  }
  return 0;
}
