/*
 * Builds and registers a template holding one particle burst, and makes copies of it fitted to the
 * board. Play is also registered as an operation, which lets a brick start the effect by name, as
 * BlockBrick does when it passes "Play" to PlayChildEffect.
 */
#include "pieces/EffectAroundHit.h"

#include "engine/core/Invoke.h"
#include "engine/core/Templates.h"
#include "pieces/EffectParts.h"

namespace {

constexpr const char* kTemplate = "Game/Effect/EffectAroundHit";

engine::SceneObject* BuildEffectAroundHit() {
  engine::SceneObject* root = engine::SceneObject::Create("EffectAroundHit");
  engine::SceneObject* burst = engine::SceneObject::Create("Particle", &root->transform());
  engine::ParticleSystem* particles =
      pieces::AddBurst(burst, "Textures/Game/Effect/AroundHit", 14, 260, 30, 0.45f, engine::Color(1, 0.85f, 0.3f, 1), false);
  root->AddComponent<EffectAroundHit>()->mParticle = particles;
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildEffectAroundHit);
ENGINE_REGISTER_OPERATION(EffectAroundHit, Play)

EffectAroundHit* EffectAroundHit::Create(engine::Transform* parent) {
  auto* e = pieces::CreateUnder<EffectAroundHit>(kTemplate, parent);
  if (!e) return nullptr;
  e->SetScale();
  return e;
}

void EffectAroundHit::SetScale() {
  // The scale goes on the particle child, leaving the root's own transform as it was.
  if (mParticle) pieces::ScaleToBoard(mParticle->transform());
}

void EffectAroundHit::Play() {
  if (!mParticle) return;
  // Particles still in the air are cleared as well, so a quick second strike shows one fresh burst
  // instead of mixing with the old one.
  if (mParticle->isPlaying()) mParticle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  mParticle->Play();
}
