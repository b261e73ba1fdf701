#pragma once
// A 2 x 2 bomb brick (cell code 31): its death blows up every brick on the board.
#include "pieces/BoardBombBrick.h"

class NewBrickBigBoom : public pieces::BoardBombBrick<pieces::SquareBrick> {
  ENGINE_TYPE_NAME("NewBrickBigBoom")
 public:
  static NewBrickBigBoom* Create();
};
