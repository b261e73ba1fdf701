#pragma once
// A special brick, a row laser: its death kills the bricks of its row, locked ones spared (cell code 15).
#include "pieces/AreaBrick.h"

class NewBrickRowLaser : public pieces::AreaBrick<pieces::Area::Row> {
  ENGINE_TYPE_NAME("NewBrickRowLaser")
 public:
  static NewBrickRowLaser* Create();
};
