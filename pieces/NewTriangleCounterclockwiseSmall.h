#pragma once
// A one-cell triangle turning counter-clockwise on the spot (cell code 54).
#include "pieces/ObstacleProp.h"

class NewTriangleCounterclockwiseSmall : public pieces::RotatingObstacle<1> {
  ENGINE_TYPE_NAME("NewTriangleCounterclockwiseSmall")
 public:
  static NewTriangleCounterclockwiseSmall* Create();
};
