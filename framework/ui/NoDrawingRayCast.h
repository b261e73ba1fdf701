#pragma once
// An invisible touch area: takes part in hit tests over its rectangle like any graphic (blocking
// and receiving touches) and draws nothing.
#include "engine/ui/Graphic.h"

class NoDrawingRayCast : public engine::Graphic {
  ENGINE_TYPE_NAME("NoDrawingRayCast")

  void OnDraw(engine::UiPainter& /*painter*/) const override {}
};
