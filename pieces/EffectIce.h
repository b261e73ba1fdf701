#pragma once
// The flying ice shot that a dying ice brick sends to each target; on arrival it crushes and the
// brick's callback shows the target's new ice. See pieces/FlightEffect.h.
//   EffectIce::Create(canvas)->AnimateGainReward(target, callback);
#include "pieces/FlightEffect.h"

namespace engine {
class Transform;
}

class EffectIce : public pieces::FlightEffect {
  ENGINE_TYPE_NAME("EffectIce")
 public:
  static EffectIce* Create(engine::Transform* parent);

 protected:
  void Arrive(NewBrickParent* target) override;
};
