#pragma once
// A 3 x 3 bomb brick (cell code 32): its death blows up every brick on the board.
#include "pieces/BoardBombBrick.h"

class NewBrickGiantBoom : public pieces::BoardBombBrick<pieces::BlockBrick> {
  ENGINE_TYPE_NAME("NewBrickGiantBoom")
 public:
  static NewBrickGiantBoom* Create();
};
