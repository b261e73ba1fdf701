/*
 * Passes the operation PlayEndEven on to the linked animation, which runs its callback and
 * destroys itself; with no animation linked nothing happens.
 */
#include "pieces/AnimationRocketPropEven.h"

#include "engine/core/Invoke.h"
#include "pieces/AnimationRocketProp.h"

ENGINE_REGISTER_OPERATION(AnimationRocketPropEven, PlayEndEven)

void AnimationRocketPropEven::PlayEndEven() {
  if (animationPlateProp) animationPlateProp->DoCallbackEven();
}
