/*
 * Sends events to the Facebook SDK and bridges the time until that SDK has started. Init either
 * finds the SDK running or starts it with callbacks, and both paths end in BecomeReady, which
 * activates the app, sets isReady and replays the waiting events through OnEvent.
 */
#include "services/analytics/FacebookAnalytics.h"

#include "framework/core/QovLog.h"
#include "services/analytics/AnalyticsText.h"
#include "services/standins/FacebookSdk.h"

namespace Qov {

using standins::FacebookSdk;

FacebookAnalytics::FacebookAnalytics() : alive_(std::make_shared<bool>(true)) {}

FacebookAnalytics::~FacebookAnalytics() { *alive_ = false; }

void FacebookAnalytics::Init() {
  if (FacebookSdk::IsInitialized()) {
    BecomeReady();
    return;
  }
  // The callbacks hold only a weak reference to the flag, so they do not prolong its life. Once
  // the provider is destroyed the lock fails, and the captured this is never touched.
  std::weak_ptr<bool> alive = alive_;
  FacebookSdk::Init(
      [this, alive] {
        if (auto a = alive.lock(); a && *a) InitCallback();
      },
      [this, alive](bool isGameShown) {
        if (auto a = alive.lock(); a && *a) OnHideUnity(isGameShown);
      });
}

void FacebookAnalytics::InitCallback() {
  const bool initialized = FacebookSdk::IsInitialized();
  QovLog::Debug("FB.IsInitialized : " + std::string(BoolText(initialized)));
  if (initialized) {
    BecomeReady();
  } else {
    QovLog::Debug("Failed to Initialize the Facebook SDK");
  }
}

void FacebookAnalytics::OnHideUnity(bool /*isGameShown*/) {}

void FacebookAnalytics::BecomeReady() {
  FacebookSdk::ActivateApp();
  // Must come before the replay: OnEvent still caches while isReady is false, so the replayed
  // events would land back in the list.
  isReady = true;
  ReSendCacheEvent();
}

// A plain event travels as value 0, so one list of name and value pairs can hold both kinds while
// waiting.
void FacebookAnalytics::OnEvent(const std::string& eventName) { OnEvent(eventName, 0.0f); }

void FacebookAnalytics::OnEvent(const std::string& eventName, float value) {
  if (HasColon(eventName)) return;
  if (!isReady) {
    AddCacheEvent(eventName, value);
    return;
  }
  QovLog::Debug("FB.LogAppEvent:" + eventName + ",value:" + FloatText(value));
  FacebookSdk::LogAppEvent(eventName, value);
}

void FacebookAnalytics::OnEvent(const std::string& eventName, const EventParams& values) {
  if (HasColon(eventName) || values.empty() || !isReady) return;
  standins::FacebookParameters parameters(values.begin(), values.end());
  FacebookSdk::LogAppEvent(eventName, 0.0f, parameters);
}

void FacebookAnalytics::AddCacheEvent(const std::string& eventName, float value) {
  if (!cacheEventList1) cacheEventList1.emplace();
  QovLog::Debug("FB AddCacheEvent:" + eventName + ",value:" + FloatText(value));
  cacheEventList1->emplace_back(eventName, value);
}

void FacebookAnalytics::ReSendCacheEvent() {
  if (!cacheEventList1 || cacheEventList1->empty()) return;
  QovLog::Debug("FB ReSendCacheEvent...");
  // Taken out before the walk, so sending can never touch the list being walked.
  std::vector<std::pair<std::string, float>> kept = std::move(*cacheEventList1);
  // A moved-from vector is valid but its content is unspecified; clearing makes it surely empty.
  cacheEventList1->clear();
  for (const auto& [name, value] : kept) {
    QovLog::Debug("FB ReSend:" + name + ",value:" + FloatText(value));
    OnEvent(name, value);
  }
}

}  // namespace Qov
