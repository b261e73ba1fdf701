#pragma once
// The offer to watch a video for diamonds, after a top-up visit to the store that bought none.
#include "framework/ui/UIFloatDialog.h"

class UITipVideoAddDiamond : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipVideoAddDiamond")
 public:
  static constexpr int kVideoDiamonds = 50;

  // Closes; then, on the device, the video when one is ready, else the video-unavailable notice.
  void WatchVideo();
};
