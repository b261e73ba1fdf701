#pragma once
// The burst on a brick that an around-hit ball strikes (its neighbours take the hit without it).
//   EffectAroundHit::Create(&brick->transform())->Play();
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class EffectAroundHit : public engine::Component {
  ENGINE_TYPE_NAME("EffectAroundHit")
 public:
  engine::ParticleSystem* mParticle = nullptr;

  static EffectAroundHit* Create(engine::Transform* parent);
  void SetScale();
  // Starts over when it is still playing.
  void Play();
  void Awake() override { SetScale(); }
};
