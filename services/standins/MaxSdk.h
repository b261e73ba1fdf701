#pragma once
// Our stand-in for the ad-mediation SDK, behind the operations the mediation provider calls.
// Ads load after a delay and fill or fail as a script says; callbacks arrive on a worker thread,
// as the real SDK may deliver them. Full-screen ads and the banner are interface objects on an
// ad canvas above the game; while a full-screen ad is up the game is paused as a device pauses
// under one (time scale 0, the pause notification, no input for the game) and resumes on close.
// Every call is appended as one JSON line to "ads-mediation.jsonl" in the data folder:
//   {"kind":"call","name":"LoadRewardedAd","parameters":{"adUnitId":"rv-1"}}
//   {"kind":"callback","name":"rewarded.OnAdLoadedEvent","parameters":{"adUnitId":"rv-1"}}
//
// The script comes from a test (SetScript) or, when none was set, from the text preference
// "AdMediationStandinScript" holding JSON such as
//   {"initDelay":0.5,"loadDelay":1,"rewardSeconds":5,"consent":"applies",
//    "interstitial":["nofill","fill"],"rewarded":["fill","showerror"],"banner":["loaderror"]}
// Each load takes the next outcome of its kind's list, and "fill" once the list is used up.
// Delays are seconds of unscaled time: virtual in headless runs, so runs repeat exactly.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace standins {

struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string networkName = "standin";
  double revenue = 0;
};

struct MaxErrorInfo {
  int code = 0;
  std::string message;
};

struct MaxReward {
  std::string label = "coins";
  int amount = 1;
};

enum class MaxBannerPosition { TopCenter, BottomCenter };
enum class MaxConsentDialogState { Unknown, Applies, DoesNotApply };
// The state's name as the SDK gives it ("Unknown", "Applies", "DoesNotApply").
std::string ConsentDialogStateName(MaxConsentDialogState state);

struct MaxSdkConfiguration {
  MaxConsentDialogState ConsentDialogState = MaxConsentDialogState::Unknown;
};

// One kind's callbacks; empty ones are skipped.
struct MaxAdListeners {
  using AdFn = std::function<void(const std::string& adUnitId, const MaxAdInfo& info)>;
  using ErrorFn = std::function<void(const std::string& adUnitId, const MaxErrorInfo& error)>;
  using DisplayErrorFn = std::function<void(const std::string& adUnitId, const MaxErrorInfo& error, const MaxAdInfo& info)>;
  using RewardFn = std::function<void(const std::string& adUnitId, const MaxReward& reward, const MaxAdInfo& info)>;
  AdFn OnAdLoadedEvent;
  ErrorFn OnAdLoadFailedEvent;
  AdFn OnAdDisplayedEvent;
  DisplayErrorFn OnAdDisplayFailedEvent;
  AdFn OnAdClickedEvent;
  AdFn OnAdHiddenEvent;
  AdFn OnAdRevenuePaidEvent;
  RewardFn OnAdReceivedRewardEvent;  // rewarded ads
  AdFn OnAdExpandedEvent;            // banners
  AdFn OnAdCollapsedEvent;           // banners
};

enum class MaxOutcome { Fill, NoFill, LoadError, ShowError };

struct MaxScript {
  double initDelay = 0.5;
  double loadDelay = 1.0;
  // How long a rewarded video must play before it pays.
  double rewardSeconds = 5.0;
  MaxConsentDialogState consent = MaxConsentDialogState::DoesNotApply;
  std::vector<MaxOutcome> interstitial;
  std::vector<MaxOutcome> rewarded;
  std::vector<MaxOutcome> banner;
};

class MaxSdk {
 public:
  static constexpr std::string_view LogFile = "ads-mediation.jsonl";
  static constexpr std::string_view ScriptPreference = "AdMediationStandinScript";
  static constexpr int ErrorNoFill = 204;
  static constexpr int ErrorNetwork = -1009;
  static constexpr int ErrorShow = -23;

  // --- what the provider calls
  static void SubscribeSdkInitialized(std::function<void(const MaxSdkConfiguration&)> onInitialized);
  static void SubscribeInterstitial(MaxAdListeners listeners);
  static void SubscribeRewarded(MaxAdListeners listeners);
  static void SubscribeBanner(MaxAdListeners listeners);
  static void SetSdkKey(const std::string& sdkKey);
  static void InitializeSdk();
  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId);
  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);
  static void CreateBanner(const std::string& adUnitId, MaxBannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void SetMuted(bool muted);
  static void ShowConsentDialog();

  // --- test hooks
  static void SetScript(MaxScript script);
  // A full-screen ad is on screen.
  static bool FullScreenShowing();
  // Closes the full-screen ad as its close button does (false when none is up).
  static bool PressClose();
  // Whether the banner of that unit is on screen.
  static bool BannerVisible(const std::string& adUnitId);
  // The recorded lines, oldest first.
  static std::vector<std::string> RecordedNames(std::string_view kind);
  // Everything forgotten: listeners, ads, script, pending callbacks, the worker stopped and the
  // views gone (the game resumed). World resets do this too.
  static void Reset();
};

}  // namespace standins
