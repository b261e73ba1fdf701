#pragma once
// A 2 x 2 triangle turning clockwise on the spot (cell code 51).
#include "pieces/ObstacleProp.h"

class NewTriangleClockwise : public pieces::RotatingObstacle<2> {
  ENGINE_TYPE_NAME("NewTriangleClockwise")
 public:
  static NewTriangleClockwise* Create();
};
