#pragma once
// The ad facade: decides when an ad may show and which provider shows it, and brings every
// provider event to the main thread. The screens use five operations:
//
//   if (Qov::AdSdk::Instance()->IsVideoReady())
//     Qov::AdSdk::Instance()->ShowRewardedVideo(BindCallback<bool>(this, [](bool watched) { ... }));
//   Qov::AdSdk::Instance()->ShowSmartInterstitial(DataStatistics::Instance()->playTimes());
//   Qov::AdSdk::Instance()->ShowBanner();   HideBanner();
//
// The start-up chain calls Init(canvas, factory, true) once ads may be requested. Providers
// report from any thread through OnAdEvent; the events wait in a locked queue and are handled in
// the next frame, in arrival order.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "framework/core/Callback.h"
#include "framework/core/Singleton.h"
#include "services/ads/AdBase.h"
#include "services/ads/AdSdkEvents.h"
#include "services/config/RemoteConfigProvider.h"

namespace Qov {

// What the facade asks of neighbours that live elsewhere: the rating prompt's record, the
// installed-package check and the cross-promotion store. Each answers as the game does when the
// neighbour has installed nothing: the player's rated flag from "RateCtrlSaveDate", only the
// app's own package counted as installed, and no campaign.
class AdNeighbours {
  ENGINE_STATIC_TYPE_NAME("Qov.AdNeighbours")

  using CampaignPtr = std::shared_ptr<SelfAdCampaign>;
  static inline std::function<bool()> isRated;
  static inline std::function<bool(const std::string& packageName)> isPackageInstalled;
  static inline std::function<CampaignPtr(const std::string& campaignId, bool portrait)> readyCampaign;
  static inline std::function<CampaignPtr(bool portrait)> nextInterstitialCampaign;

  static bool IsRated();
  static bool IsPackageInstalled(const std::string& packageName);
  static void Reset();
};

class AdSdk : public Singleton<AdSdk> {
  ENGINE_TYPE_NAME("Qov.AdSdk")

  using ProviderPtr = std::shared_ptr<AdBase>;
  using ProviderFactory = std::function<ProviderPtr(const std::string& name)>;
  using Action = std::function<void()>;

  static constexpr std::string_view TAG = "[Qov.AdSdk]";
  static inline AdBannerPosition BANNER_POSITION = AdBannerPosition::Bottom;
  static inline RemoteMode REMOTECONFIG_MODE = RemoteMode::Engine;

  // Providers by name, in creation order (the order every pick walks).
  std::vector<std::pair<std::string, ProviderPtr>> adList;
  ProviderPtr currentBanner;
  engine::Ref<engine::SceneObject> canvasGo;
  bool isInited = false;
  bool isRequestAd = false;
  bool showSelfAd = false;
  bool isLandscape = false;
  // Monotonic seconds of Init and of the last pause.
  double pauseDT = 0;
  std::shared_ptr<AdSelfBase> selfAdWrapper;
  std::vector<std::string> recommendAds;
  engine::Ref<engine::SceneObject> adBreakObj;
  Callback<bool> rewardInterstitialCallback;
  // Monotonic seconds of the last interstitial handed to its provider; none in this run yet.
  std::optional<double> latelyShowIntiDT;
  bool isMediationInited = false;
  bool isAutoShowBanner = true;
  bool isShowBanner = false;
  bool canShowResumeAd = true;
  Callback<bool> rewardedVideoCallback;
  Callback<> interstitialCloseCallback;
  std::function<bool()> isRemoveAdCallback;
  std::function<bool()> checkShowBannerCallback;
  std::function<bool()> checkShowSelfAdCallback;
  std::function<void(bool)> bannerStateCallback;
  std::function<engine::SceneObject*()> adBreakItemCallback;
  std::function<bool()> adIsMuteCallback;
  std::function<void()> adOpenShowCallback;
  ProviderFactory createAdItemCallback;

  // --- set-up and requests
  void Init(engine::SceneObject* canvas, ProviderFactory factory, bool autoShowBanner);
  bool isAdInited() const { return adInited_; }
  void SetAdBreakItemCallback(std::function<engine::SceneObject*()> hook) { adBreakItemCallback = std::move(hook); }
  // Runs the callback after `seconds` of game time; 0 waits for the next frame.
  void DelayCallback(float seconds, Action callback);
  void SetOrientation(bool landscape, bool hideBanner, bool forceRequest, float delaySeconds);
  bool IsLandscape() const { return isLandscape; }
  void SetAdItemActive(const std::string& name, bool active);
  void SetMute();
  bool IsMuteAd() const { return adIsMuteCallback ? adIsMuteCallback() : false; }
  void StartReqAds();
  AdBase* FindProvider(const std::string& name) const;

  // --- show rules
  bool IsRemoveAd() const { return isRemoveAdCallback ? isRemoveAdCallback() : false; }
  void ShowBanner();
  void HideBanner();
  bool IsVideoReady() const;
  void ShowRewardedVideo(Callback<bool> callback);
  void ShowRewardedVideo();
  int GetVideoReadyCount() const;
  bool ShowInterstitial(const std::vector<std::string>* exclude = nullptr, Callback<> afterClose = nullptr);
  bool IsInterstitialReady();
  bool ShowSmartInterstitial(int count, const std::vector<std::string>* exclude = nullptr,
                             Callback<> afterClose = nullptr);
  void ShowRewardInterstitial(Callback<bool> callback);
  bool IsRewardInterstitialReady() const;
  bool IsRectangleReady() const;
  bool IsShowSelfAd();
  AdNeighbours::CampaignPtr GetRecommendCampaign();
  AdNeighbours::CampaignPtr GetQuitSelfAdCampaign();
  void ShowInterstitial(const AdNeighbours::CampaignPtr& campaign, const std::string& tracking);
  // The break overlay shown before some interstitials; none until the first such show.
  engine::SceneObject* BreakOverlay() const { return adBreakObj.Get(); }

  // --- events
  // The sink handed to every provider; any thread.
  void OnAdEvent(AdBase* provider, AdBase::AdEvent event);
  // Any thread: the action runs on the main thread in the facade's next frame.
  static void ExecuteInUpdate(Action action);
  // Main thread only.
  void FireEvent(AdBase* provider, AdBase::AdEvent event);
  void SetShowResumeAdState(bool state);
  void OnRewardInterstitialCallback(bool result);
  void AutoShowBanner();
  // Actions waiting for the next frame (tests).
  static size_t PendingEvents();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Sequence WaitForConfig();
  engine::Sequence DelayedInterstitial(ProviderPtr provider);
  engine::Sequence Delay(float seconds, Action callback);
  void DoInitAds();
  void DoInitMediationAds();
  void ParseRecommendOpt();
  void ForcedRedirect();
  void HideCurrentBanner();
  bool BannerGateOpen() const;
  bool InterstitialGateOpen() const;
  bool RateFirstBlocks() const;
  void ResumeAd();
  void Debug(const std::string& text) const;
  void InstallRecordHooks();

  // Full-screen ads handed to a provider whose end has not been reported; resume ads wait for 0,
  // so a show that fails while another ad is up does not let one through.
  void FullScreenStarted();
  void FullScreenEnded();
  int fullScreenOnScreen_ = 0;

  bool adInited_ = false;
  AdBase::EventSink Sink();

  static inline std::mutex adEventsQueueLock;
  static inline std::vector<Action> adEventsQueue;
  static inline std::atomic<bool> adEventsQueueEmpty{true};
};

}  // namespace Qov
