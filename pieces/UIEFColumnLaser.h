#pragma once
// The full-column laser beam over the board, at the given x and world y 0: created flat, it opens, fades and destroys itself 0.8 s after it was shown. The
// controller creates it when a laser brick fires.
//   UIEFColumnLaser::Creat(canvas)->ShowColumnLaserAnimtion(position);
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UIEFColumnLaser : public engine::Component {
  ENGINE_TYPE_NAME("UIEFColumnLaser")
 public:
  static UIEFColumnLaser* Creat(engine::Transform* parent);
  void ShowColumnLaserAnimtion(engine::Vec3 position);
};
