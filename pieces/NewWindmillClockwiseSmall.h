#pragma once
// A one-cell windmill turning clockwise on the spot (cell code 43).
#include "pieces/ObstacleProp.h"

class NewWindmillClockwiseSmall : public pieces::RotatingObstacle<1> {
  ENGINE_TYPE_NAME("NewWindmillClockwiseSmall")
 public:
  static NewWindmillClockwiseSmall* Create();
};
