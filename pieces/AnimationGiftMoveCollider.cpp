/*
 * Lets a touch through only if the other collider is on the ball layer and the board's link
 * reports a shot; with no board or link, nothing is caught.
 */
#include "pieces/AnimationGiftMoveCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/LayerManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/AnimationGiftMove.h"

void AnimationGiftMoveCollider::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !animationGiftMove || other->gameObject()->layer() != LayerManager::kLayerBall) return;
  UIBoardLevel* board = GetComponentInParent<UIBoardLevel>();
  GameLevelLink* link = board ? board->Link() : nullptr;
  if (!link || !link->IsShooting()) return;
  // This is the moving box's position; the root stays where it was created.
  animationGiftMove->BallHit(transform().position());
}
