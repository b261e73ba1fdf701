/*
 * Passes the plane's clip event to the lightning line, which starts the strike.
 */
#include "pieces/AnimationPlanePropEven.h"

#include "engine/core/Invoke.h"
#include "pieces/AnimationPlanePropLine.h"

ENGINE_REGISTER_OPERATION(AnimationPlanePropEven, PlayLineEffect)

void AnimationPlanePropEven::PlayLineEffect() {
  if (animationPlatePropLine) animationPlatePropLine->Play();
}
