#pragma once
// A 2 x 2 windmill turning clockwise on the spot (cell code 41).
#include "pieces/ObstacleProp.h"

class NewWindmillClockwise : public pieces::RotatingObstacle<2> {
  ENGINE_TYPE_NAME("NewWindmillClockwise")
 public:
  static NewWindmillClockwise* Create();
};
