#pragma once
// The overlay shown just before an interstitial; the ad facade shows and hides it.
#include "framework/ui/QovView.h"

class QovAdBreak : public QovView {
  ENGINE_TYPE_NAME("QovAdBreak")

  static constexpr const char* kTemplate = "Prefabs/QovAdBreak";
};
