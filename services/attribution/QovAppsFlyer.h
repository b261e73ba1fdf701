#pragma once
// The attribution service: starts itself when its scene object starts, sends the first-time game
// events and ad views of the networks it recognises by the provider's name. Adjust is prepared
// but inert.
#include <map>
#include <string>

#include "engine/core/SceneGraph.h"
#include "services/ads/AdBase.h"

class QovAppsFlyer : public engine::Component {
 public:
  ENGINE_TYPE_NAME("QovAppsFlyer")

  static constexpr const char* AD_ADMOB_VIEW = "af_admob_ad_view";
  static constexpr const char* AD_FB_VIEW = "af_fb_ad_view";
  static constexpr const char* AD_UNITY_VIEW = "af_unity_ad_view";
  static constexpr const char* AF_AD_VIEW = "af_ad_view";
  static inline QovAppsFlyer* Instance = nullptr;

  // A setting: the settings asset's key when the scene gives none. Never logged.
  std::string AppsFlyerKey;
  std::string iOS_AppId;
  bool isDebug = false;

  void Init() { Start(); }
  void SetEvent(const std::string& eventName) { SetEvent(eventName, {}); }
  void SetEvent(const std::string& eventName, const std::map<std::string, std::string>& atts);
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);
  void OnAdEventCallback(Qov::AdBase* adBase, Qov::AdBase::AdEvent adEvent);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

struct AdjustEventKey {
  ENGINE_STATIC_TYPE_NAME("AdjustEventKey")
  static inline std::string banner_show = "b4s7nq";
  static inline std::string banner_tap = "t2bk9c";
  static inline std::string interstitial_show = "i8sh3m";
  static inline std::string interstitial_tap = "i5tp0x";
  static inline std::string video_show = "v6sw1r";
  static inline std::string video_tap = "v3tq7e";
  // The token for a provider event; empty for events without one.
  static std::string ForEvent(Qov::AdBase::AdEvent event);
};

class AdjustManager {
 public:
  ENGINE_STATIC_TYPE_NAME("AdjustManager")
  static constexpr const char* Tag = "[Qov.Adjust]";
  static inline std::string app_token = "a1b2c3d4e5f6";
  static void Init() {}
  static void TrackEvent(const std::string&) {}
  static void TrackEvent(const std::string&, const std::map<std::string, std::string>&) {}
};
