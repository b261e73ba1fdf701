#pragma once
// A special brick (cell code 27): its death freezes one brick without ice at level 3 (it cannot be hit).
#include "pieces/ShotBrick.h"

class NewBrickIceOne : public pieces::ShotBrick<1, 3> {
  ENGINE_TYPE_NAME("NewBrickIceOne")
 public:
  static NewBrickIceOne* Create();
};
