/*
 * Schedules the local reminders and passes them to NotificationSdk. Init starts the SDK, and when
 * that succeeds and reminders are on it starts Schedule, a sequence that waits for AdConfig, reads
 * its "notification" group and picks one-time, daily or test reminders. Each reminder goes through
 * Add, which attaches the text and the shared userData_, so Schedule fills that map before it
 * chooses a mode. ready_ holds the result of the SDK's start and gates the later enable, cancel
 * and schedule calls.
 */
#include "services/notifications/NotificationManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdConfig.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/standins/PlatformServices.h"

namespace Qov {
namespace {

using standins::NotificationSdk;

constexpr int64_t kDay = 86400;
constexpr int64_t kMaxHoursAhead = 8760;  // a year
// Hour of the day used for a daily piece that does not read as a number.
constexpr int kDefaultDailyHour = 18;

std::string Flag(bool b) { return b ? "True" : "False"; }

// A whole number, blanks around it allowed; 64-bit so huge hour counts cannot wrap.
std::optional<int64_t> WholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  // from_chars reports overflow as an error, and the end check rejects trailing text, so "24h"
  // gives none rather than 24. A minus sign is accepted, which leaves range checks to the callers.
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The pieces are views into text, so text must outlive them. Empty pieces are kept: "24,,72" gives
// three, and an empty string gives one empty piece.
std::vector<std::string_view> Pieces(const std::string& text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    out.emplace_back(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void Event(const std::string& name) { AnalyticsManager::Instance()->OnEvent(name); }

}  // namespace

// The callback is stored first because ReportState and IsNtfOn both ask it. The on/off state is
// reported even when the SDK fails to start.
void NotificationManager::Init(NotificationSettingCallback checkNtfSetting) {
  ntfSetting = std::move(checkNtfSetting);
  ready_ = NotificationSdk::Initialize();
  ReportState();
  if (!ready_) {
    Event("Notification:InitFailed");
    QovLog::IntegrationLog("Init...NotificationManager Failed!");
    return;
  }
  NotificationSdk::SetBadge(0);
  if (IsNtfOn()) StartSequence(Schedule());
}

void NotificationManager::OnNotificationClicked(const std::string& text) {
  Event("Notification:OnNotificationClicked");
  QovLog::Debug("NotificationManager " + text + " clicked");
}

void NotificationManager::OnNotificationsReceived(const std::vector<std::string>& texts) {
  QovLog::Debug("NotificationManager OnNotificationsReceived");
  Event("Notification:OnNotificationsReceived");
  for (const std::string& t : texts) QovLog::Debug(t + " received/triggered");
}

// Asks the callback afresh on each call, so a changed setting is seen without another Init.
// Without a callback, reminders count as on.
bool NotificationManager::IsNtfOn() const { return ntfSetting ? ntfSetting().on : true; }

void NotificationManager::ReportState() {
  const bool on = IsNtfOn();
  QovLog::Debug("NotificationManager init IsNtfOn : " + Flag(on));
  Event(std::string("Notification:") + (on ? "NtfOn" : "NtfOff"));
}

void NotificationManager::SetNotificationsEnabled(bool enabled) {
  QovLog::Debug("NotificationManager SetNotificationsEnabled : " + Flag(enabled));
  ReportState();
  if (!ready_) return;
  NotificationSdk::SetEnabled(enabled);
  // Pending reminders are cleared before the sequence starts again; clearing afterwards could
  // remove the ones it has just added.
  NotificationSdk::CancelAll();
  if (enabled) StartSequence(Schedule());
}

void NotificationManager::CancelAllNotifications() {
  if (ready_) NotificationSdk::CancelAll();
}

bool NotificationManager::IsNotificationsEnabled() const { return ready_ && NotificationSdk::IsEnabled(); }

// Runs as a sequence because the options can be read only once AdConfig is ready, which it polls
// every 0.1 seconds. On Android it ends early when exact alarms are not allowed, before any
// waiting.
engine::Sequence NotificationManager::Schedule() {
  if (engine::Platform::PlatformName() == "Android") {
    alarmState = NotificationSdk::CanScheduleExactAlarms();
    QovLog::Debug("NotificationManager alarmState:" + Flag(alarmState));
    if (!alarmState) co_return;
  }
  while (!AdConfig::Instance()->ready) co_await engine::WaitSeconds(0.1f);
  const OptGroup opts = AdConfig::Instance()->GetOpts("notification");
  // A missing "exe" means 1, one-time reminders, while 0 turns scheduling off. A value without a
  // case below adds no reminder.
  const int exe = AdConfig::GetOptAsInt(opts, "exe", 1);
  if (exe == 0) co_return;
  const std::string timespan = AdConfig::GetOptAsString(opts, "timespan", "");
  const std::string img = AdConfig::GetOptAsString(opts, "img", "");
  const std::string open = AdConfig::GetOptAsString(opts, "open", "");
  // The map survives from one run to the next, so it is emptied first; otherwise an image or link
  // since removed from the options would stay attached.
  userData_.clear();
  if (!img.empty()) {
    userData_["image_url"] = img;
    QovLog::Debug("SetLocalNotification image url: " + img);
  }
  if (!open.empty()) {
    userData_["open_url"] = open;
    QovLog::Debug("SetLocalNotification open url: " + open);
  }
  const int64_t now = engine::WallClock::Now();
  switch (exe) {
    case 1: SetOneTimeNotification(timespan); break;
    case 2: SetRepeatNotification(timespan); break;
    case 9001:
      QovLog::Debug("NotificationManager TestSetOneTimeNotification");
      // The offset in seconds doubles as the id, giving four separate reminders 5, 10, 20 and 30
      // minutes ahead.
      for (int64_t s : {300, 600, 1200, 1800}) Add(s, now + s, 0);
      break;
    case 9002:
      QovLog::Debug("NotificationManager TestSetRepeatNotification");
      Add(1, now + 300, 300);
      break;
    default: break;
  }
  (void)AdConfig::GetOptAsString(opts, "push_topic", "");
  QovLog::IntegrationLog("Init...NotificationManager Ready");
}

// The callback's text wins when it is not empty; otherwise one of the built-in texts is drawn at
// random. The bounds are written out for the five built-in texts and do not follow the vector's
// size, so they must change together with that list.
std::string NotificationManager::GetNofictionText() {
  std::string text;
  if (ntfSetting) text = ntfSetting().nofictionText;
  if (text.empty()) text = nofictionText[static_cast<size_t>(engine::Random::Range(0, 5))];
  QovLog::Debug("GetNofictionText:" + text);
  return text;
}

// fireAt is an absolute time in seconds on the WallClock scale, and a repeatSeconds of 0 marks a
// one-time reminder. The text is chosen here, so each reminder in a batch draws its own.
void NotificationManager::Add(int64_t id, int64_t fireAt, int64_t repeatSeconds) {
  NotificationSdk::Scheduled n;
  n.id = id;
  n.fireAt = fireAt;
  n.repeatSeconds = repeatSeconds;
  n.title = engine::Platform::ProductName();
  n.text = GetNofictionText();
  n.userData = userData_;
  NotificationSdk::Schedule(n);
}

// Clamping keeps each reminder at least an hour ahead and at most a year: "0,x,24,9000" gives 1,
// 24, 8760. It also bounds the later multiplication by 3600.
std::vector<int64_t> NotificationManager::OneTimeHours(const std::string& timespan) {
  std::vector<int64_t> hours;
  for (std::string_view piece : Pieces(timespan))
    if (std::optional<int64_t> h = WholeNumber(piece)) hours.push_back(std::clamp<int64_t>(*h, 1, kMaxHoursAhead));
  return hours;
}

std::vector<int> NotificationManager::DailyHours(const std::string& timespan) {
  std::vector<int> hours;
  for (std::string_view piece : Pieces(timespan)) {
    const std::optional<int64_t> read = WholeNumber(piece);
    int64_t h = read.value_or(kDefaultDailyHour);
    // Out-of-range hours become midnight before the comparison with the previous hour, so "24,0"
    // gives a single 0. For example, "9,9,25,x" gives 9, 0, 18. Only neighbours are compared, so
    // "9,18,9" keeps both nines.
    if (h >= 24 || h < 0) h = 0;
    if (!hours.empty() && hours.back() == h) continue;
    hours.push_back(static_cast<int>(h));
  }
  return hours;
}

void NotificationManager::SetOneTimeNotification(const std::string& timespan) {
  QovLog::Debug("NotificationManager SetOneTimeNotification");
  const int64_t now = engine::WallClock::Now();
  for (int64_t h : OneTimeHours(timespan.empty() ? notificationStr : timespan)) {
    // The seconds ahead serve as the id too: 24 hours gives id 86400, and equal hours in the list
    // share one id.
    const int64_t s = h * 3600;
    QovLog::Debug("SetOneTimeNotification : " + std::to_string(s));
    Add(s, now + s, 0);
  }
}

void NotificationManager::SetRepeatNotification(const std::string& timespan) {
  QovLog::Debug("NotificationManager SetRepeatNotification");
  const int64_t now = engine::WallClock::Now();
  if (timespan.empty()) {
    // With no list there is one daily reminder, first due 24 hours from now at the current time of
    // day.
    Add(1, now + kDay, kDay);
    return;
  }
  for (int hour : DailyHours(timespan)) {
    // Today's local date with the hour replaced; the added day below moves the first firing to
    // tomorrow, so an hour already past today is not scheduled in the past. At 10:00, hour 18
    // first fires 32 hours later and hour 0 fires 14 hours later.
    engine::LocalDateTime at = engine::WallClock::LocalTime();
    at.hour = hour;
    at.minute = 0;
    at.second = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00:00", at.year, at.month, at.day, hour);
    QovLog::Debug(std::string("SetRepeatNotification:") + text);
    // One id per hour of the day, apart from the single reminder's 1.
    Add(100 + hour, engine::WallClock::FromLocal(at) + kDay, kDay);
  }
}

}  // namespace Qov
