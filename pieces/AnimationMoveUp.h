#pragma once
// The animation before the move-up prop: an arrow rises over the board; at its clip's end the
// callback moves every piece one row up and the animation goes.
//   AnimationMoveUp::Create(aniTransform, [board] { board->MoveUpOneStep(); });
#include "pieces/PropAnimationParts.h"

class AnimationMoveUp : public pieces::CallbackAnimation {
  ENGINE_TYPE_NAME("AnimationMoveUp")
 public:
  static AnimationMoveUp* Create(engine::Transform* parent, Callback<> cb);
  // Runs the callback, then destroys the animation.
  void Delete() { RunCallbackAndDestroy(); }
  // The clip marks its last frame; nothing is done then.
  void SetEndEven() {}
};
