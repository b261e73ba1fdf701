/*
 * Builds a particle blast whose burst sits on a child of the effect's root. Create instantiates
 * the template, places it in world space and scales the burst to the board; a caller may then tint
 * it through the kept mParticle pointer.
 */
#include "pieces/EffectRocketBoom.h"

#include "engine/core/Templates.h"
#include "pieces/EffectParts.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectRocketBoom";
// Used where a rocket lands; explosion deaths tint it to the brick.
const engine::Color kDefaultColour{1.0f, 0.55f, 0.2f, 1};

engine::SceneObject* BuildEffectRocketBoom() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectRocketBoom");
  engine::SceneObject* burst = engine::SceneObject::Create("Particle", &root->transform());
  auto* boom = root->AddComponent<EffectRocketBoom>();
  boom->mParticle = pieces::AddBurst(burst, "Textures/Game/Effect/Shard", 16, 320, 26, 0.6f, kDefaultColour, true);
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectRocketBoom);

EffectRocketBoom* EffectRocketBoom::Create(engine::Transform* parent, engine::Vec3 worldPosition) {
  auto* e = engine::Instantiate<EffectRocketBoom>(kTemplate, parent);
  if (!e) return nullptr;
  // Only x and y follow the given point; z is set to 0.
  e->transform().SetPosition({worldPosition.x, worldPosition.y, 0});
  e->transform().SetLocalScale({1, 1, 1});
  // The root keeps local scale 1, and the burst child alone takes the board scale.
  e->SetScale();
  return e;
}

void EffectRocketBoom::SetScale() {
  if (mParticle) pieces::ScaleToBoard(mParticle->transform());
}

void EffectRocketBoom::SetPaticleColor(engine::Color color) {
  if (mParticle) mParticle->SetStartColor(color);
}
