#pragma once
// The full-row laser beam over the board, at world x 0 and the given height: created flat, it opens, fades and destroys itself 0.8 s after it was shown. The
// controller creates it when a laser brick fires.
//   UIEFRowLaser::Creat(canvas)->ShowRowLaserAnimtion(position);
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UIEFRowLaser : public engine::Component {
  ENGINE_TYPE_NAME("UIEFRowLaser")
 public:
  static UIEFRowLaser* Creat(engine::Transform* parent);
  void ShowRowLaserAnimtion(engine::Vec3 position);
};
