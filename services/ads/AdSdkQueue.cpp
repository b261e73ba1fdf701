/*
 * Carries ad work into the frame loop and reacts to what the providers report. ExecuteInUpdate
 * queues actions under a lock, and Update takes the whole batch and runs it once a frame.
 * FireEvent broadcasts an event first and then settles what hangs on it: the stored result
 * callbacks, the banner and the count of full-screen ads. That count decides whether an ad may be
 * shown when the application resumes.
 */
#include <algorithm>
#include <utility>

#include "engine/core/Messenger.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdSdk.h"

namespace Qov {
namespace {
std::string BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

void AdSdk::OnAdEvent(AdBase* provider, AdBase::AdEvent event) { Sink()(provider, event); }

void AdSdk::ExecuteInUpdate(Action action) {
  std::lock_guard<std::mutex> lock(adEventsQueueLock);
  adEventsQueue.push_back(std::move(action));
  // The flag changes only while the lock is held, here and in Update, so it agrees with the queue
  // whenever the lock is free.
  adEventsQueueEmpty.store(false);
}

size_t AdSdk::PendingEvents() {
  std::lock_guard<std::mutex> lock(adEventsQueueLock);
  return adEventsQueue.size();
}

void AdSdk::Update() {
  // A quiet frame reads one flag and takes no lock.
  if (adEventsQueueEmpty.load()) return;
  std::vector<Action> actions;
  {
    std::lock_guard<std::mutex> lock(adEventsQueueLock);
    // The swap empties the queue in one step and keeps the lock short. An action can then call
    // ExecuteInUpdate without deadlocking on this mutex, which is not recursive.
    actions.swap(adEventsQueue);
    adEventsQueueEmpty.store(true);
  }
  // Outside the lock: what these actions post waits for the next frame.
  for (Action& action : actions)
    if (action) action();
}

void AdSdk::FireEvent(AdBase* provider, AdBase::AdEvent event) {
  using E = AdBase::AdEvent;
  if (!provider) {
    Debug("FireEvent Error ad is null!");
    return;
  }
  Debug("FireEvent:" + provider->ToString() + ",event:" + AdEventName(event));
  AdSdkMessages::BroadcastAdEvent(provider, event);
  switch (event) {
    case E::banner_loaded:
      AutoShowBanner();
      break;
    case E::interstitial_closed:
    case E::interstitial_show_failed:
      // The exchange clears the member before the call, so the callback runs once, and a new one
      // stored from inside it is not wiped afterwards.
      if (Callback<> done = std::exchange(interstitialCloseCallback, nullptr)) done();
      AutoShowBanner();
      FullScreenEnded();
      break;
    case E::rvinterstitial_closed:
      AutoShowBanner();
      FullScreenEnded();
      break;
    case E::rewardvideo_finished:
      // Finishing takes the callback with true, so the close event that follows finds none and
      // cannot report false.
      if (Callback<bool> done = std::exchange(rewardedVideoCallback, nullptr)) done(true);
      else engine::Messenger::Broadcast(AdSdkMessages::MESSAGE_REWARDED_VIDEO_COMPLETE);
      AutoShowBanner();
      break;
    case E::rewardvideo_show_failed:
    case E::rewardvideo_closed:
      if (Callback<bool> done = std::exchange(rewardedVideoCallback, nullptr)) done(false);
      FullScreenEnded();
      break;
    case E::rvinterstitial_show_failed:
      OnRewardInterstitialCallback(false);
      FullScreenEnded();
      break;
    case E::rvinterstitial_finished:
      OnRewardInterstitialCallback(true);
      break;
    case E::mediation_inited:
      // Only the first such event from a mediation provider starts the requests; repeats change
      // nothing.
      if (!isMediationInited && provider->IsMediationClass()) {
        isMediationInited = true;
        StartReqAds();
      }
      break;
    default:
      break;
  }
}

void AdSdk::FullScreenStarted() {
  ++fullScreenOnScreen_;
  canShowResumeAd = false;
}

void AdSdk::FullScreenEnded() {
  // Stops at zero, so an end without a matching start cannot push the count negative and block
  // resume ads.
  if (fullScreenOnScreen_ > 0) --fullScreenOnScreen_;
  canShowResumeAd = fullScreenOnScreen_ == 0;
}

void AdSdk::SetShowResumeAdState(bool state) {
  // True forgets all counted ads. False holds the count at one or more: 0 becomes 1, while 2 stays
  // 2.
  fullScreenOnScreen_ = state ? 0 : std::max(fullScreenOnScreen_, 1);
  canShowResumeAd = state;
  Debug("SetShowResumeAdState:" + BoolText(state));
}

void AdSdk::OnRewardInterstitialCallback(bool result) {
  if (Callback<bool> done = std::exchange(rewardInterstitialCallback, nullptr)) done(result);
}

void AdSdk::AutoShowBanner() {
  if (isAutoShowBanner || isShowBanner) ShowBanner();
}

}  // namespace Qov
