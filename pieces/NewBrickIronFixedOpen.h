#pragma once
// A lock brick (cell code 20) that stays in place, starts unlocked; it locks and unlocks at every floor step.
#include "pieces/LockBrick.h"

class NewBrickIronFixedOpen : public pieces::LockBrick<true, false> {
  ENGINE_TYPE_NAME("NewBrickIronFixedOpen")
 public:
  static NewBrickIronFixedOpen* Create();
};
