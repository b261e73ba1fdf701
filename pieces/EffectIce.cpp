/*
 * Builds and registers the ice shot, a picture under a root that carries the component, and plays
 * the crushing sound when it lands. The flight itself belongs to FlightEffect; Arrive ignores its
 * target and adds only the sound.
 */
#include "pieces/EffectIce.h"

#include "engine/core/Templates.h"
#include "framework/audio/Speaker.h"
#include "pieces/EffectParts.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectIce";

engine::SceneObject* BuildEffectIce() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectIce");
  pieces::AddPicture(root, "Art", "Textures/Game/Effect/IceShot", {34, 68}, "Ef2");
  root->AddComponent<EffectIce>();
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectIce);

EffectIce* EffectIce::Create(engine::Transform* parent) {
  return pieces::CreateUnder<EffectIce>(kTemplate, parent);
}

void EffectIce::Arrive(NewBrickParent*) {
  if (Speaker::Instance) Speaker::Instance->PlayIceCrush();
}
