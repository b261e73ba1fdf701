#pragma once
// The flying rocket that a dying rocket brick sends to each target; on arrival it crushes and
// leaves a rocket blast. See pieces/FlightEffect.h.
//   EffectRocket::Create(canvas)->AnimateGainReward(target, callback);
#include "pieces/FlightEffect.h"

namespace engine {
class Transform;
}

class EffectRocket : public pieces::FlightEffect {
  ENGINE_TYPE_NAME("EffectRocket")
 public:
  static EffectRocket* Create(engine::Transform* parent);

 protected:
  void Arrive(NewBrickParent* target) override;
};
