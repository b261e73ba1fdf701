/*
 * Builds and registers the column beam, and drives it through one tween: HideLaser flattens the
 * beam and ShowLaser runs the tween from its start. BuildLaserBeam and FlattenBeam receive the
 * same false, and the two must stay in agreement.
 */
#include "pieces/EffectColumnLaser.h"

#include "engine/core/Invoke.h"
#include "engine/core/Templates.h"
#include "pieces/EffectParts.h"
#include "pieces/LaserFlash.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectColumnLaser";

engine::SceneObject* BuildEffectColumnLaser() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectColumnLaser");
  engine::TweenComponent* anim = pieces::BuildLaserBeam(root, false);
  root->AddComponent<EffectColumnLaser>()->mColumnLaserAnimation = anim;
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectColumnLaser);
ENGINE_REGISTER_OPERATION(EffectColumnLaser, ShowLaser)

EffectColumnLaser* EffectColumnLaser::Create(engine::Transform* parent) {
  auto* e = pieces::CreateUnder<EffectColumnLaser>(kTemplate, parent);
  if (!e) return nullptr;
  // A new beam must not be seen before the first ShowLaser.
  e->HideLaser();
  return e;
}

void EffectColumnLaser::HideLaser() { pieces::FlattenBeam(mColumnLaserAnimation, false); }

void EffectColumnLaser::ShowLaser() {
  // A restart makes a strike during a running flash begin the flash anew.
  if (mColumnLaserAnimation) mColumnLaserAnimation->DORestart();
}
