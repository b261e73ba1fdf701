#pragma once
// Rectangular masks: the children of the object draw and take touches only inside its rectangle
// (the screen-aligned bounds of it, as the interface never turns). Mask also draws the object's
// own graphic unless showMaskGraphic is off; RectMask2D never hides it.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
 public:
  ENGINE_TYPE_NAME("Mask")
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

 private:
  bool showMaskGraphic_ = true;
};

class RectMask2D : public Component {
 public:
  ENGINE_TYPE_NAME("RectMask2D")
};

}  // namespace engine
