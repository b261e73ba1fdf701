#pragma once
// A lock brick (cell code 21) that moves with the board, starts locked; it locks and unlocks at every floor step.
#include "pieces/LockBrick.h"

class NewBrickIronUnFixedClose : public pieces::LockBrick<false, true> {
  ENGINE_TYPE_NAME("NewBrickIronUnFixedClose")
 public:
  static NewBrickIronUnFixedClose* Create();
};
