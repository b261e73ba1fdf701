#pragma once
// A timed one-shot effect for a ball added to the launcher: it waits its time, runs the callback, and goes.
//   EffectAddBall::Creat(parent)->PlayEffect(callback);
#include "pieces/TimedEffect.h"

class EffectAddBall : public pieces::TimedEffect {
  ENGINE_TYPE_NAME("EffectAddBall")
 public:
  static EffectAddBall* Creat(engine::Transform* parent);
};
