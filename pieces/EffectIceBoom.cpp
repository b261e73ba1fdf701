/*
 * Builds and registers a pale blue particle burst and creates it at a given point. Its removal is
 * left to BlastEffect, whose timer begins in Start.
 */
#include "pieces/EffectIceBoom.h"

#include "engine/core/Templates.h"
#include "pieces/EffectParts.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectIceBoom";

engine::SceneObject* BuildEffectIceBoom() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectIceBoom");
  engine::SceneObject* burst = engine::SceneObject::Create("Particle", &root->transform());
  pieces::AddBurst(burst, "Textures/Game/Effect/Spark", 14, 260, 24, 0.6f, engine::Color(0.75f, 0.92f, 1, 1), true);
  root->AddComponent<EffectIceBoom>();
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectIceBoom);

EffectIceBoom* EffectIceBoom::Create(engine::Transform* parent, engine::Vec3 worldPosition) {
  auto* e = engine::Instantiate<EffectIceBoom>(kTemplate, parent);
  if (!e) return nullptr;
  // The point is in world space, so it is set after parenting and does not depend on where the
  // parent stands; depth is forced to 0.
  e->transform().SetPosition({worldPosition.x, worldPosition.y, 0});
  e->transform().SetLocalScale({1, 1, 1});
  return e;
}
