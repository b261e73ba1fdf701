#pragma once
// The moving gift the board sometimes sends across itself: a ball in flight that touches it
// catches it (it becomes a gift box jumping to the slot); uncaught, it leaves at its clip's end.
//   AnimationGiftMove::Create(&board->transform());
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AnimationGiftMove : public engine::Component {
  ENGINE_TYPE_NAME("AnimationGiftMove")
 public:
  static AnimationGiftMove* Create(engine::Transform* parent);
  // Caught at `position`: a gift box there, and this one goes.
  void BallHit(engine::Vec3 position);
  void Delete();

 private:
  bool caught_ = false;  // two balls in one step catch one gift
};
