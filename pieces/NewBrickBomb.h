#pragma once
// A special brick, a bomb: its death kills the bricks of the 8 cells around it (cell code 14).
#include "pieces/AreaBrick.h"

class NewBrickBomb : public pieces::AreaBrick<pieces::Area::Around> {
  ENGINE_TYPE_NAME("NewBrickBomb")
 public:
  static NewBrickBomb* Create();
};
