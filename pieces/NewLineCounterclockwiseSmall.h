#pragma once
// A one-cell bar turning counter-clockwise on the spot (cell code 50).
#include "pieces/ObstacleProp.h"

class NewLineCounterclockwiseSmall : public pieces::RotatingObstacle<1> {
  ENGINE_TYPE_NAME("NewLineCounterclockwiseSmall")
 public:
  static NewLineCounterclockwiseSmall* Create();
};
