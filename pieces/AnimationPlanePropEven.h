#pragma once
// On the plane of AnimationPlaneProp: forwards the clip's line event to the lightning line.
#include "engine/core/Component.h"

class AnimationPlanePropLine;

class AnimationPlanePropEven : public engine::Component {
  ENGINE_TYPE_NAME("AnimationPlanePropEven")
 public:
  AnimationPlanePropLine* animationPlatePropLine = nullptr;
  void PlayLineEffect();
};
