#pragma once
// Internal to the mediation stand-in: its interface objects on the ad canvas and the pause of the
// game under a full-screen ad. Main thread only.
#include <functional>
#include <string>

#include "services/standins/MaxSdk.h"

namespace standins::maxviews {

enum class FullScreenKind { Interstitial, Rewarded };

// Shows the ad and pauses the game; onReward runs once when a rewarded video has played
// rewardSeconds of unscaled time, onClosed when the player closes it (the game resumes first).
void ShowFullScreen(FullScreenKind kind, const std::string& adUnitId, double rewardSeconds,
                    std::function<void()> onReward, std::function<void()> onClosed);
bool FullScreenShowing();
bool PressClose();

void CreateBanner(const std::string& adUnitId, MaxBannerPosition position, std::function<void()> onClicked);
void SetBannerVisible(const std::string& adUnitId, bool visible);
bool BannerVisible(const std::string& adUnitId);

// The pause and resume notifications, sent at the start of the frame after the change, as a
// device reports them; the main tick calls this.
void SendPendingNotifications();
// Views gone and the game resumed at once.
void ResetViews();

}  // namespace standins::maxviews
