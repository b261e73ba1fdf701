#pragma once
// A lock brick (cell code 19) that stays in place, starts locked; it locks and unlocks at every floor step.
#include "pieces/LockBrick.h"

class NewBrickIronFixedClose : public pieces::LockBrick<true, true> {
  ENGINE_TYPE_NAME("NewBrickIronFixedClose")
 public:
  static NewBrickIronFixedClose* Create();
};
