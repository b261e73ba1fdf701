#pragma once
// The animation before the halve-bricks prop: a rocket crosses the screen, then every brick's number is halved. Its clip's end event runs the callback, then the animation goes.
//   AnimationRocketProp::Create(parent, [board] { ... });
#include "pieces/PropAnimationParts.h"

class AnimationRocketProp : public pieces::CallbackAnimation {
  ENGINE_TYPE_NAME("AnimationRocketProp")
 public:
  static AnimationRocketProp* Create(engine::Transform* parent, Callback<> cb);
  // Runs the callback, then destroys the animation.
  void DoCallbackEven() { RunCallbackAndDestroy(); }
};
