#pragma once
// What the screens ask of the outside services: the ad facade (is a rewarded video ready, show
// one, the capped interstitial) and the rating controller (is the rating prompt due). They go to
// Qov::AdSdk once the services' start-up has set it up; until then no video is ready, a video
// request reports "not watched" and an interstitial request is only logged. The hooks, when set,
// answer instead (tests; the rating controller, which is not in the game yet, fills isShowRate).
//   if (ScreenServices::IsVideoReady()) ScreenServices::ShowRewardedVideo(BindCallback<bool>(this, ...));
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Callback.h"

class ScreenServices {
 public:
  static inline std::function<bool()> isVideoReady;
  static inline std::function<void(Callback<bool>)> showRewardedVideo;
  static inline std::function<void(int times, const std::vector<std::string>* exclude)> showSmartInterstitial;
  static inline std::function<bool()> isShowRate;
  // True while a rewarded video asked for here has not reported yet: it covers the screen.
  static inline bool videoOnScreen = false;

  static bool IsVideoReady();
  static void ShowRewardedVideo(Callback<bool> callback);
  static void ShowSmartInterstitial(int times, const std::vector<std::string>* exclude = nullptr);
  static bool IsShowRate();
  static void Reset();
};
