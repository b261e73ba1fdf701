#pragma once
// Our stand-in for the Facebook SDK's app events, each call recorded in
// "analytics-facebook.jsonl". Like the real SDK it is not initialised until its start has
// completed: Init only asks for it, and the completion comes later as its own event, recorded as
// "init_complete". By default the start completes at the beginning of the next frame; with the
// manual mode it completes only when CompleteInit is called, so a test (or a debugging session)
// decides exactly when Facebook becomes ready, or that it never does.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standins {

using FacebookParameters = std::vector<std::pair<std::string, std::string>>;

enum class FacebookInitMode { NextFrame, Manual };

class FacebookSdk {
 public:
  static constexpr std::string_view Service = "facebook";

  using InitDelegate = std::function<void()>;
  // The SDK's notice that the game's view is hidden (false) or shown again (true).
  using HideUnityDelegate = std::function<void(bool isGameShown)>;

  static bool IsInitialized();
  static void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity);
  static void ActivateApp();
  // An app event: valueToSum is summed by the dashboards; parameters keep their order.
  static void LogAppEvent(std::string_view logEvent, float valueToSum, const FacebookParameters& parameters = {});

  static void SetInitMode(FacebookInitMode mode);
  static FacebookInitMode InitMode();
  // True while an Init has been asked for and not completed.
  static bool InitPending();
  // The readiness event: ends the pending start, initialised or not, and runs the completions
  // handed to Init. Nothing when no start is pending.
  static void CompleteInit(bool initialized = true);
  // Tells the game its view was hidden or shown (the SDK's own screens).
  static void NotifyHideUnity(bool isGameShown);

  static void Reset();
};

}  // namespace standins
