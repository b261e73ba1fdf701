#pragma once
// A 2 x 2 bar turning clockwise on the spot (cell code 47).
#include "pieces/ObstacleProp.h"

class NewLineClockwise : public pieces::RotatingObstacle<2> {
  ENGINE_TYPE_NAME("NewLineClockwise")
 public:
  static NewLineClockwise* Create();
};
