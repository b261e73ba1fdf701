/*
 * Passes game events and ad views on to the AppsFlyer SDK. Awake publishes the component as
 * Instance and installs a sender, through which AttributionEvents reaches SetEvent. Start gives
 * the SDK its key and app id, starts it and then listens for ad events, which also end in
 * SetEvent. The conversion and attribution callbacks only write log lines.
 */
#include "services/attribution/QovAppsFlyer.h"

#include "engine/core/Messenger.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Json.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdSdkEvents.h"
#include "services/analytics/ServicesHooks.h"
#include "services/integration/AdLogicManager.h"
#include "services/standins/PlatformServices.h"

namespace {
constexpr std::string_view kTag = "[Qov.AppsFlyer]";
void Line(const std::string& method, const std::string& text) { QovLog::Debug(kTag, method + " " + text); }
}  // namespace

void QovAppsFlyer::Awake() {
  Instance = this;
  // The sender holds a Ref and tests it at each call, so an event is dropped when the Ref is
  // empty.
  engine::Ref<QovAppsFlyer> self(this);
  Qov::AttributionEvents::SetSender([self](const std::string& name) {
    if (self) self->SetEvent(name);
  });
}

void QovAppsFlyer::OnDestroy() {
  // If another component woke later, it has already replaced both Instance and the sender;
  // destroying this one must then leave them alone.
  if (Instance == this) {
    Instance = nullptr;
    Qov::AttributionEvents::SetSender(nullptr);
  }
}

void QovAppsFlyer::Start() {
  const std::optional<Qov::QovSdkSettings>& settings = Qov::QovSdkSettings::Load();
  // A key given by the scene wins over the settings asset. Without settings the key stays as it is
  // and debug is off.
  if (AppsFlyerKey.empty() && settings) AppsFlyerKey = settings->AppsFlyer_Key;
  const std::string appId = engine::Platform::PackageId();
  standins::AppsFlyerSdk::InitSdk(AppsFlyerKey, appId);
  Line("OnInit", "AppId: " + appId);
  isDebug = settings ? settings->isDebugLogEnable : false;
  standins::AppsFlyerSdk::SetIsDebug(isDebug);
  Line("OnInit", std::string("isDebug: ") + (isDebug ? "True" : "False"));
  standins::AppsFlyerSdk::StartSdk();
  engine::Messenger::AddListenerFor<Qov::AdBase*, Qov::AdBase::AdEvent>(
      this, Qov::AdSdkMessages::MESSAGE_ADSDK_EVENT,
      [this](Qov::AdBase* provider, Qov::AdBase::AdEvent event) { OnAdEventCallback(provider, event); });
}

// The event is sent in either mode; isDebug only decides whether it is logged.
void QovAppsFlyer::SetEvent(const std::string& eventName, const std::map<std::string, std::string>& atts) {
  standins::AppsFlyerSdk::SendEvent(eventName, atts);
  if (!isDebug) return;
  Line("SetEvent", "eventName: " + eventName);
  for (const auto& [k, v] : atts) Line("Atts", "[" + k + ", " + v + "]");
}

void QovAppsFlyer::OnAdEventCallback(Qov::AdBase* adBase, Qov::AdBase::AdEvent adEvent) {
  using E = Qov::AdBase::AdEvent;
  // One event per ad format counts as a view, so clicks and other events end here.
  if (adEvent != E::banner_show && adEvent != E::interstitial_opened && adEvent != E::rewardvideo_opened) return;
  const std::string name = adBase ? adBase->ToString() : std::string();
  Line("OnAdEventCallback", name + " : " + Qov::AdEventName(adEvent));
  std::string eventName;
  // The match is case-sensitive and the first hit wins. A name containing "admob" sends
  // af_admob_ad_view with that name as the af_ad_view attribute. A null provider leaves the name
  // empty, matches nothing and sends nothing.
  if (name.find("admob") != std::string::npos)
    eventName = AD_ADMOB_VIEW;
  else if (name.find("fb") != std::string::npos)
    eventName = AD_FB_VIEW;
  else if (name.find("unity") != std::string::npos)
    eventName = AD_UNITY_VIEW;
  else
    return;
  SetEvent(eventName, {{AF_AD_VIEW, name}});
}

namespace {
// Only the number of top-level entries reaches the log, not their content: {"a":1,"b":2} gives "2
// entries". Unreadable text and JSON that is not an object both give "not a map".
std::string Converted(const std::string& text) {
  std::optional<engine::OrderedJson> j = engine::JsonParse(text);
  return j && j->is_object() ? std::to_string(j->size()) + " entries" : "not a map";
}
}  // namespace

void QovAppsFlyer::onConversionDataSuccess(const std::string& data) { Line("onConversionDataSuccess", Converted(data)); }
void QovAppsFlyer::onConversionDataFail(const std::string& error) { Line("onConversionDataFail", error); }
void QovAppsFlyer::onAppOpenAttribution(const std::string& data) { Line("onAppOpenAttribution", Converted(data)); }
void QovAppsFlyer::onAppOpenAttributionFailure(const std::string& error) { Line("onAppOpenAttributionFailure", error); }

// The interstitial show token belongs to interstitial_show_success and the video one to
// rewardvideo_finished, not to the opened events that OnAdEventCallback reports.
std::string AdjustEventKey::ForEvent(Qov::AdBase::AdEvent event) {
  using E = Qov::AdBase::AdEvent;
  switch (event) {
    case E::banner_show: return banner_show;
    case E::banner_click: return banner_tap;
    case E::interstitial_show_success: return interstitial_show;
    case E::interstitial_click: return interstitial_tap;
    case E::rewardvideo_finished: return video_show;
    case E::rewardvideo_click: return video_tap;
    default: return {};
  }
}
