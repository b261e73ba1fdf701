/*
 * Routes the screens' requests for videos, interstitials and the rating prompt to a hook if one is
 * set, otherwise to the ad facade or a default answer.
 */
#include "screens/ScreenServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "services/ads/AdSdk.h"

namespace {

// The facade once the services' start-up has set it up; never made here.
Qov::AdSdk* Facade() {
  Qov::AdSdk* ads = engine::FindObjectOfType<Qov::AdSdk>();
  return ads && ads->isAdInited() ? ads : nullptr;
}

}  // namespace

bool ScreenServices::IsVideoReady() {
  if (isVideoReady) return isVideoReady();
  Qov::AdSdk* ads = Facade();
  return ads && ads->IsVideoReady();
}

void ScreenServices::ShowRewardedVideo(Callback<bool> callback) {
  auto done = [callback = std::move(callback)](bool watched) {
    // Cleared before the callback runs, so a callback that asks for another video does not have
    // its flag wiped afterwards.
    videoOnScreen = false;
    if (callback) callback(watched);
  };
  if (showRewardedVideo) {
    // Set before the call, because an answer given during the call would otherwise leave the flag
    // on.
    videoOnScreen = true;
    showRewardedVideo(std::move(done));
    return;
  }
  Qov::AdSdk* ads = Facade();
  if (!ads || !ads->IsVideoReady()) {
    engine::Log::Write("ScreenServices: no rewarded video is ready");
    done(false);
    return;
  }
  videoOnScreen = true;
  ads->ShowRewardedVideo(std::move(done));
}

void ScreenServices::ShowSmartInterstitial(int times, const std::vector<std::string>* exclude) {
  if (showSmartInterstitial) {
    showSmartInterstitial(times, exclude);
    return;
  }
  if (Qov::AdSdk* ads = Facade()) {
    ads->ShowSmartInterstitial(times, exclude);
    return;
  }
  engine::Log::Write("ScreenServices: the ads are not started, no interstitial at play " + std::to_string(times));
}

bool ScreenServices::IsShowRate() { return isShowRate ? isShowRate() : false; }

// With the hooks empty, requests go to the facade again and IsShowRate answers false.
void ScreenServices::Reset() {
  isVideoReady = nullptr;
  showRewardedVideo = nullptr;
  showSmartInterstitial = nullptr;
  isShowRate = nullptr;
  videoOnScreen = false;
}
