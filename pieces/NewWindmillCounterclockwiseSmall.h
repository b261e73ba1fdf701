#pragma once
// A one-cell windmill turning counter-clockwise on the spot (cell code 44).
#include "pieces/ObstacleProp.h"

class NewWindmillCounterclockwiseSmall : public pieces::RotatingObstacle<1> {
  ENGINE_TYPE_NAME("NewWindmillCounterclockwiseSmall")
 public:
  static NewWindmillCounterclockwiseSmall* Create();
};
