#pragma once
// The base of every ad provider the facade drives: priorities and unit ids from the ad
// configuration, loaded flags, retry counters and the rules for when a request may go out. A
// concrete provider overrides the virtual operations that talk to its service.
//
//   auto maxm = std::make_shared<Qov::AdMaxM>();
//   maxm->Init(canvas, sink);   // priorities and ids read, then the service started
//   maxm->RequestVideo();       // only with rewarded videos on and a video priority above 0
//
// Providers are owned through shared pointers, so an event that arrives after its provider has
// gone finds nothing instead of a dangling object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace Qov {

enum class AdBannerPosition : int32_t { Top = 0, Bottom = 1, Custom = 2 };

class SelfAdCampaign;

class AdBase : public std::enable_shared_from_this<AdBase> {
  ENGINE_STATIC_TYPE_NAME("Qov.AdBase")

  static constexpr std::string_view TAG = "[Qov.AdBase]";

  enum class AdEvent : int32_t {
    banner_request = 0,
    banner_loaded = 1,
    banner_failed = 2,
    banner_click = 3,
    banner_show = 4,
    interstitial_request = 5,
    interstitial_loaded = 6,
    interstitial_failed = 7,
    interstitial_opened = 8,
    interstitial_click = 9,
    interstitial_closed = 10,
    interstitial_show_success = 11,
    interstitial_show_failed = 12,
    rewardvideo_request = 13,
    rewardvideo_loaded = 14,
    rewardvideo_failed = 15,
    rewardvideo_click = 16,
    rewardvideo_opened = 17,
    rewardvideo_finished = 18,
    rewardvideo_show_failed = 19,
    rewardvideo_closed = 20,
    rvinterstitial_request = 21,
    rvinterstitial_loaded = 22,
    rvinterstitial_failed = 23,
    rvinterstitial_click = 24,
    rvinterstitial_opened = 25,
    rvinterstitial_show_failed = 26,
    rvinterstitial_finished = 27,
    rvinterstitial_closed = 28,
    rectangle_request = 29,
    rectangle_loaded = 30,
    rectangle_failed = 31,
    mediation_inited = 32,
    banner_is_show = 33,
  };

  // The facade's event sink; may be called from any thread.
  using EventSink = std::function<void(AdBase* provider, AdEvent event)>;

  AdBase() = default;
  virtual ~AdBase() = default;
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;

  EventSink eventCallback;
  AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
  int priorityBanner = 0;
  int priorityInterstitial = 0;
  int priorityVideo = 0;
  int priorityRectangle = 0;
  int priorityRVInti = 0;
  engine::Ref<engine::SceneObject> goParent;
  std::string appKey;
  std::string idBanner;
  std::string idInterstitail;
  std::string idRVInti;
  std::string idVideo;
  std::string idRectangle;
  bool bannerLoaded = false;
  bool rectangleLoaded = false;
  bool interstitialLoaded = false;
  bool rvintiLoaded = false;
  int bannerPosX = 0;
  int bannerPosY = 0;
  int retryInterval = 10;
  int retryTimes = 5;
  int bannerRetry = 0;
  int interstitialRetry = 0;
  int rewardVideoRetry = 0;
  int rectangleRetry = 0;
  int rvintiRetry = 0;
  int64_t bannerStamp = 0;
  int64_t interstitialStamp = 0;
  int64_t rewardedVideoStamp = 0;
  int64_t retangleStamp = 0;
  int64_t rvintiStamp = 0;
  int bannerSize = 50;
  bool debugLog = true;

  // The provider's name ("maxm", "own"); every configuration key of the provider starts with it.
  virtual std::string ToString() const { return "adbase"; }
  virtual void ChangeParent(engine::SceneObject* parent) { goParent = parent; }
  // SetDefaultValue, SetActive(true), GetAdIds, then OnInit.
  virtual void Init(engine::SceneObject* canvas, EventSink sink);
  virtual void OnInit() {}
  virtual void OnRequestBanner() {}
  virtual void OnRequestInterstitial() {}
  virtual void OnRequestVideo() {}
  virtual void OnRequestRVInti() {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowInterstitial() {}
  virtual void ShowRewardedVideo() {}
  virtual void ShowRewardedInterstitial() {}
  virtual bool IsBannerLoaded() const { return false; }
  virtual bool IsInterstitalLoaded() const { return false; }
  virtual bool IsVideoLoaded() const { return false; }
  virtual bool IsRVInterstitalLoaded() const { return false; }
  virtual void OnPause(bool /*paused*/) {}
  virtual void SetMute() {}
  virtual void SetBannerPosition(AdBannerPosition position) { bannerPosition = position; }
  virtual bool IsRectangleLoaded() const { return false; }
  // A provider that is itself a mediation service: created only on the mediation path, and its
  // mediation_inited event starts the requests.
  virtual bool IsMediationClass() const { return false; }

  void SetDefaultValue(engine::SceneObject* canvas, EventSink sink);
  void SetActive(bool active);
  void GetPriority();
  void GetAdIds();

  // Each does nothing unless its kind is switched on and this provider's priority for it is above 0.
  void RequestBanner();
  void RequestInterstitial();
  void RequestVideo();
  void RequestRVInti();

  void SafeCallback(AdEvent event);
  void DebugLog(std::string_view text) const;

  int GetRetryInterval() const { return retryInterval; }
  bool CanRetryReq(int count) const { return count < retryTimes; }
  bool CanRetryIntiReq() const { return interstitialRetry < retryTimes; }
  bool CanRetryVideoReq() const { return rewardVideoRetry < retryTimes; }

  // The error text is not used.
  void OnBannerLoadFailed(std::string_view error);
  void OnIntiLoadFailed(std::string_view error);
  void OnRewardVideoFailed(std::string_view error);
};

// The base of the own cross-promotion provider: it can also show one given campaign.
class AdSelfBase : public AdBase {
  ENGINE_STATIC_TYPE_NAME("Qov.AdSelfBase")

  using AdBase::ShowInterstitial;
  virtual void ShowInterstitial(const std::shared_ptr<SelfAdCampaign>& /*campaign*/, const std::string& /*tracking*/) {}
};

// The code's name ("rewardvideo_opened"); the number itself for a code outside the list.
std::string AdEventName(AdBase::AdEvent event);

// A secret for log lines: never the text itself, only whether it is set and how long it is.
std::string MaskedSecret(std::string_view secret);

}  // namespace Qov
