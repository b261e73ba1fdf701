/*
 * Translates the provider interface into GameAnalytics calls: level calls become progression
 * events, and the rest, apart from the custom dimensions, become design events whose parts are
 * joined by ":". Init sets isReady, but the sending methods here do not read it, so Init has to
 * come first for the SDK to be started.
 */
#include "services/analytics/GaAnalytics.h"

#include "framework/core/QovLog.h"
#include "framework/core/Utils.h"
#include "services/standins/GameAnalyticsSdk.h"

namespace Qov {

using standins::GameAnalyticsSdk;
using standins::GAProgressionStatus;

void GaAnalytics::Init() {
  GameAnalyticsSdk::Initialize();
  isReady = true;
}

void GaAnalytics::StartLevel(const std::string& level01, const std::string& level02) {
  GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, level01, level02);
}

// The score, such as the star count PlinkoraAnalysis passes, goes out only through this overload;
// the other one completes the level without a score.
void GaAnalytics::FinishLevel(const std::string& level01, const std::string& level02, int32_t score) {
  GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Complete, level01, level02, score);
}

void GaAnalytics::FinishLevel(const std::string& level01, const std::string& level02) {
  GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Complete, level01, level02);
}

void GaAnalytics::FailLevel(const std::string& level01, const std::string& level02) {
  GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Fail, level01, level02);
}

void GaAnalytics::OnEvent(const std::string& eventName) { GameAnalyticsSdk::NewDesignEvent(eventName); }

void GaAnalytics::OnEvent(const std::string& eventName, float value) { GameAnalyticsSdk::NewDesignEvent(eventName, value); }

// Empty values are skipped and do not use up one of the four places. For "Shop" with the values
// "a", "", "b", "c", "d", "e" in that order the result is "Shop:a:b:c:d". A one-part name
// therefore ends with at most five parts, the limit GameAnalytics sets for design events.
std::string GaAnalytics::DesignEventName(const std::string& eventName, const EventParams& values) {
  std::string name = eventName;
  int appended = 0;
  for (const auto& entry : values) {
    if (appended >= 4) break;
    if (entry.second.empty()) continue;
    name += ":";
    name += entry.second;
    ++appended;
  }
  return name;
}

void GaAnalytics::OnEvent(const std::string& eventName, const EventParams& values) {
  const std::string name = DesignEventName(eventName, values);
  QovLog::Debug("GA OnEvent:" + name);
  GameAnalyticsSdk::NewDesignEvent(name);
}

void GaAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) {
  // The development editor would flood the dashboards with test ads.
  if (Utils::IsEditorPlatform()) return;
  GameAnalyticsSdk::NewDesignEvent(adForm + ":" + adAction + ":" + adType);
}

// The joined name goes to the plain overload, so the value becomes a part of the name, not a
// number or parameter.
void GaAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
  OnEvent(eventName + ":" + value);
}

void GaAnalytics::SetCustomDimension01(const std::string& s) { GameAnalyticsSdk::SetCustomDimension01(s); }
void GaAnalytics::SetCustomDimension02(const std::string& s) { GameAnalyticsSdk::SetCustomDimension02(s); }
void GaAnalytics::SetCustomDimension03(const std::string& s) { GameAnalyticsSdk::SetCustomDimension03(s); }

}  // namespace Qov
