#pragma once
// A numbered brick one cell wide, 4 high (cell code 83; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick14 : public pieces::TallBrick<4> {
  ENGINE_TYPE_NAME("NewBrick14")
 public:
  static NewBrick14* Create();
};
