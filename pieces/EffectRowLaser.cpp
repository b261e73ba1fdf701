/*
 * Wraps one horizontal beam tween in a component that can be replayed. The template builder stores
 * the tween, Create flattens the beam so nothing shows at first, and ShowLaser restarts the flash.
 */
#include "pieces/EffectRowLaser.h"

#include "engine/core/Invoke.h"
#include "engine/core/Templates.h"
#include "pieces/EffectParts.h"
#include "pieces/LaserFlash.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectRowLaser";

engine::SceneObject* BuildEffectRowLaser() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectRowLaser");
  engine::TweenComponent* anim = pieces::BuildLaserBeam(root, true);
  root->AddComponent<EffectRowLaser>()->mRowLaserAnimation = anim;
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectRowLaser);
// Makes ShowLaser callable by its name.
ENGINE_REGISTER_OPERATION(EffectRowLaser, ShowLaser)

EffectRowLaser* EffectRowLaser::Create(engine::Transform* parent) {
  auto* e = pieces::CreateUnder<EffectRowLaser>(kTemplate, parent);
  if (!e) return nullptr;
  e->HideLaser();
  return e;
}

void EffectRowLaser::HideLaser() { pieces::FlattenBeam(mRowLaserAnimation, true); }

void EffectRowLaser::ShowLaser() {
  // A restart begins again from the flat beam, even when the previous flash is still running.
  if (mRowLaserAnimation) mRowLaserAnimation->DORestart();
}
