#include "screens/ScreenServices.h"

#include <utility>

#include "data/records/RecordsHooks.h"
#include "engine/core/Log.h"

// Without hooks of their own the screens use the ad facade the records are wired to.
bool ScreenServices::IsVideoReady() { return isVideoReady ? isVideoReady() : RecordsHooks::VideoReady(); }

void ScreenServices::ShowRewardedVideo(Callback<bool> callback) {
  if (!showRewardedVideo && RecordsHooks::ShowRewardedVideo) {
    videoOnScreen = true;
    RecordsHooks::ShowVideo([callback = std::move(callback)](bool watched) {
      videoOnScreen = false;
      if (callback) callback(watched);
    });
    return;
  }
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
