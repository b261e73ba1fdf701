#pragma once
// On the moving gift's box: its clip's end event removes the uncaught gift.
#include "engine/core/Component.h"

class AnimationGiftMove;

class AnimationGiftMoveEven : public engine::Component {
  ENGINE_TYPE_NAME("AnimationGiftMoveEven")
 public:
  AnimationGiftMove* animationGiftMove = nullptr;
  void Delete();
};
