#pragma once
// On the arrow of AnimationMoveUp: forwards the clip's end event.
#include "engine/core/Component.h"

class AnimationMoveUp;

class AnimationMoveUpEven : public engine::Component {
  ENGINE_TYPE_NAME("AnimationMoveUpEven")
 public:
  AnimationMoveUp* animationMoveUp = nullptr;
  void Delete();
};
