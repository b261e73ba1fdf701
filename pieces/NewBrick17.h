#pragma once
// A numbered brick one cell wide, 7 high (cell code 86; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick17 : public pieces::TallBrick<7> {
  ENGINE_TYPE_NAME("NewBrick17")
 public:
  static NewBrick17* Create();
};
