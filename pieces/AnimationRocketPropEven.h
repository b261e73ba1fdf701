#pragma once
// On the rocket of AnimationRocketProp: forwards the clip's end event.
#include "engine/core/Component.h"

class AnimationRocketProp;

class AnimationRocketPropEven : public engine::Component {
  ENGINE_TYPE_NAME("AnimationRocketPropEven")
 public:
  AnimationRocketProp* animationPlateProp = nullptr;
  void PlayEndEven();
};
