#pragma once
// The animation before the clear-all gift: a big rocket crosses the board, then every brick explodes. Its clip's end event runs the callback, then the animation goes.
//   AnimationRocketMaxProp::Create(parent, [board] { ... });
#include "pieces/PropAnimationParts.h"

class AnimationRocketMaxProp : public pieces::CallbackAnimation {
  ENGINE_TYPE_NAME("AnimationRocketMaxProp")
 public:
  static AnimationRocketMaxProp* Create(engine::Transform* parent, Callback<> cb);
  // Runs the callback, then destroys the animation.
  void DoCallbackEven() { RunCallbackAndDestroy(); }
};
