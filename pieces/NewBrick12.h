#pragma once
// A numbered brick one cell wide, 2 high (cell code 81; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick12 : public pieces::TallBrick<2> {
  ENGINE_TYPE_NAME("NewBrick12")
 public:
  static NewBrick12* Create();
};
