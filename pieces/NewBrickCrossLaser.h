#pragma once
// A special brick, a cross laser: its death kills every brick of its row and its column (cell code 17).
#include "pieces/AreaBrick.h"

class NewBrickCrossLaser : public pieces::AreaBrick<pieces::Area::Cross> {
  ENGINE_TYPE_NAME("NewBrickCrossLaser")
 public:
  static NewBrickCrossLaser* Create();
};
