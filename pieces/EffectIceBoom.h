#pragma once
// A burst of ice splinters; no flow of the game shows it yet. Gone one second after it starts.
//   EffectIceBoom::Create(parent, worldPosition);
#include "engine/core/Math.h"
#include "pieces/BlastEffect.h"

class EffectIceBoom : public pieces::BlastEffect {
  ENGINE_TYPE_NAME("EffectIceBoom")
 public:
  static EffectIceBoom* Create(engine::Transform* parent, engine::Vec3 worldPosition);
};
