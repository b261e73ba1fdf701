#pragma once
// Local reminder notifications that bring the player back, scheduled once per start as the
// remote group "notification" says: one-time reminders some hours ahead, or daily ones at fixed
// hours. The start-up chain starts it right after the ad facade.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"

namespace Qov {

struct QovNotificationSetting {
  ENGINE_STATIC_TYPE_NAME("QovNotificationSetting")
  bool on = true;
  std::string nofictionText;
};
using NotificationSettingCallback = std::function<QovNotificationSetting()>;

class NotificationManager : public Singleton<NotificationManager> {
  ENGINE_TYPE_NAME("Qov.NotificationManager")

  std::vector<std::string> nofictionText = {
      "There is new game mode unlocked, come to play!", "I miss you so much. Please come back.",
      "Time to restart your daily challenge, good luck!", "Daily spin is ready! Good luck!",
      "Got tired? Now is the time to relax!"};
  std::string notificationStr = "24,72,120,360,480,600";
  NotificationSettingCallback ntfSetting;
  bool alarmState = true;

  bool ready() const { return ready_; }
  void Init(NotificationSettingCallback checkNtfSetting);
  bool IsNtfOn() const;
  void SetNotificationsEnabled(bool enabled);
  void CancelAllNotifications();
  bool IsNotificationsEnabled() const;
  void InitFirebaseMessage(const std::string& /*pushTopic*/) {}

  // The hours a daily list gives, in order, repeats of the hour before left out.
  static std::vector<int> DailyHours(const std::string& timespan);
  // The hours ahead a one-time list gives; pieces that are not whole numbers are left out.
  static std::vector<int64_t> OneTimeHours(const std::string& timespan);
  // Test hooks: the package's events as it would raise them.
  void OnNotificationClicked(const std::string& text);
  void OnNotificationsReceived(const std::vector<std::string>& texts);

 private:
  engine::Sequence Schedule();
  void ReportState();
  std::string GetNofictionText();
  void Add(int64_t id, int64_t fireAt, int64_t repeatSeconds);
  void SetOneTimeNotification(const std::string& timespan);
  void SetRepeatNotification(const std::string& timespan);
  bool ready_ = false;
  std::map<std::string, std::string> userData_;
};

}  // namespace Qov
