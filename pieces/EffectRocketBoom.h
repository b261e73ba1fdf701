#pragma once
// The blast where a rocket lands and where a brick dies in the board-wide explosion: a burst
// of particles in the brick's colour, scaled to the board. Gone one second after it starts.
//   EffectRocketBoom::Create(board->mBrickParent, brick->GetCenterWorldPosition())->SetPaticleColor(c);
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "pieces/BlastEffect.h"

class EffectRocketBoom : public pieces::BlastEffect {
  ENGINE_TYPE_NAME("EffectRocketBoom")
 public:
  engine::ParticleSystem* mParticle = nullptr;

  static EffectRocketBoom* Create(engine::Transform* parent, engine::Vec3 worldPosition);
  void SetScale();
  void SetPaticleColor(engine::Color color);
};
