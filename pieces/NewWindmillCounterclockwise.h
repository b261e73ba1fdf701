#pragma once
// A 2 x 2 windmill turning counter-clockwise on the spot (cell code 42).
#include "pieces/ObstacleProp.h"

class NewWindmillCounterclockwise : public pieces::RotatingObstacle<2> {
  ENGINE_TYPE_NAME("NewWindmillCounterclockwise")
 public:
  static NewWindmillCounterclockwise* Create();
};
