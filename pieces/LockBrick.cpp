/*
 * Lays a closed and an open lock picture over a brick and gives each a scale tween. The two tweens
 * run in opposite directions, so playing both forward swaps the looks and playing both backwards
 * restores the starting one.
 */
#include "pieces/LockBrick.h"

namespace pieces {
namespace {

constexpr float kSwapSeconds = 0.2f;

engine::TweenComponent* Swap(engine::SpriteRenderer* look, bool shownAtStart) {
  const engine::Vec3 shown{1, 1, 1}, hidden{0, 0, 1};
  // Sets the starting look directly, as the tween waits to be played.
  look->transform().SetLocalScale(shownAtStart ? shown : hidden);
  auto* anim = look->gameObject()->AddComponent<engine::TweenComponent>();
  anim->kind = engine::TweenComponent::Kind::Scale;
  anim->useFrom = true;
  anim->from = shownAtStart ? shown : hidden;
  anim->to = shownAtStart ? hidden : shown;
  anim->duration = kSwapSeconds;
  anim->autoPlay = false;
  return anim;
}

}  // namespace

std::vector<engine::TweenComponent*> BuildLockLooks(engine::SceneObject* root, NewBrickParent* brick, bool startLocked) {
  engine::SpriteRenderer* closed = AddMark(root, brick, "Textures/Game/Brick/IronLockClosed", 1.0f, "Closed");
  engine::SpriteRenderer* open = AddMark(root, brick, "Textures/Game/Brick/IronLockOpen", 1.0f, "Open");
  // With startLocked true, closed shrinks from 1 to 0 while open grows from 0 to 1.
  return {Swap(closed, startLocked), Swap(open, !startLocked)};
}

}  // namespace pieces
