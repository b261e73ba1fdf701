#pragma once
// A 2 x 2 bar turning counter-clockwise on the spot (cell code 48).
#include "pieces/ObstacleProp.h"

class NewLineCounterclockwise : public pieces::RotatingObstacle<2> {
  ENGINE_TYPE_NAME("NewLineCounterclockwise")
 public:
  static NewLineCounterclockwise* Create();
};
