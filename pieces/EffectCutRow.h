#pragma once
// A timed one-shot effect for a row cut off the board: it waits its time, runs the callback, and goes.
//   EffectCutRow::Creat(parent)->PlayEffect(callback);
#include "pieces/TimedEffect.h"

class EffectCutRow : public pieces::TimedEffect {
  ENGINE_TYPE_NAME("EffectCutRow")
 public:
  static EffectCutRow* Creat(engine::Transform* parent);
};
