/*
 * Derives the state of a reward cycle from the id received last and the time it was received, and
 * hands items to callbacks that do the actual paying. Init installs the cycle and rereads the
 * record; a claim then stamps the day, runs the callback and starts the countdown, which Update
 * refreshes and reports through nextTimeCallback. The video and VIP rewards have stamps of their
 * own in the same record, so taking one does not use up another.
 */
#include "data/records/QovDailyRewardMgr.h"

#include <cmath>

#include "data/records/RecordsHooks.h"
#include "engine/storage/Prefs.h"
#include "framework/core/QovPlayerPrefs.h"

namespace {

Qov::DateTime LocalDateTime(int64_t stamp) { return Qov::TimerUtils::UnixTimeStampToDateTime(static_cast<double>(stamp)); }

Qov::DateTime DateOf(int64_t stamp) { return Qov::TimerUtils::UnixTimeStampToShortDateTime(static_cast<double>(stamp)); }

// Whole days from the local date of the stamp to today's local date.
int DaysSince(int64_t stamp) {
  // 0 for a stamp from today, 1 for yesterday, and negative when the stamp lies ahead, as after
  // the clock was set back.
  return Qov::TimerUtils::CompareIntervalDays(DateOf(stamp), DateOf(engine::WallClock::Now()));
}

bool BeforeToday(int64_t stamp) { return DaysSince(stamp) >= 1; }

}  // namespace

QovDailyReward::State QovDailyReward::CurrentState() const {
  const QovDailyRewardMgr* manager = QovDailyRewardMgr::Instance();
  return manager ? manager->GetDailyState(id) : State::Unavailable;
}

Qov::DateTime QovDailyRewardSave::DailyReceivedDate() const { return LocalDateTime(dailyReceived); }
Qov::DateTime QovDailyRewardSave::VideoReceivedDate() const { return LocalDateTime(videoReceived); }
Qov::DateTime QovDailyRewardSave::VipReceivedDate() const { return LocalDateTime(vipReceived); }

void QovDailyRewardMgr::Awake() { Load(); }

bool QovDailyRewardMgr::Load() {
  if (std::optional<QovDailyRewardSave> stored = QovPlayerPrefs::LoadFromJson<QovDailyRewardSave>(Prefs_DailyRewardSave)) {
    data = std::move(stored);
    return true;
  }
  // The default record has dailyReceived 0, so the first login item is ready at once.
  data = QovDailyRewardSave::GetDefault();
  Save();
  return false;
}

void QovDailyRewardMgr::Init(std::vector<QovDailyReward> items, QovDailyReward video) {
  // A second start-up replaces the cycle instead of doubling it.
  rewardItems = std::move(items);
  videoRewardItem = std::move(video);
  // A freshly made record needs no countdown, and neither does a stored one whose item for today
  // is still waiting.
  if (Load() && IsDailyReceivedToday()) StartCountDownNextReceive();
}

void QovDailyRewardMgr::Save() {
  if (data) QovPlayerPrefs::SaveJsonData(Prefs_DailyRewardSave, *data);
}

// The exact opposite of IsDailyRewardReady once data exists: a stamp from today or from a later
// date counts as received, so setting the clock back does not open another claim.
bool QovDailyRewardMgr::IsDailyReceivedToday() const { return data && DaysSince(data->dailyReceived) <= 0; }

bool QovDailyRewardMgr::IsDailyRewardReady() const { return !data || BeforeToday(data->dailyReceived); }

std::optional<std::string> QovDailyRewardMgr::NextRewardId() const {
  if (rewardItems.empty()) return std::nullopt;
  const int last = GetDailyRewardIndex();
  // Both an unknown last id and the end of the cycle lead to the first item. With 7 items, last
  // position 2 gives position 3, and 6 gives 0.
  if (last < 0 || last + 1 >= static_cast<int>(rewardItems.size())) return rewardItems.front().id;
  return rewardItems[static_cast<size_t>(last) + 1].id;
}

const QovDailyReward* QovDailyRewardMgr::GetRewardItem(std::string_view id) const {
  for (const QovDailyReward& item : rewardItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

int QovDailyRewardMgr::GetDailyRewardIndex() const {
  if (!data) return -1;
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    // The first match wins, so ids must be unique within the cycle: with a, b, a, the position
    // after the third item would read as 0 and b would come next again.
    if (rewardItems[i].id == data->rewardId) return static_cast<int>(i);
  }
  return -1;
}

QovDailyReward::State QovDailyRewardMgr::GetDailyState(std::string_view id) const {
  using State = QovDailyReward::State;
  int pos = -1;
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    if (rewardItems[i].id == id) {
      pos = static_cast<int>(i);
      break;
    }
  }
  if (pos < 0) return State::Unavailable;
  int last = GetDailyRewardIndex();
  // A finished cycle shows all items as received for the rest of that day. From the next day it
  // counts as not started, so the first item is available and the others are not.
  if (!IsDailyReceivedToday() && last == static_cast<int>(rewardItems.size()) - 1) last = -1;
  if (last == -1) return pos == 0 ? State::Available : State::Unavailable;
  // With 7 items and last position 2, positions 0 to 2 are received, position 3 becomes available
  // the next day, and 4 to 6 stay unavailable.
  if (pos <= last) return State::Received;
  if (NextRewardId() == id && IsDailyRewardReady()) return State::Available;
  return State::Unavailable;
}

void QovDailyRewardMgr::ReceivedDailyReward(const QovDailyRewardReceivedCallback& callback) {
  if (std::optional<std::string> next = NextRewardId()) ReceivedDailyReward(*next, callback);
}

void QovDailyRewardMgr::ReceivedDailyReward(std::string_view id, const QovDailyRewardReceivedCallback& callback) {
  const QovDailyReward* item = GetRewardItem(id);
  // An unknown id or a day already claimed ends here without calling the callback.
  if (!item || !IsDailyRewardReady()) return;
  // The callback may reach back into the manager; it gets its own copy of the item.
  const QovDailyReward granted = *item;
  {
    // The day is stamped before the reward is granted, so a callback that calls back in finds it
    // taken; both are committed as one, so a kill between them pays neither.
    engine::Prefs::Group oneSave;
    if (!data) data = QovDailyRewardSave::GetDefault();
    data->dailyReceived = engine::WallClock::Now();
    data->rewardId = granted.id;
    Save();
    if (callback) callback(granted);
  }
  // Stands outside the block so that oneSave has ended before nextTimeCallback runs.
  StartCountDownNextReceive();
}

void QovDailyRewardMgr::StartCountDownNextReceive() {
  // The target is kept as an absolute time, so Update can measure what is left afresh instead of
  // adding up frame times. At two hours before midnight, countdownTime starts at 7200.
  countdownTarget = engine::WallClock::NextLocalMidnight(engine::WallClock::Now());
  const double seconds = static_cast<double>(countdownTarget) - engine::WallClock::NowSeconds();
  countdownTime = 0;
  countdownNextReceive = false;
  if (seconds > 0) {
    countdownNextReceive = true;
    countdownTime = static_cast<float>(seconds);
  }
  TellCountdown();
}

void QovDailyRewardMgr::TellCountdown() const {
  // Rounding can show 0 seconds while the end flag is still false, as with 0.4 seconds left.
  if (nextTimeCallback) nextTimeCallback(!countdownNextReceive, static_cast<int>(std::nearbyint(countdownTime)));
}

void QovDailyRewardMgr::Update() {
  if (!countdownNextReceive) return;
  // The end takes two updates: one brings countdownTime to 0 and reports (false, 0), the next
  // clears the flag and reports (true, 0). After that the callback is silent until a new countdown
  // starts.
  if (countdownTime > 0) {
    // Real time, from the clock: the dialog's countdown ignores the game speed and any frames the
    // app did not run.
    const double left = static_cast<double>(countdownTarget) - engine::WallClock::NowSeconds();
    countdownTime = left > 0 ? static_cast<float>(left) : 0.0f;
  } else {
    countdownTime = 0;
    countdownNextReceive = false;
  }
  TellCountdown();
}

void QovDailyRewardMgr::OnApplicationPause(bool paused) {
  // If midnight passed during the pause, the item no longer counts as received today. The old
  // countdown is then left alone, and Update runs it out.
  if (!paused && IsDailyReceivedToday()) StartCountDownNextReceive();
}

bool QovDailyRewardMgr::IsVideoRewardReady() const {
  return videoRewardItem.has_value() && (!data || BeforeToday(data->videoReceived));
}

void QovDailyRewardMgr::ReceivedVideoReward(QovDailyRewardReceivedCallback callback) {
  if (!IsVideoRewardReady()) return;
  // Copied into the lambda because the video can end long after this call, when videoRewardItem
  // may have been replaced.
  const QovDailyReward video = *videoRewardItem;
  RecordsHooks::ShowVideo([video, callback = std::move(callback)](bool completed) {
    // A video that was broken off leaves the stamp untouched, so the reward stays ready for
    // another try.
    if (!completed) return;
    // The manager is looked up again: the video may end after a scene change.
    if (QovDailyRewardMgr* manager = QovDailyRewardMgr::Instance()) {
      if (!manager->data) manager->data = QovDailyRewardSave::GetDefault();
      manager->data->videoReceived = engine::WallClock::Now();
      manager->Save();
    }
    // A watched video is always paid.
    if (callback) callback(video);
  });
}

bool QovDailyRewardMgr::IsDailyRewardDoubleReady() const { return RecordsHooks::VideoReady(); }

void QovDailyRewardMgr::ReceivedDoubleDailyReward(QovDailyRewardReceivedCallback callback) {
  // The item received last is paid a second time. Without a record, or with an id outside the
  // cycle, there is nothing to double.
  const QovDailyReward* last = data ? GetRewardItem(data->rewardId) : nullptr;
  if (!last || !RecordsHooks::VideoReady()) return;
  const QovDailyReward item = *last;
  RecordsHooks::ShowVideo([item, callback = std::move(callback)](bool completed) {
    // Nothing is written to the record here; the callback alone carries the second payment.
    if (completed && callback) callback(item);
  });
}

bool QovDailyRewardMgr::IsVipRewardReady() const { return !data || BeforeToday(data->vipReceived); }

// Records the date only. The caller tests IsVipRewardReady first and grants the gift itself.
void QovDailyRewardMgr::ReceivedVipReward() {
  if (!data) data = QovDailyRewardSave::GetDefault();
  data->vipReceived = engine::WallClock::Now();
  Save();
}
