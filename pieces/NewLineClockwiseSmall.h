#pragma once
// A one-cell bar turning clockwise on the spot (cell code 49).
#include "pieces/ObstacleProp.h"

class NewLineClockwiseSmall : public pieces::RotatingObstacle<1> {
  ENGINE_TYPE_NAME("NewLineClockwiseSmall")
 public:
  static NewLineClockwiseSmall* Create();
};
