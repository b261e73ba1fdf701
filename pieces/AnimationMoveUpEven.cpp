/*
 * Passes the arrow's clip event to the animation that owns the arrow.
 */
#include "pieces/AnimationMoveUpEven.h"

#include "engine/core/Invoke.h"
#include "pieces/AnimationMoveUp.h"

ENGINE_REGISTER_OPERATION(AnimationMoveUpEven, Delete)

void AnimationMoveUpEven::Delete() {
  if (animationMoveUp) animationMoveUp->Delete();
}
