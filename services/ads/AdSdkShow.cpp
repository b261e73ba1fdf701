/*
 * Chooses which provider shows each kind of ad and whether it may be shown at all. A banner goes
 * to the loaded provider with the highest priority, while interstitials, rewarded videos and
 * rewarded interstitials are drawn at random, weighted by priority. Interstitials then run as a
 * sequence that can wait and put up an overlay first. Result callbacks are kept in members until
 * the matching ad event releases them. Returning from the background passes through ResumeAd,
 * which uses the same show methods.
 */
#include <algorithm>

#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "framework/core/AdUtils.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdSdk.h"

namespace Qov {
namespace {

constexpr float kBreakOverlaySeconds = 1.0f;
constexpr double kSecondsPerMinute = 60.0;

std::string BoolText(bool b) { return b ? "True" : "False"; }

AdConfig& Config() { return *AdConfig::Instance(); }

// Each eligible provider gets the running total of the priorities as its key; a draw below the
// total picks the first whose key is greater.
template <class Eligible, class Priority, class Line>
AdSdk::ProviderPtr WeightedPick(const std::vector<std::pair<std::string, AdSdk::ProviderPtr>>& list,
                                Eligible eligible, Priority priority, Line line) {
  // Priorities 3, 0 and 2 give the keys 3, 3 and 5: draws 0 to 2 pick the first provider, 3 and 4
  // the third, and the second is never picked because the first already has its key. With no
  // eligible provider the list stays empty and the result is null.
  std::vector<std::pair<int, AdSdk::ProviderPtr>> keyed;
  int total = 0;
  for (const auto& [name, provider] : list) {
    const bool ok = eligible(name, *provider);
    if (ok) {
      total += priority(*provider);
      keyed.emplace_back(total, provider);
    }
    // Called for ineligible providers too, with the total unchanged, so the log shows why a
    // provider was left out.
    line(name, *provider, total);
  }
  const int r = AdUtils::GetRandomInt(total);
  for (const auto& [key, provider] : keyed)
    if (key > r) return provider;
  return nullptr;
}

}  // namespace

// With adAfterRate set, banners, interstitials and rectangles are held back until the user has
// rated. The rewarded forms do not ask this.
bool AdSdk::RateFirstBlocks() const { return Config().adAfterRate && !AdNeighbours::IsRated(); }

bool AdSdk::BannerGateOpen() const {
  // With no callback set, permission counts as given. The callback is asked even when the
  // configuration keeps the gate shut.
  const bool permitted = checkShowBannerCallback ? checkShowBannerCallback() : true;
  Debug("CanShowBanner : " + BoolText(permitted));
  return Config().showBanner && !RateFirstBlocks() && !IsRemoveAd() && permitted;
}

bool AdSdk::InterstitialGateOpen() const { return Config().showInterstitial && !RateFirstBlocks() && !IsRemoveAd(); }

void AdSdk::ShowBanner() {
  if (!BannerGateOpen()) return;
  ProviderPtr best;
  for (const auto& [name, provider] : adList) {
    const bool loaded = provider->IsBannerLoaded();
    Debug(" ad = " + name + ", IsBannerLoaded = " + BoolText(loaded) + ", priority = " +
          std::to_string(provider->priorityBanner));
    if (!loaded) continue;
    // The comparison is strict, so on a tie the earlier entry of adList wins: priorities 2, 5, 5
    // choose the second.
    if (!best || provider->priorityBanner > best->priorityBanner) best = provider;
  }
  if (!best) return;
  // Only a change of provider hides the old banner. When the best one is already current it is
  // just shown again, which refreshes it without a gap.
  if (currentBanner && currentBanner->ToString() != best->ToString()) {
    Debug("Hide Current banner : " + currentBanner->ToString());
    HideCurrentBanner();
  }
  Debug("Refresh banner!");
  currentBanner = best;
  best->ShowBanner();
  isShowBanner = true;
  // Reports the load state after the show call, while HideCurrentBanner reports false through the
  // same callback.
  if (bannerStateCallback) bannerStateCallback(best->IsBannerLoaded());
  AdSdkMessages::BroadcastAdEvent(best.get(), AdBase::AdEvent::banner_show);
}

// Leaves isShowBanner alone, so ShowBanner can use it to change providers without cancelling the
// wish for a banner.
void AdSdk::HideCurrentBanner() {
  if (bannerStateCallback) bannerStateCallback(false);
  if (currentBanner) currentBanner->HideBanner();
  currentBanner = nullptr;
}

void AdSdk::HideBanner() {
  // Without this reset, AutoShowBanner would bring the banner back after the next ad event, even
  // with isAutoShowBanner off.
  isShowBanner = false;
  HideCurrentBanner();
}

bool AdSdk::IsVideoReady() const {
  if (!Config().showRewardedVideo) return false;
  return std::any_of(adList.begin(), adList.end(), [](const auto& p) { return p.second->IsVideoLoaded(); });
}

// Counts loaded videos whatever showRewardedVideo says, so the count can be above zero while
// IsVideoReady returns false.
int AdSdk::GetVideoReadyCount() const {
  return static_cast<int>(
      std::count_if(adList.begin(), adList.end(), [](const auto& p) { return p.second->IsVideoLoaded(); }));
}

void AdSdk::ShowRewardedVideo(Callback<bool> callback) {
  if (!isInited || !Config().showRewardedVideo) return;
  ProviderPtr pick = WeightedPick(
      adList, [](const std::string&, const AdBase& p) { return p.IsVideoLoaded(); },
      [](const AdBase& p) { return p.priorityVideo; },
      [this](const std::string& name, const AdBase& p, int total) {
        Debug(" ad = " + name + ", IsVideoLoaded = " + BoolText(p.IsVideoLoaded()) + ", priority = " +
              std::to_string(p.priorityVideo) + ", total = " + std::to_string(total));
      });
  if (!pick) {
    // The no-fill error is sent only once ads have been requested; before that an empty result is
    // expected.
    if (isRequestAd) AdSdkMessages::BroadcastAdError(AdSdkError::rewardvideo_show_nofill);
    return;
  }
  if (rewardedVideoCallback) {
    // A video whose result is still owed stays the one that pays; this request is refused, as a
    // device refuses a second full-screen ad, and hears so on the next frame.
    Debug("ShowRewardedVideo refused: a rewarded video is still on screen");
    if (callback) DelayCallback(0, [callback] { callback(false); });
    return;
  }
  // The callback and the full-screen count are in place before the provider is called, so an event
  // raised during the show finds both.
  rewardedVideoCallback = std::move(callback);
  FullScreenStarted();
  pick->ShowRewardedVideo();
}

void AdSdk::ShowRewardedVideo() { ShowRewardedVideo(Callback<bool>()); }

// True means a show was scheduled, not that the ad is visible, since DelayedInterstitial may still
// be waiting.
bool AdSdk::ShowInterstitial(const std::vector<std::string>* exclude, Callback<> afterClose) {
  interstitialCloseCallback = std::move(afterClose);
  if (!InterstitialGateOpen()) return false;
  ProviderPtr pick = WeightedPick(
      adList,
      [exclude](const std::string& name, const AdBase& p) {
        // A priority of zero or less takes a provider out of interstitials altogether, even with
        // an ad loaded.
        if (!p.IsInterstitalLoaded() || p.priorityInterstitial <= 0) return false;
        // Excluded names are compared with the adList keys, and a null list excludes nobody.
        return !exclude || std::find(exclude->begin(), exclude->end(), name) == exclude->end();
      },
      [](const AdBase& p) { return p.priorityInterstitial; },
      [this](const std::string& name, const AdBase& p, int total) {
        Debug("ad = " + name + ", IsInterstitalLoaded = " + BoolText(p.IsInterstitalLoaded()) +
              ", InterstitalPriority = " + std::to_string(p.priorityInterstitial) + ", total = " + std::to_string(total));
      });
  if (!pick) {
    if (isRequestAd) AdSdkMessages::BroadcastAdError(AdSdkError::interstitial_show_nofill);
    return false;
  }
  StartSequence(DelayedInterstitial(pick));
  return true;
}

// Runs the same gate and draw as a real show, but only asks whether anything came out. The chosen
// provider is discarded, so a later show may pick another.
bool AdSdk::IsInterstitialReady() {
  if (!InterstitialGateOpen()) return false;
  return WeightedPick(
             adList,
             [](const std::string&, const AdBase& p) { return p.IsInterstitalLoaded() && p.priorityInterstitial > 0; },
             [](const AdBase& p) { return p.priorityInterstitial; },
             [](const std::string&, const AdBase&, int) {}) != nullptr;
}

// Takes the provider by value so that the coroutine keeps its own copy across the waits, when the
// caller's variable is long gone.
engine::Sequence AdSdk::DelayedInterstitial(ProviderPtr provider) {
  const int delay = Config().show_delay;
  if (delay > 0) {
    // The delay is a random number of whole seconds below show_delay. With 5 it is 0 to 4, and a
    // draw of 0 still gives up one frame.
    const int wait = AdUtils::GetRandomInt(delay);
    if (wait > 0) co_await engine::WaitSeconds(static_cast<float>(wait));
    else co_await engine::WaitFrame();
  }
  const std::string name = provider->ToString();
  bool overlay = false;
  for (const std::string& brk : Config().adBreaks) {
    // A substring match: the entry "max" covers a provider named "maxm".
    if (name.find(brk) != std::string::npos) {
      overlay = true;
      break;
    }
  }
  if (overlay) {
    // The overlay object is made on first use and then reused. It is made inactive and shown
    // below, and it needs both the item callback and a canvas to hang on.
    if (!adBreakObj && adBreakItemCallback && canvasGo) {
      if (engine::SceneObject* made = adBreakItemCallback()) {
        made->transform().SetParent(&canvasGo->transform(), false);
        made->transform().SetLocalPosition({0, 0, 0});
        made->transform().SetLocalScale({1, 1, 1});
        made->transform().SetAsLastSibling();
        made->SetActive(false);
        adBreakObj = made;
      }
    }
    // From here on the flag means that there is an object to show and hide. If none could be made,
    // the waits below still happen and the ad follows.
    overlay = static_cast<bool>(adBreakObj);
    if (overlay) {
      adBreakObj->SetActive(true);
      adBreakObj->transform().SetAsLastSibling();
    }
    // One frame lets the overlay be drawn, and the pause then keeps it visible before the ad
    // covers it.
    co_await engine::WaitFrame();
    co_await engine::WaitSeconds(kBreakOverlaySeconds);
  }
  // Counted only now, after every wait, so resume ads are not blocked while the interstitial is
  // merely pending.
  FullScreenStarted();
  provider->ShowInterstitial();
  // Start of the cooldown that ShowSmartInterstitial measures; every interstitial shown through
  // this sequence resets it.
  latelyShowIntiDT = engine::WallClock::Monotonic();
  Debug("ShowIntiCD lately : " + std::to_string(*latelyShowIntiDT));
  if (overlay) {
    co_await engine::WaitFrame();
    // Tested again because the object may have been destroyed during the frame just waited.
    if (adBreakObj) adBreakObj->SetActive(false);
  }
}

bool AdSdk::ShowSmartInterstitial(int count, const std::vector<std::string>* exclude, Callback<> afterClose) {
  AdConfig& config = Config();
  if (!config.showInterstitial) return false;
  if (config.full_mode == AdConfig::FULL_MODE_CD) {
    // With show_cd at 30 and the last show at second 100, a call at 120 is refused and one at 130
    // goes through. Before the first show there is no time to compare with, so the cooldown does
    // not apply.
    if (config.show_cd > 0 && latelyShowIntiDT &&
        engine::WallClock::Monotonic() - *latelyShowIntiDT < static_cast<double>(config.show_cd))
      return false;
  } else {
    // Also keeps the remainder below from dividing by zero.
    if (config.show_interval <= 0) return false;
    // An interval of 3 lets counts 0, 3 and 6 through and refuses those between.
    if (count % config.show_interval != 0) return false;
  }
  return ShowInterstitial(exclude, std::move(afterClose));
}

void AdSdk::ShowRewardInterstitial(Callback<bool> callback) {
  // Stored before any check so that each refusal below can answer false through the same path as a
  // real result. Those answers arrive before this method returns.
  rewardInterstitialCallback = std::move(callback);
  if (!Config().showRVInti) {
    OnRewardInterstitialCallback(false);
    return;
  }
  ProviderPtr pick = WeightedPick(
      adList, [](const std::string&, const AdBase& p) { return p.IsRVInterstitalLoaded(); },
      [](const AdBase& p) { return p.priorityRVInti; },
      [this](const std::string& name, const AdBase& p, int total) {
        Debug("Show Reward Interstitial ad = " + name + ", IsRVInterstitalLoaded = " +
              BoolText(p.IsRVInterstitalLoaded()) + ", priority = " + std::to_string(p.priorityRVInti) +
              ", total = " + std::to_string(total));
      });
  if (!pick) {
    if (isRequestAd) AdSdkMessages::BroadcastAdError(AdSdkError::rewardinti_show_nofill);
    OnRewardInterstitialCallback(false);
    return;
  }
  FullScreenStarted();
  pick->ShowRewardedInterstitial();
}

bool AdSdk::IsRewardInterstitialReady() const {
  if (!Config().showRVInti) return false;
  return std::any_of(adList.begin(), adList.end(), [](const auto& p) { return p.second->IsRVInterstitalLoaded(); });
}

bool AdSdk::IsRectangleReady() const {
  if (!Config().showRectangle) {
    Debug("IsRectangleReady is showRectangle: false");
    return false;
  }
  if (RateFirstBlocks()) {
    Debug("IsRectangleReady user not rated.");
    return false;
  }
  return std::any_of(adList.begin(), adList.end(), [](const auto& p) { return p.second->IsRectangleLoaded(); });
}

void AdSdk::OnApplicationPause(bool paused) {
  if (!adInited_) return;
  // The resume ad is decided before the providers hear of the resume. Until initialisation neither
  // happens, and no pause time is recorded.
  if (paused) pauseDT = engine::WallClock::Monotonic();
  else ResumeAd();
  for (auto& [name, provider] : adList) provider->OnPause(paused);
}

void AdSdk::ResumeAd() {
  AdConfig& config = Config();
  // canShowResumeAd is false while a full-screen ad is counted, so coming back from such an ad
  // does not start another.
  if (config.adResume <= 0 || !canShowResumeAd) return;
  // The clock counts seconds and video_menu is compared in minutes: 90 seconds away is 1.5, too
  // short for a setting of 2.
  const double minutesAway = (engine::WallClock::Monotonic() - pauseDT) / kSecondsPerMinute;
  if (minutesAway < static_cast<double>(config.video_menu)) return;
  switch (config.adResume) {
    case 1:
      ShowInterstitial(nullptr, nullptr);
      break;
    case 2:
      // Mode 2 prefers a rewarded video, started without a callback, and falls back to an
      // interstitial.
      if (IsVideoReady()) ShowRewardedVideo();
      else ShowInterstitial(nullptr, nullptr);
      break;
    case 3:
      if (adOpenShowCallback) adOpenShowCallback();
      break;
    default:
      break;
  }
}

bool AdSdk::IsShowSelfAd() {
  // The answer is kept, so if the callback is later removed the last answer still holds.
  if (checkShowSelfAdCallback) showSelfAd = checkShowSelfAdCallback();
  return showSelfAd;
}

AdNeighbours::CampaignPtr AdSdk::GetRecommendCampaign() {
  if (!AdNeighbours::readyCampaign) return nullptr;
  const bool portrait = engine::Platform::IsPortrait();
  for (size_t i = 0; i < recommendAds.size(); ++i) {
    AdNeighbours::CampaignPtr campaign = AdNeighbours::readyCampaign(recommendAds[i], portrait);
    if (!campaign) continue;
    // Copied before the erase, which destroys the element. Moving the id to the back rotates the
    // recommendations: with b the first one ready, a, b, c becomes a, c, b. The loop returns
    // straight away, so the shifted indexes are not used again.
    std::string id = recommendAds[i];
    recommendAds.erase(recommendAds.begin() + static_cast<std::ptrdiff_t>(i));
    recommendAds.push_back(std::move(id));
    return campaign;
  }
  return nullptr;
}

AdNeighbours::CampaignPtr AdSdk::GetQuitSelfAdCampaign() {
  if (!AdNeighbours::nextInterstitialCampaign) return nullptr;
  return AdNeighbours::nextInterstitialCampaign(engine::Platform::IsPortrait());
}

// Shows a given campaign directly through the self-ad wrapper, with no gate, draw or delay;
// without a wrapper nothing happens.
void AdSdk::ShowInterstitial(const AdNeighbours::CampaignPtr& campaign, const std::string& tracking) {
  if (selfAdWrapper) selfAdWrapper->ShowInterstitial(campaign, tracking);
}

}  // namespace Qov
