#pragma once
// The single entry to analytics: holds the providers the start-up chain made (GameAnalytics,
// Firebase when its dependency check passed, Facebook) and hands every call to each of them in
// that order. Each provider decides what its service receives. The manager also turns the ad
// facade's provider events and errors into analytics events and keeps the custom dimensions
// that outlive a run.
//
//   Qov::AnalyticsManager::Instance()->Init({std::make_shared<Qov::GaAnalytics>(), ...});
//   Qov::AnalyticsManager::Instance()->OnEvent("day7_login", 8.0f);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "services/ads/AdSdkEvents.h"
#include "services/analytics/AnalyticsAbstract.h"
#include "services/analytics/GaCustomDimension.h"

namespace Qov {

class AnalyticsManager : public Singleton<AnalyticsManager> {
  ENGINE_TYPE_NAME("Qov.AnalyticsManager")

  using Mode = AnalyticsAbstract::Mode;
  using ProviderList = std::vector<std::shared_ptr<AnalyticsAbstract>>;

  static constexpr std::string_view MESSAGE_ANALYTICS_INIT = "MESSAGE_ANALYTICS_INIT";
  static constexpr std::string_view Tag = "[Qov.ANALYTICS]";
  static constexpr std::string_view PrefsKey_CustomDimension = "Qov_CustomDimension";
  static constexpr std::string_view PrefsKey_IsTablet = "Qov_IsTablet";
  static constexpr int GameTimeMore20m = 1200;
  static constexpr int GameTimeMore30m = 1800;
  static constexpr int GameTimeMore40m = 2400;

  ProviderList analyticsList;
  GaCustomDimension customDimension;
  bool saveCustomDimension = false;
  bool logGameTimeMore20m = true;
  bool logGameTimeMore30m = true;
  bool logGameTimeMore40m = true;

  // Init has run; the providers may be called.
  bool isReady() const { return isReady_; }

  // Once: takes the providers (when given), starts each, hands them the stored custom
  // dimensions, listens to the ad facade and broadcasts MESSAGE_ANALYTICS_INIT. Later calls do
  // nothing.
  void Init();
  void Init(ProviderList items);

  // Mode Undefine sends to every provider; any other mode to the first provider of that mode.
  void OnEvent(std::string_view eventName, Mode mode = Mode::Undefine);
  void OnEvent(std::string_view eventName, float value, Mode mode = Mode::Undefine);
  // A text value goes out as a parameter event with one entry keyed by the event's name.
  void OnEvent(std::string_view eventName, std::string_view value, Mode mode = Mode::Undefine);
  // Nothing is sent for an empty map.
  void OnEvent(std::string_view eventName, const EventParams& values, Mode mode = Mode::Undefine);

  void StartLevel(std::string_view level01);
  void StartLevel(std::string_view level01, std::string_view level02);
  void FailLevel(std::string_view level01);
  void FailLevel(std::string_view level01, std::string_view level02);
  void FinishLevel(std::string_view level01);
  void FinishLevel(std::string_view level01, std::string_view level02);
  void FinishLevel(std::string_view level01, int32_t score);
  void FinishLevel(std::string_view level01, std::string_view level02, int32_t score);

  // A cross-promotion campaign was clicked; the campaign id goes out without its dots.
  void OnAdRecommendEvent(std::string_view eventName, std::string_view packageName);

  // With save, the tag joins the stored record, which is written at once when it changed.
  void SetCustomDimension01(std::string_view tag, bool save);
  void SetCustomDimension02(std::string_view tag, bool save);
  void SetCustomDimension03(std::string_view tag, bool save);

  // Once in the app's life: "Tablet" or "Phone".
  void LogIsTablet();
  // Each of the play-time events at most once per run, when the game time reaches it.
  void LogGameTimeSpan();
  // "key=value," for every entry, in order.
  static std::string DictionaryToStr(const EventParams& values);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  ProviderList Choose(Mode mode) const;
  void OnAdEvent(AdBase* provider, AdBase::AdEvent event);
  void OnAdError(AdSdkError error);
  void SetCustomDimension(int index, std::string_view tag, bool save);
  void SaveCustomDimension();

  bool isReady_ = false;
};

}  // namespace Qov
