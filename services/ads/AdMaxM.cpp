/*
 * Turns the mediation SDK's callbacks into provider events and the facade's requests into SDK
 * calls. OnInit subscribes to the SDK's start and launches it; OnSdkInitialized then attaches the
 * ad listeners. Listeners go through OnMain and hold the provider only weakly, so getReward and
 * the retry counters change on the main thread. Each full-screen kind runs in a loop of request,
 * ready, show and close, with a new request after the close and failed loads retried after an
 * interval. The bidding partner at the end only reads its options from the configuration.
 */
#include "services/ads/AdMaxM.h"

#include <utility>

#include "engine/core/Messenger.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdSdk.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/standins/MaxSdk.h"

namespace Qov {
namespace {

using standins::MaxAdInfo;
using standins::MaxAdListeners;
using standins::MaxErrorInfo;
using standins::MaxSdk;

// Runs fn with the provider on the main thread, in the facade's next frame; nothing once the
// provider is gone.
template <class Fn>
void OnMain(const std::weak_ptr<AdBase>& weak, Fn fn) {
  AdSdk::ExecuteInUpdate([weak, fn = std::move(fn)]() mutable {
    // The cast relies on each weak pointer passed here coming from an AdMaxM's own weak_from_this.
    // The locked pointer is held while fn runs, so the provider cannot be destroyed halfway
    // through.
    if (std::shared_ptr<AdBase> alive = weak.lock()) fn(static_cast<AdMaxM&>(*alive));
  });
}

// A callback that only writes its line and raises its event.
MaxAdListeners::AdFn Plain(const std::weak_ptr<AdBase>& weak, const char* line, AdBase::AdEvent event) {
  // The line is kept as a bare pointer until a later frame, so callers must pass a string literal
  // or other text that outlives the listener.
  return [weak, line, event](const std::string&, const MaxAdInfo&) {
    OnMain(weak, [line, event](AdMaxM& m) {
      m.DebugLog(line);
      m.SafeCallback(event);
    });
  };
}

MaxAdListeners::AdFn Revenue(const std::weak_ptr<AdBase>& weak, const char* line) {
  return [weak, line](const std::string& adUnitId, const MaxAdInfo& info) {
    // The unit id and the info are copied into the queued action, because the references belong to
    // the SDK's call and may be gone by the next frame.
    OnMain(weak, [line, adUnitId, info](AdMaxM& m) {
      m.DebugLog(line);
      engine::Messenger::Broadcast(AdMaxM::Msg_AdAdMax_OnPaidEvent, adUnitId, info);
    });
  };
}

// For callbacks the facade is not told about: they leave a log line and raise no event.
MaxAdListeners::AdFn LineOnly(const std::weak_ptr<AdBase>& weak, const char* line) {
  return [weak, line](const std::string&, const MaxAdInfo&) { OnMain(weak, [line](AdMaxM& m) { m.DebugLog(line); }); };
}

}  // namespace

void AdMaxM::OnInit() {
  // The provider must already be owned by a shared_ptr; otherwise this pointer is empty and each
  // later callback is dropped without a word.
  std::weak_ptr<AdBase> weak = weak_from_this();
  // Subscribed before InitializeSdk, so the report of the start cannot be missed. The two values
  // are taken out of config here because the reference is not kept for the next frame.
  MaxSdk::SubscribeSdkInitialized([weak](const standins::MaxSdkConfiguration& config) {
    const bool applies = config.ConsentDialogState == standins::MaxConsentDialogState::Applies;
    const std::string name = standins::ConsentDialogStateName(config.ConsentDialogState);
    OnMain(weak, [applies, name](AdMaxM& m) { m.OnSdkInitialized(applies, name); });
  });
  // The SDK key is a secret: the line never holds it.
  DebugLog("MAX SDK starting, sdk key " + MaskedSecret(appKey));
  // The key has to be set before the SDK is initialized.
  MaxSdk::SetSdkKey(appKey);
  MaxSdk::InitializeSdk();
}

void AdMaxM::OnSdkInitialized(bool consentApplies, const std::string& consentStateName) {
  DebugLog("MAX SDK start complete");
  // The listeners are attached before mediation_inited is raised, so requests made in answer to
  // that event already have someone to report to.
  SubscribeAdCallbacks();
  SafeCallback(AdEvent::mediation_inited);
  AdConfig* config = AdConfig::Instance();
  // Without a configuration the consent dialog counts as switched off.
  const bool showGDPR = config && config->BoolValue("max_gdpr", false);
  DebugLog(std::string("showGDPR:") + (showGDPR ? "True" : "False") +
           ",sdkConfiguration.ConsentDialogState:" + consentStateName);
  // Both sides must agree: the SDK says consent applies to this player and the configuration has
  // max_gdpr on. The analytics event is sent only when the dialog was asked for.
  if (consentApplies && showGDPR) {
    MaxSdk::ShowConsentDialog();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnEvent("Set_Max_GDPR");
  }
}

// Runs a request of the base class after a delay, using the facade's sequences as the timer. With
// 0 seconds it waits one frame, so the request never runs inside the SDK report that led to it.
// The weak pointer lets the provider go while the delay is pending, and without a facade nothing
// is scheduled.
void AdMaxM::RequestLater(float seconds, void (AdBase::*request)()) {
  std::weak_ptr<AdBase> weak = weak_from_this();
  if (AdSdk* sdk = AdSdk::Instance())
    sdk->DelayCallback(seconds, [weak, request] {
      if (std::shared_ptr<AdBase> alive = weak.lock()) ((*alive).*request)();
    });
}

// Continues the retry chain after a failed load. Once CanRetryIntiReq refuses, this method
// schedules nothing more; a successful load sets interstitialRetry back to 0.
void AdMaxM::RetryInterstitial() {
  if (CanRetryIntiReq()) RequestLater(static_cast<float>(GetRetryInterval()), &AdBase::RequestInterstitial);
}

// The rewarded counterpart of RetryInterstitial, with its own counter, rewardVideoRetry, so
// failures of one kind do not use up the retries of the other.
void AdMaxM::RetryVideo() {
  if (CanRetryVideoReq()) RequestLater(static_cast<float>(GetRetryInterval()), &AdBase::RequestVideo);
}

// Builds one listener set per ad kind and hands each over complete. It runs from OnSdkInitialized,
// after the SDK has started.
void AdMaxM::SubscribeAdCallbacks() {
  const std::weak_ptr<AdBase> weak = weak_from_this();

  MaxAdListeners inti;
  inti.OnAdLoadedEvent = [weak](const std::string&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("Inti-Ready");
      // A good load ends the run of failures, so the next failure starts counting afresh.
      m.interstitialRetry = 0;
      m.interstitialStamp = engine::WallClock::Now();
      m.SafeCallback(AdEvent::interstitial_loaded);
    });
  };
  inti.OnAdLoadFailedEvent = [weak](const std::string&, const MaxErrorInfo& error) {
    // Only the message text is copied out of the error, since the error object belongs to the
    // SDK's call.
    OnMain(weak, [message = error.message](AdMaxM& m) {
      m.DebugLog("Inti-LoadFailed");
      m.OnIntiLoadFailed(message);
      m.RetryInterstitial();
    });
  };
  inti.OnAdDisplayedEvent = Plain(weak, "Inti-Showed", AdEvent::interstitial_opened);
  inti.OnAdDisplayFailedEvent = [weak](const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("Inti-ShowFailed");
      // The failed ad is replaced in the next frame through RequestLater, not RetryInterstitial,
      // so neither the retry limit nor the retry interval applies here.
      m.RequestLater(0, &AdBase::RequestInterstitial);
      m.SafeCallback(AdEvent::interstitial_show_failed);
    });
  };
  inti.OnAdClickedEvent = Plain(weak, "Inti-Click", AdEvent::interstitial_click);
  inti.OnAdHiddenEvent = [weak](const std::string&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("Inti-Closed");
      // Closing an interstitial is what loads the next one, so an ad can be ready before it is
      // asked for.
      m.RequestLater(0, &AdBase::RequestInterstitial);
      m.SafeCallback(AdEvent::interstitial_closed);
    });
  };
  inti.OnAdRevenuePaidEvent = Revenue(weak, "Inti-RevenuePaidEvent");
  MaxSdk::SubscribeInterstitial(std::move(inti));

  MaxAdListeners video;
  video.OnAdLoadedEvent = [weak](const std::string&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("RewardedVideo-Ready");
      m.rewardVideoRetry = 0;
      m.rewardedVideoStamp = engine::WallClock::Now();
      m.SafeCallback(AdEvent::rewardvideo_loaded);
    });
  };
  video.OnAdLoadFailedEvent = [weak](const std::string&, const MaxErrorInfo& error) {
    OnMain(weak, [message = error.message](AdMaxM& m) {
      m.DebugLog("RewardedVideo-LoadFailed");
      m.OnRewardVideoFailed(message);
      m.RetryVideo();
    });
  };
  video.OnAdDisplayedEvent = [weak](const std::string&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("RewardedVideo-Showed");
      // Cleared as each video opens, so a reward left over from an earlier video cannot count for
      // this one.
      m.getReward = false;
      m.SafeCallback(AdEvent::rewardvideo_opened);
    });
  };
  video.OnAdDisplayFailedEvent = [weak](const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("RewardedVideo-ShowFailed");
      m.getReward = false;
      m.RequestLater(0, &AdBase::RequestVideo);
      m.SafeCallback(AdEvent::rewardvideo_show_failed);
    });
  };
  video.OnAdClickedEvent = Plain(weak, "RewardedVideo-Click", AdEvent::rewardvideo_click);
  video.OnAdReceivedRewardEvent = [weak](const std::string&, const standins::MaxReward&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("RewardedVideo-ReceivedReward");
      // Only remembered here. The finished event waits for the close, so the player is rewarded
      // once the video is off the screen.
      m.getReward = true;
    });
  };
  video.OnAdHiddenEvent = [weak](const std::string&, const MaxAdInfo&) {
    OnMain(weak, [weak](AdMaxM& m) {
      m.DebugLog("RewardedVideo-Hidden");
      // One frame later, so a reward reported together with the close is counted first.
      if (AdSdk* sdk = AdSdk::Instance())
        sdk->DelayCallback(0, [weak] {
          // The provider may have gone during the extra frame, so it is looked up again instead of
          // reusing m from the outer action.
          std::shared_ptr<AdBase> alive = weak.lock();
          if (!alive) return;
          auto& self = static_cast<AdMaxM&>(*alive);
          // The order matters to listeners: finished comes first if a reward was earned, then
          // closed. A video left early has getReward false and raises only closed. Clearing the
          // flag keeps a second close from paying twice.
          if (self.getReward) {
            self.SafeCallback(AdEvent::rewardvideo_finished);
            self.getReward = false;
          }
          self.DebugLog("RewardedVideo-Closed");
          self.SafeCallback(AdEvent::rewardvideo_closed);
          // No RequestLater is needed here, as a frame has already passed since the close was
          // handled.
          self.RequestVideo();
        });
    });
  };
  video.OnAdRevenuePaidEvent = Revenue(weak, "RewardedVideo-RevenuePaidEvent");
  MaxSdk::SubscribeRewarded(std::move(video));

  MaxAdListeners banner;
  banner.OnAdLoadedEvent = [weak](const std::string&, const MaxAdInfo&) {
    OnMain(weak, [](AdMaxM& m) {
      m.DebugLog("Banner-Ready");
      m.bannerRetry = 0;
      // This is the flag IsBannerLoaded returns. It tells that a banner exists, not that it is
      // visible.
      m.bannerLoaded = true;
      // The facade decides when it shows.
      MaxSdk::HideBanner(m.idBanner);
      m.SafeCallback(AdEvent::banner_loaded);
    });
  };
  banner.OnAdLoadFailedEvent = [weak](const std::string&, const MaxErrorInfo& error) {
    OnMain(weak, [message = error.message](AdMaxM& m) {
      m.DebugLog("Banner-LoadFailed");
      m.OnBannerLoadFailed(message);
    });
  };
  banner.OnAdExpandedEvent = LineOnly(weak, "Banner-Expanded");
  banner.OnAdCollapsedEvent = LineOnly(weak, "Banner-Collapsed");
  banner.OnAdClickedEvent = Plain(weak, "Banner-Click", AdEvent::banner_click);
  banner.OnAdRevenuePaidEvent = Revenue(weak, "Banner-RevenuePaidEvent");
  MaxSdk::SubscribeBanner(std::move(banner));
}

void AdMaxM::OnRequestInterstitial() {
  DebugLog("Inti-Request");
  // An empty id ends the request before the SDK is reached, so no load callback follows and no
  // retry is started.
  if (idInterstitail.empty()) {
    DebugLog("Inti-Request Error: id is empty!");
    return;
  }
  MaxSdk::LoadInterstitial(idInterstitail);
}

void AdMaxM::OnRequestVideo() {
  DebugLog("RewardVideo-Request");
  if (idVideo.empty()) {
    DebugLog("RewardVideo-Request Error: id is empty!");
    return;
  }
  MaxSdk::LoadRewardedAd(idVideo);
}

void AdMaxM::OnRequestBanner() {
  DebugLog("Banner-Request");
  if (idBanner.empty()) {
    DebugLog("Banner-Request Error: " + idBanner);
    return;
  }
  // Every position other than Top ends up at the bottom centre. The facade sets bannerPosition
  // before Init, so it is known by the time a banner is created.
  const auto position = bannerPosition == AdBannerPosition::Top ? standins::MaxBannerPosition::TopCenter
                                                                : standins::MaxBannerPosition::BottomCenter;
  MaxSdk::CreateBanner(idBanner, position);
  MaxSdk::SetBannerBackgroundColor(idBanner, 0, 0, 0, 0);
}

void AdMaxM::ShowBanner() { MaxSdk::ShowBanner(idBanner); }
void AdMaxM::HideBanner() { MaxSdk::HideBanner(idBanner); }

// The id is tested first, so the SDK is never asked about an empty one.
bool AdMaxM::IsInterstitalLoaded() const { return !idInterstitail.empty() && MaxSdk::IsInterstitialReady(idInterstitail); }
bool AdMaxM::IsVideoLoaded() const { return !idVideo.empty() && MaxSdk::IsRewardedAdReady(idVideo); }

void AdMaxM::ShowInterstitial() {
  if (IsInterstitalLoaded()) {
    MaxSdk::ShowInterstitial(idInterstitail);
    return;
  }
  // Nothing to show: the failure is reported so the after-close step, the banner and resume ads go on.
  DebugLog("Inti-ShowFailed");
  SafeCallback(AdEvent::interstitial_show_failed);
}

void AdMaxM::ShowRewardedVideo() {
  if (IsVideoLoaded()) {
    MaxSdk::ShowRewardedAd(idVideo);
    return;
  }
  // No show was started, so no SDK callback will come; the failure is raised from here instead.
  DebugLog("RewardedVideo-ShowFailed");
  SafeCallback(AdEvent::rewardvideo_show_failed);
}

// Takes no ad id: the switch is for the SDK as a whole, and this class offers no way to turn the
// sound back on.
void AdMaxM::SetMute() { MaxSdk::SetMuted(true); }

std::shared_ptr<AdAPSM> AdAPSM::Create() {
  auto aps = std::make_shared<AdAPSM>();
  aps->Init();
  return aps;
}

// Fills the fields from the "aps_id" option group. On other platforms, or without a configuration,
// it returns early and leaves the defaults: both switches off and the ids empty.
void AdAPSM::Init() {
  // Only the phone platforms have the bidding partner.
  const std::string platform = engine::Platform::PlatformName();
  if (platform != "Android" && platform != "IPhonePlayer") return;
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  const OptGroup opts = config->GetOpts("aps_id");
  // Only the value 1 switches an option on; a 2, for example, counts as off, as does a missing
  // entry.
  on = AdConfig::GetOptAsInt(opts, "on", 0) == 1;
  fvOn = AdConfig::GetOptAsInt(opts, "fv_on", 0) == 1;
  appKey = AdConfig::GetOptAsString(opts, "app_key", "");
  bannerId = AdConfig::GetOptAsString(opts, "aps_b", "");
  intiId = AdConfig::GetOptAsString(opts, "aps_f", "");
  intiVideoId = AdConfig::GetOptAsString(opts, "aps_fv", "");
  rewardVideoId = AdConfig::GetOptAsString(opts, "aps_v", "");
  auto b = [](bool v) { return v ? std::string("True") : std::string("False"); };
  // Its app key is a secret like the mediation key.
  QovLog::Debug(AdBase::TAG, "aps on:" + b(on) + ",appKey:" + MaskedSecret(appKey) + ",bannerId:" + bannerId +
                                 ",intiId:" + intiId + ",intiVideoId:" + intiVideoId + ",rewardVideoId:" + rewardVideoId +
                                 ",fv_on:" + b(fvOn));
}

}  // namespace Qov
