#pragma once
// A background picture that fits itself, once when it wakes, to the screen's shape and safe area.
// The art is made for a 9:16 portrait screen 1280 pixels high at 100 pixels per unit.
#include "engine/core/Component.h"

class FullScreenSprite : public engine::Component {
  ENGINE_TYPE_NAME("FullScreenSprite")

  // Scale the height too on wide screens, and fit at all on narrow ones.
  bool matchHeight = true;
  // Fit into the safe area's height instead of the whole screen's.
  bool matchSafeArea = true;

  void Awake() override;
};
