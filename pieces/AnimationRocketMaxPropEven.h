#pragma once
// On the rocket of AnimationRocketMaxProp: forwards the clip's end event.
#include "engine/core/Component.h"

class AnimationRocketMaxProp;

class AnimationRocketMaxPropEven : public engine::Component {
  ENGINE_TYPE_NAME("AnimationRocketMaxPropEven")
 public:
  AnimationRocketMaxProp* animationRocketMaxProp = nullptr;
  void PlayEndEven();
};
