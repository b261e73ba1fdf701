#pragma once
// A 2 x 2 triangle turning counter-clockwise on the spot (cell code 52).
#include "pieces/ObstacleProp.h"

class NewTriangleCounterclockwise : public pieces::RotatingObstacle<2> {
  ENGINE_TYPE_NAME("NewTriangleCounterclockwise")
 public:
  static NewTriangleCounterclockwise* Create();
};
