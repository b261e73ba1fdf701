/*
 * Passes events to Firebase while isReady is set and drops them otherwise; there is no cache, so
 * what arrives early is lost. Firebase wants named parameters, so each method picks which of its
 * arguments serves as the parameter's name.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include <vector>

#include "services/analytics/ServicesHooks.h"
#include "services/standins/FirebaseSdk.h"

namespace Qov {

using standins::FirebaseSdk;

// The state is read at this moment only; a check that passes later goes unnoticed until Init runs
// again.
void FirebaseAnalytics::Init() { isReady = ServicesChainState::FirebaseReady(); }

void FirebaseAnalytics::OnEvent(const std::string& eventName) {
  if (HasColon(eventName) || !isReady) return;
  FirebaseSdk::LogEvent(eventName);
}

void FirebaseAnalytics::OnEvent(const std::string& eventName, float value) {
  if (HasColon(eventName) || !isReady) return;
  // The event's name doubles as the name of its single parameter.
  FirebaseSdk::LogEvent(eventName, eventName, static_cast<double>(value));
}

void FirebaseAnalytics::OnEvent(const std::string& eventName, const EventParams& values) {
  if (HasColon(eventName) || !isReady) return;
  std::vector<standins::FirebaseParameter> parameters;
  parameters.reserve(values.size());
  for (const auto& [key, text] : values) parameters.push_back({key, text});
  FirebaseSdk::LogEvent(eventName, parameters);
}

// The form is the event, the action its parameter and the type the value: "ADBanner" with "Click"
// = type.
void FirebaseAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) {
  if (!isReady) return;
  FirebaseSdk::LogEvent(adForm, adAction, std::string_view(adType));
}

void FirebaseAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
  if (!isReady) return;
  FirebaseSdk::LogEvent(eventName, eventName, std::string_view(value));
}

}  // namespace Qov
