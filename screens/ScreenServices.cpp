#include "screens/ScreenServices.h"

#include <utility>

#include "engine/core/Log.h"

bool ScreenServices::IsVideoReady() { return isVideoReady ? isVideoReady() : false; }

void ScreenServices::ShowRewardedVideo(Callback<bool> callback) {
  if (!showRewardedVideo) {
    engine::Log::Write("ScreenServices: no ad facade, no rewarded video");
    if (callback) callback(false);
    return;
  }
  videoOnScreen = true;
  showRewardedVideo([callback = std::move(callback)](bool watched) {
    videoOnScreen = false;
    if (callback) callback(watched);
  });
}

void ScreenServices::ShowSmartInterstitial(int times, const std::vector<std::string>* exclude) {
  if (!showSmartInterstitial) {
    engine::Log::Write("ScreenServices: no ad facade, no interstitial at play " + std::to_string(times));
    return;
  }
  showSmartInterstitial(times, exclude);
}

bool ScreenServices::IsShowRate() { return isShowRate ? isShowRate() : false; }

void ScreenServices::Reset() {
  isVideoReady = nullptr;
  showRewardedVideo = nullptr;
  showSmartInterstitial = nullptr;
  isShowRate = nullptr;
  videoOnScreen = false;
}
