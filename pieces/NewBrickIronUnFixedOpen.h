#pragma once
// A lock brick (cell code 22) that moves with the board, starts unlocked; it locks and unlocks at every floor step.
#include "pieces/LockBrick.h"

class NewBrickIronUnFixedOpen : public pieces::LockBrick<false, false> {
  ENGINE_TYPE_NAME("NewBrickIronUnFixedOpen")
 public:
  static NewBrickIronUnFixedOpen* Create();
};
