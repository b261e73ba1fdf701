/*
 * Passes the rocket's clip event to the animation, which then finishes itself.
 */
#include "pieces/AnimationRocketMaxPropEven.h"

#include "engine/core/Invoke.h"
#include "pieces/AnimationRocketMaxProp.h"

ENGINE_REGISTER_OPERATION(AnimationRocketMaxPropEven, PlayEndEven)

void AnimationRocketMaxPropEven::PlayEndEven() {
  if (animationRocketMaxProp) animationRocketMaxProp->DoCallbackEven();
}
