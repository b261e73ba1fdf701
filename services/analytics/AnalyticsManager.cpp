/*
 * Passes game, level and ad events on to a list of analytics providers. Init starts the providers,
 * replays the stored custom dimensions to them, and only then listens for the ad messages, which
 * OnAdEvent and OnAdError turn into analytics events. Game events can go to every provider or to
 * one chosen by mode, while level and ad events go to all. Custom dimensions are also kept in the
 * player preferences, so the next run can restore them.
 */
#include "services/analytics/AnalyticsManager.h"

#include <cmath>
#include <optional>

#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "framework/core/AnalyticsEvents.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "framework/core/Utils.h"
#include "services/analytics/AnalyticsText.h"
#include "services/analytics/EventDefine.h"

namespace Qov {
namespace {

// Holds views on the EventDefine names, so the mapping copies no text; OnAdEvent makes the strings
// the providers need.
struct AdForm {
  std::string_view form;
  std::string_view action;
};

// The ad events that analytics counts; the others (closes, show results, rewarded
// interstitials, rectangles, mediation start) have no form.
std::optional<AdForm> FormOf(AdBase::AdEvent event) {
  using E = AdBase::AdEvent;
  using D = EventDefine;
  switch (event) {
    case E::banner_request: return AdForm{D::ADBanner, D::AdActionRequest};
    case E::banner_loaded: return AdForm{D::ADBanner, D::AdActionLoaded};
    case E::banner_failed: return AdForm{D::ADBanner, D::AdActionFail};
    case E::banner_click: return AdForm{D::ADBanner, D::AdActionClick};
    case E::banner_show: return AdForm{D::ADBanner, D::AdActionOpen};
    case E::interstitial_request: return AdForm{D::ADInterstitial, D::AdActionRequest};
    case E::interstitial_loaded: return AdForm{D::ADInterstitial, D::AdActionLoaded};
    case E::interstitial_failed: return AdForm{D::ADInterstitial, D::AdActionFail};
    case E::interstitial_opened: return AdForm{D::ADInterstitial, D::AdActionOpen};
    case E::interstitial_click: return AdForm{D::ADInterstitial, D::AdActionClick};
    case E::rewardvideo_request: return AdForm{D::ADRewardVideo, D::AdActionRequest};
    case E::rewardvideo_loaded: return AdForm{D::ADRewardVideo, D::AdActionLoaded};
    case E::rewardvideo_failed: return AdForm{D::ADRewardVideo, D::AdActionFail};
    case E::rewardvideo_click: return AdForm{D::ADRewardVideo, D::AdActionClick};
    case E::rewardvideo_opened: return AdForm{D::ADRewardVideo, D::AdActionOpen};
    case E::rewardvideo_finished: return AdForm{D::ADRewardVideo, D::AdActionFinished};
    // An empty result makes OnAdEvent drop the event before any provider sees it, so a new event
    // code stays uncounted until it gets a case here.
    default: return std::nullopt;
  }
}

void Debug(std::string_view text) { QovLog::Debug(AnalyticsManager::Tag, text); }

}  // namespace

void AnalyticsManager::Awake() {
  // Framework code below the services sends its few events through this hook.
  AnalyticsEvents::SetSender([](const std::string& eventName, float value) {
    // The manager is looked up on each call rather than captured, so an event sent while there is
    // none is dropped instead of reaching a dead object.
    if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->OnEvent(eventName, value);
  });
}

void AnalyticsManager::OnDestroy() {
  // The hook is removed before the base class clears up, so framework code cannot send through it
  // during or after that.
  AnalyticsEvents::SetSender(nullptr);
  Singleton<AnalyticsManager>::OnDestroy();
}

void AnalyticsManager::Init() {
  // A second call would start the providers again and register the listeners twice.
  if (isReady_) return;
  for (const auto& provider : analyticsList)
    if (provider) provider->Init();

  std::optional<GaCustomDimension> stored = QovPlayerPrefs::LoadFromJson<GaCustomDimension>(PrefsKey_CustomDimension);
  // With nothing stored, as on a first run, the dimensions start out empty.
  customDimension = stored.value_or(GaCustomDimension{});
  // The providers get every stored value again; the one stored last is the one in force.
  const GaCustomDimension loaded = customDimension;
  // False for save sends the values to the providers only; customDimension already holds them, and
  // nothing needs writing back.
  if (loaded.customDimension01)
    for (const std::string& v : *loaded.customDimension01) SetCustomDimension01(v, false);
  if (loaded.customDimension02)
    for (const std::string& v : *loaded.customDimension02) SetCustomDimension02(v, false);
  if (loaded.customDimension03)
    for (const std::string& v : *loaded.customDimension03) SetCustomDimension03(v, false);

  // Registered after the providers have started, so an ad event cannot reach them through this
  // manager before their Init.
  engine::Messenger::AddListenerFor<AdBase*, AdBase::AdEvent>(
      this, AdSdkMessages::MESSAGE_ADSDK_EVENT,
      [this](AdBase* provider, AdBase::AdEvent event) { OnAdEvent(provider, event); });
  engine::Messenger::AddListenerFor<AdSdkError>(this, AdSdkMessages::MESSAGE_ADSDK_ERROR_EVENT,
                                                [this](AdSdkError error) { OnAdError(error); });
  // Set before the broadcast, so a listener that calls Init again returns at once and one that
  // checks readiness finds it true.
  isReady_ = true;
  engine::Messenger::Broadcast(MESSAGE_ANALYTICS_INIT);
}

void AnalyticsManager::Init(ProviderList items) {
  // The provider list can be replaced this way only before initialisation; later calls leave the
  // running list untouched.
  if (isReady_) return;
  analyticsList = std::move(items);
  Init();
}

// Undefine stands for all providers; any other mode gives the first provider that reports it. With
// no match the list is empty and the event goes nowhere, without an error. The result is a copy,
// so the caller's loop is not disturbed if analyticsList changes during a provider's call.
AnalyticsManager::ProviderList AnalyticsManager::Choose(Mode mode) const {
  if (mode == Mode::Undefine) return analyticsList;
  for (const auto& provider : analyticsList)
    if (provider && provider->GetMode() == mode) return {provider};
  return {};
}

void AnalyticsManager::OnEvent(std::string_view eventName, Mode mode) {
  Debug("OnEvent eventName : " + std::string(eventName));
  const std::string name(eventName);
  for (const auto& provider : Choose(mode))
    if (provider) provider->OnEvent(name);
}

void AnalyticsManager::OnEvent(std::string_view eventName, float value, Mode mode) {
  Debug("OnEvent eventName : " + std::string(eventName) + " ,value : " + FloatText(value));
  const std::string name(eventName);
  for (const auto& provider : Choose(mode))
    if (provider) provider->OnEvent(name, value);
}

void AnalyticsManager::OnEvent(std::string_view eventName, std::string_view value, Mode mode) {
  EventParams values;
  // The event name doubles as the parameter key: event "Shop" with value "open" is sent as Shop
  // with the single parameter Shop=open.
  values.emplace(std::string(eventName), std::string(value));
  OnEvent(eventName, values, mode);
}

void AnalyticsManager::OnEvent(std::string_view eventName, const EventParams& values, Mode mode) {
  // An event with an empty parameter set is dropped, not sent as a plain event; callers with no
  // parameters need the overload without values.
  if (values.empty()) {
    Debug("OnEvent values is empty, eventName: " + std::string(eventName));
    return;
  }
  Debug("OnEvent eventName : " + std::string(eventName));
  const std::string name(eventName);
  for (const auto& provider : Choose(mode))
    if (provider) provider->OnEvent(name, values);
}

// The missing second level reaches the providers as an empty string.
void AnalyticsManager::StartLevel(std::string_view level01) { StartLevel(level01, {}); }

void AnalyticsManager::StartLevel(std::string_view level01, std::string_view level02) {
  const std::string l1(level01), l2(level02);
  Debug("StartLevel level01: " + l1 + " ,level02: " + l2);
  for (const auto& provider : Choose(Mode::Undefine))
    if (provider) provider->StartLevel(l1, l2);
}

void AnalyticsManager::FailLevel(std::string_view level01) { FailLevel(level01, {}); }

void AnalyticsManager::FailLevel(std::string_view level01, std::string_view level02) {
  const std::string l1(level01), l2(level02);
  Debug("FailLevel level01: " + l1 + " ,level02: " + l2);
  for (const auto& provider : Choose(Mode::Undefine))
    if (provider) provider->FailLevel(l1, l2);
}

// Every FinishLevel form ends in the one with a score, with 0 where none is given, so a provider
// must override its three-argument version to hear from this manager.
void AnalyticsManager::FinishLevel(std::string_view level01) { FinishLevel(level01, {}, 0); }

void AnalyticsManager::FinishLevel(std::string_view level01, std::string_view level02) {
  FinishLevel(level01, level02, 0);
}

void AnalyticsManager::FinishLevel(std::string_view level01, int32_t score) { FinishLevel(level01, {}, score); }

void AnalyticsManager::FinishLevel(std::string_view level01, std::string_view level02, int32_t score) {
  const std::string l1(level01), l2(level02);
  Debug("FinishLevel level01: " + l1 + " ,level02: " + l2 + ",score: " + std::to_string(score));
  for (const auto& provider : Choose(Mode::Undefine))
    if (provider) provider->FinishLevel(l1, l2, score);
}

void AnalyticsManager::OnAdEvent(AdBase* provider, AdBase::AdEvent event) {
  Debug("OnAdEvent : " + AdEventName(event));
  std::optional<AdForm> form = FormOf(event);
  if (!form) return;
  // A null provider does not stop the event; it is counted with an empty ad type.
  const std::string adType = provider ? provider->ToString() : std::string();
  const std::string adForm(form->form), adAction(form->action);
  Debug("OnAdEvent adForm: " + adForm + ",adAction:" + adAction + ",adType:" + adType);
  for (const auto& item : analyticsList)
    if (item) item->OnAdEvent(adForm, adAction, adType);
}

// An error without an event key is dropped silently.
void AnalyticsManager::OnAdError(AdSdkError error) {
  // The mode form: an error event carries no value.
  if (std::optional<std::string> name = EventDefine::SdkErrorEventKey(error)) OnEvent(*name, Mode::Undefine);
}

// Sends the package name with its dots removed: "com.sample.puzzle" becomes "comsamplepuzzle". Two
// names that differ only in their dots therefore look the same to the providers.
void AnalyticsManager::OnAdRecommendEvent(std::string_view eventName, std::string_view packageName) {
  std::string value;
  value.reserve(packageName.size());
  for (char c : packageName)
    if (c != '.') value.push_back(c);
  const std::string name(eventName);
  for (const auto& provider : analyticsList)
    if (provider) provider->OnRecommendEvent(name, value);
}

void AnalyticsManager::SetCustomDimension01(std::string_view tag, bool save) { SetCustomDimension(1, tag, save); }
void AnalyticsManager::SetCustomDimension02(std::string_view tag, bool save) { SetCustomDimension(2, tag, save); }
void AnalyticsManager::SetCustomDimension03(std::string_view tag, bool save) { SetCustomDimension(3, tag, save); }

// Shared body of the three public setters, which pass 1, 2 or 3; any other index would be treated
// as 3. Providers receive the value every time, even when it is the one already stored.
void AnalyticsManager::SetCustomDimension(int index, std::string_view tag, bool save) {
  const std::string value(tag);
  Debug("SetCustomDimension0" + std::to_string(index) + " tag: " + value);
  for (const auto& provider : analyticsList) {
    if (!provider) continue;
    if (index == 1) provider->SetCustomDimension01(value);
    else if (index == 2) provider->SetCustomDimension02(value);
    else provider->SetCustomDimension03(value);
  }
  // The replay in Init leaves here, so it neither changes the stored dimensions nor marks them for
  // saving.
  if (!save) return;
  // Tells OnApplicationPause to write the dimensions again, even if this value turns out to be
  // unchanged.
  saveCustomDimension = true;
  const bool changed = index == 1   ? customDimension.SetCustomDimension01(value)
                       : index == 2 ? customDimension.SetCustomDimension02(value)
                                    : customDimension.SetCustomDimension03(value);
  // Written as soon as it changes, so a run killed in the foreground keeps it.
  if (changed) SaveCustomDimension();
}

void AnalyticsManager::SaveCustomDimension() {
  QovPlayerPrefs::SaveJsonData(PrefsKey_CustomDimension, customDimension);
  QovPlayerPrefs::Save();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (paused) {
    for (const auto& provider : analyticsList)
      if (provider) provider->OnPause();
    // Only a run that set a dimension with save on writes here; otherwise the stored data is left
    // as it was.
    if (saveCustomDimension) SaveCustomDimension();
  } else {
    for (const auto& provider : analyticsList)
      if (provider) provider->OnResume();
  }
}

void AnalyticsManager::LogIsTablet() {
  // The stored flag outlives the run, so the device kind is reported once and later launches stop
  // here.
  if (QovPlayerPrefs::GetBool(PrefsKey_IsTablet)) return;
  OnEvent(Utils::IsTabletDevice() ? "Tablet" : "Phone");
  // Set after the event is sent, so a run that ends between the two reports again rather than
  // never.
  QovPlayerPrefs::SaveBool(PrefsKey_IsTablet, true);
}

// Meant to be called repeatedly: each threshold clears its own flag when it fires, so its event is
// not sent again on the next call.
void AnalyticsManager::LogGameTimeSpan() {
  // Returning before any flag is touched keeps a threshold passed before initialisation; its event
  // goes out on the first call after it.
  if (!isReady_) return;
  const auto seconds = static_cast<int64_t>(std::floor(engine::Time::time()));
  // The three checks are independent, so a late first call can send several events at once,
  // shortest time first.
  if (logGameTimeMore20m && seconds >= GameTimeMore20m) {
    OnEvent("GameTimeMore20Min");
    logGameTimeMore20m = false;
  }
  if (logGameTimeMore30m && seconds >= GameTimeMore30m) {
    OnEvent("GameTimeMore30Min");
    logGameTimeMore30m = false;
  }
  if (logGameTimeMore40m && seconds >= GameTimeMore40m) {
    OnEvent("GameTimeMore40Min");
    logGameTimeMore40m = false;
  }
}

std::string AnalyticsManager::DictionaryToStr(const EventParams& values) {
  std::string text;
  // Each pair ends in a comma, the last one included: a=1 and b=2 give "a=1,b=2,". Nothing is
  // escaped, so text containing "=" or "," cannot be split back reliably, and an empty set gives
  // an empty string.
  for (const auto& [key, value] : values) text += key + "=" + value + ",";
  return text;
}

}  // namespace Qov
