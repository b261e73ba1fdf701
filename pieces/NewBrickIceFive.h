#pragma once
// A special brick (cell code 28): its death freezes five bricks without ice, each at a level drawn from 1 to 3.
#include "pieces/ShotBrick.h"

class NewBrickIceFive : public pieces::ShotBrick<5, -1> {
  ENGINE_TYPE_NAME("NewBrickIceFive")
 public:
  static NewBrickIceFive* Create();
};
