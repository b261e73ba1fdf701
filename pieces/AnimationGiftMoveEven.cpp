/*
 * Passes the flight clip's end event from the box to its gift.
 */
#include "pieces/AnimationGiftMoveEven.h"

#include "engine/core/Invoke.h"
#include "pieces/AnimationGiftMove.h"

ENGINE_REGISTER_OPERATION(AnimationGiftMoveEven, Delete)

void AnimationGiftMoveEven::Delete() {
  if (animationGiftMove) animationGiftMove->Delete();
}
