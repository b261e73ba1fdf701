#pragma once
// A one-cell triangle turning clockwise on the spot (cell code 53).
#include "pieces/ObstacleProp.h"

class NewTriangleClockwiseSmall : public pieces::RotatingObstacle<1> {
  ENGINE_TYPE_NAME("NewTriangleClockwiseSmall")
 public:
  static NewTriangleClockwiseSmall* Create();
};
