/*
 * Takes an ad provider from configuration to requests. Init stores the event sink, reads
 * priorities and unit ids from the option groups, then lets the subclass start its service. A
 * request passes only if the configuration allows its kind and the provider's priority is above 0;
 * it is then reported to the sink and handed to the subclass's hook. Failures return through the
 * failure methods, which report them and raise the retry counters that the CanRetry checks read.
 */
#include "services/ads/AdBase.h"

#include <utility>

#include "framework/core/QovLog.h"
#include "services/ads/AdConfig.h"

namespace Qov {
namespace {

std::string BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

// OnInit comes last so that a subclass starts its service with the sink, priorities and ids
// already in place.
void AdBase::Init(engine::SceneObject* canvas, EventSink sink) {
  SetDefaultValue(canvas, std::move(sink));
  SetActive(true);
  GetAdIds();
  OnInit();
}

void AdBase::SetDefaultValue(engine::SceneObject* canvas, EventSink sink) {
  AdConfig* config = AdConfig::Instance();
  // Without a configuration both retry values become 0, replacing the header's 10 and 5, so the
  // CanRetry checks refuse from the start.
  retryInterval = config ? config->retry_interval : 0;
  retryTimes = config ? config->retry_times : 0;
  eventCallback = std::move(sink);
  goParent = canvas;
  bannerRetry = 0;
  interstitialRetry = 0;
  rewardVideoRetry = 0;
  rvintiRetry = 0;
  bannerLoaded = false;
  interstitialLoaded = false;
  rvintiLoaded = false;
}

void AdBase::SetActive(bool active) {
  DebugLog("SetActive " + BoolText(active));
  if (active) {
    GetPriority();
  } else {
    // Zero priorities make the request methods return early, which is how a provider is switched
    // off.
    priorityBanner = priorityInterstitial = priorityVideo = priorityRectangle = priorityRVInti = 0;
  }
  DebugLog("Priority priorityBanner:" + std::to_string(priorityBanner) +
           ", priorityInterstitial:" + std::to_string(priorityInterstitial) +
           ", priorityVideo:" + std::to_string(priorityVideo) + ", priorityRectangle:" +
           std::to_string(priorityRectangle) + ", priorityRVInti:" + std::to_string(priorityRVInti));
}

// Keys are the provider's name plus a suffix: for "maxm", the entry "maxm_v=3" in video_opts gives
// priorityVideo 3. A missing key keeps the present value, which is 0 after SetActive(false).
void AdBase::GetPriority() {
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  const std::string name = ToString();
  priorityBanner = AdConfig::GetOptAsInt(config->GetOpts("banner_opts"), name + "_b", priorityBanner);
  priorityInterstitial = AdConfig::GetOptAsInt(config->GetOpts("full_opts"), name + "_f", priorityInterstitial);
  priorityVideo = AdConfig::GetOptAsInt(config->GetOpts("video_opts"), name + "_v", priorityVideo);
  priorityRectangle = AdConfig::GetOptAsInt(config->GetOpts("rect_opts"), name + "_r", priorityRectangle);
  priorityRVInti = AdConfig::GetOptAsInt(config->GetOpts("rfull_opts"), name + "_rf", priorityRVInti);
}

void AdBase::GetAdIds() {
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  const std::string name = ToString();
  const OptGroup ids = config->GetOpts(name + "_ids");
  if (ids.empty()) {
    DebugLog("GetAdIds get ad ids failed.");
    return;
  }
  idBanner = AdConfig::GetOptAsString(ids, name + "_b", idBanner);
  idInterstitail = AdConfig::GetOptAsString(ids, name + "_f", idInterstitail);
  idVideo = AdConfig::GetOptAsString(ids, name + "_v", idVideo);
  idRectangle = AdConfig::GetOptAsString(ids, name + "_r", idRectangle);
  idRVInti = AdConfig::GetOptAsString(ids, name + "_rf", idRVInti);
  appKey = AdConfig::GetOptAsString(ids, "app_key", "");
  // The app key is a secret: the line says only whether it is set.
  QovLog::Info("AdIds idBanner:" + idBanner + ",idInterstitail:" + idInterstitail + ",idVideo:" + idVideo +
               ",idRectangle:" + idRectangle + ",idRVInti:" + idRVInti + ",appKey:" + MaskedSecret(appKey));
}

void AdBase::RequestBanner() {
  AdConfig* config = AdConfig::Instance();
  if (!config || !config->showBanner || priorityBanner <= 0) return;
  // Reported before the hook runs, so the sink sees the request ahead of its result even if the
  // provider answers at once.
  SafeCallback(AdEvent::banner_request);
  OnRequestBanner();
}

void AdBase::RequestInterstitial() {
  AdConfig* config = AdConfig::Instance();
  if (!config || !config->showInterstitial || priorityInterstitial <= 0) return;
  SafeCallback(AdEvent::interstitial_request);
  OnRequestInterstitial();
}

void AdBase::RequestVideo() {
  AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRewardedVideo || priorityVideo <= 0) return;
  SafeCallback(AdEvent::rewardvideo_request);
  OnRequestVideo();
}

void AdBase::RequestRVInti() {
  AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRVInti || priorityRVInti <= 0) return;
  SafeCallback(AdEvent::rvinterstitial_request);
  OnRequestRVInti();
}

void AdBase::SafeCallback(AdEvent event) {
  // Calling an empty std::function throws, so events raised before a sink is set are dropped here.
  if (eventCallback) eventCallback(this, event);
}

void AdBase::DebugLog(std::string_view text) const {
  if (debugLog) QovLog::Debug(TAG, ToString() + " " + std::string(text));
}

void AdBase::OnBannerLoadFailed(std::string_view /*error*/) {
  bannerLoaded = false;
  SafeCallback(AdEvent::banner_failed);
  // Raised after the sink has run, so the sink sees only earlier failures. With retryTimes 5, the
  // fifth failure is reported at count 4 and may be retried; the sixth is reported at 5 and may
  // not.
  ++bannerRetry;
}

void AdBase::OnIntiLoadFailed(std::string_view /*error*/) {
  interstitialLoaded = false;
  SafeCallback(AdEvent::interstitial_failed);
  ++interstitialRetry;
}

void AdBase::OnRewardVideoFailed(std::string_view /*error*/) {
  // No flag is cleared because the base keeps none for rewarded videos; IsVideoLoaded is left to
  // the provider.
  SafeCallback(AdEvent::rewardvideo_failed);
  ++rewardVideoRetry;
}

}  // namespace Qov
