#pragma once
// The daily login reward: one item of a cycle per local calendar day, each time the one after
// the item received last (the first again after the last). Besides the cycle: a video reward once
// a day, the date of the daily VIP gift, and a countdown to the next local midnight for the dialog.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/QovReward.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimerUtils.h"

struct QovDailyReward {
  enum class State : int { Received = 0, Available = 1, Unavailable = 2 };

  std::string id;
  int dailyId = 0;
  int count = 0;
  std::string icon;
  std::vector<QovReward> rewards;
  std::map<std::string, std::string> opts;

  // Asks the manager.
  State CurrentState() const;
};

struct QovDailyRewardSave {
  int64_t firstOpen = engine::WallClock::Now();  // Unix seconds of the first run
  int64_t dailyReceived = 0;
  int64_t videoReceived = 0;
  int64_t vipReceived = 0;
  std::string rewardId;  // the login item received last

  // The stamps as local date and time; the day tests cut them to their dates themselves.
  Qov::DateTime FirstOpenDateTime() const { return Qov::TimerUtils::UnixTimeStampToDateTime(static_cast<double>(firstOpen)); }
  Qov::DateTime DailyReceivedDate() const;
  Qov::DateTime VideoReceivedDate() const;
  Qov::DateTime VipReceivedDate() const;

  static QovDailyRewardSave GetDefault() { return QovDailyRewardSave{}; }
  bool operator==(const QovDailyRewardSave&) const = default;
};
ENGINE_JSON_RECORD(QovDailyRewardSave, firstOpen, dailyReceived, videoReceived, vipReceived, rewardId)

using QovDailyRewardReceivedCallback = std::function<void(const QovDailyReward& reward)>;
// (the countdown has ended, seconds left)
using QovDailyRewardNextTimeCallback = std::function<void(bool end, int seconds)>;

class QovDailyRewardMgr : public Singleton<QovDailyRewardMgr> {
  ENGINE_TYPE_NAME("QovDailyRewardMgr")

  static constexpr std::string_view Prefs_DailyRewardSave = "Prefs_DailyRewardSave";

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void Init(std::vector<QovDailyReward> items, QovDailyReward video);

  bool IsDailyReceivedToday() const;
  bool IsDailyRewardReady() const;
  bool IsShowAfterLogin() const { return IsDailyRewardReady(); }
  // None without items.
  std::optional<std::string> NextRewardId() const;
  const QovDailyReward* GetRewardItem(std::string_view id) const;
  // Position of the item received last; -1 when rewardId names no item.
  int GetDailyRewardIndex() const;
  QovDailyReward::State GetDailyState(std::string_view id) const;

  void ReceivedDailyReward(const QovDailyRewardReceivedCallback& callback);
  void ReceivedDailyReward(std::string_view id, const QovDailyRewardReceivedCallback& callback);
  void StartCountDownNextReceive();

  const std::vector<QovDailyReward>& GetRewardItems() const { return rewardItems; }
  const std::optional<QovDailyReward>& GetVideoItem() const { return videoRewardItem; }

  bool IsVideoRewardReady() const;
  void ReceivedVideoReward(QovDailyRewardReceivedCallback callback);
  bool IsDailyRewardDoubleReady() const;
  void ReceivedDoubleDailyReward(QovDailyRewardReceivedCallback callback);
  bool IsVipRewardReady() const;
  void ReceivedVipReward();

  void Save();

  const std::optional<QovDailyRewardSave>& GetData() const { return data; }

  std::vector<QovDailyReward> rewardItems;
  std::optional<QovDailyReward> videoRewardItem;
  QovDailyRewardNextTimeCallback nextTimeCallback;
  bool countdownNextReceive = false;
  float countdownTime = 0;  // seconds to the next local midnight

 private:
  // Reads the record; true when one was stored. None stored: the defaults are made and saved.
  bool Load();
  void TellCountdown() const;

  std::optional<QovDailyRewardSave> data;
  int64_t countdownTarget = 0;  // the midnight the countdown runs to
};
