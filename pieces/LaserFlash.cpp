/*
 * Builds the beam picture with its scale tween for a row or a column, and flattens it on request.
 * The tween sits on the beam's own object, so the returned pointer is enough both to replay the
 * flash and to reach the transform that FlattenBeam sets.
 */
#include "pieces/LaserFlash.h"

#include "gameplay/NewParent.h"
#include "pieces/EffectParts.h"

namespace pieces {
namespace {

// Long enough to cross a board of 11 columns (or its rows) from any cell.
constexpr float kBeamLength = NewParent::kCellSize * 26;
constexpr float kBeamWidth = NewParent::kCellSize * 0.7f;
constexpr float kFlashSeconds = 0.15f;

}  // namespace

engine::TweenComponent* BuildLaserBeam(engine::SceneObject* root, bool row) {
  engine::SpriteRenderer* beam = AddPicture(root, "Beam", row ? "Textures/Game/Effect/LaserBeam" : "Textures/Game/Effect/LaserBeamColumn",
                                            row ? engine::Vec2{kBeamLength, kBeamWidth} : engine::Vec2{kBeamWidth, kBeamLength});
  auto* anim = beam->gameObject()->AddComponent<engine::TweenComponent>();
  anim->kind = engine::TweenComponent::Kind::Scale;
  anim->useFrom = true;
  // Only the width starts at 0; the beam has its full length from the first frame.
  anim->from = row ? engine::Vec3{1, 0, 1} : engine::Vec3{0, 1, 1};
  anim->to = {1, 1, 1};
  anim->duration = kFlashSeconds;
  // The first loop opens the beam and the second closes it, 0.15 s each, 0.3 s in all.
  anim->loops = 2;
  anim->loopType = engine::LoopType::Yoyo;
  anim->autoPlay = false;
  return anim;
}

void FlattenBeam(engine::TweenComponent* anim, bool row) {
  if (anim) anim->transform().SetLocalScale(row ? engine::Vec3{1, 0, 1} : engine::Vec3{0, 1, 1});
}

}  // namespace pieces
