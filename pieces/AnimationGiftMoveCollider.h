#pragma once
// The moving gift's trigger area: a ball in flight during a shot catches the gift; anything
// else, or a ball while no shot is under way, passes.
#include "engine/core/Component.h"

class AnimationGiftMove;

class AnimationGiftMoveCollider : public engine::Component {
  ENGINE_TYPE_NAME("AnimationGiftMoveCollider")
 public:
  AnimationGiftMove* animationGiftMove = nullptr;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
