#pragma once
// A timed one-shot effect for bricks' points halved: it waits its time, runs the callback, and goes.
//   EffectCutValue::Creat(parent)->PlayEffect(callback);
#include "pieces/TimedEffect.h"

class EffectCutValue : public pieces::TimedEffect {
  ENGINE_TYPE_NAME("EffectCutValue")
 public:
  static EffectCutValue* Creat(engine::Transform* parent);
};
