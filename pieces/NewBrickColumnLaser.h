#pragma once
// A special brick, a column laser: its death kills every brick of its column (cell code 16).
#include "pieces/AreaBrick.h"

class NewBrickColumnLaser : public pieces::AreaBrick<pieces::Area::Column> {
  ENGINE_TYPE_NAME("NewBrickColumnLaser")
 public:
  static NewBrickColumnLaser* Create();
};
