#pragma once
// A short burst left on the board that destroys itself a second after it starts: the rocket
// blast (tinted to the brick) and the ice burst.
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace pieces {

class BlastEffect : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 1.0f;
  void Start() override { StartSequence(DelayDelete()); }

 private:
  engine::Sequence DelayDelete();
};

}  // namespace pieces
