#pragma once
// A numbered brick one cell wide, 5 high (cell code 84; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick15 : public pieces::TallBrick<5> {
  ENGINE_TYPE_NAME("NewBrick15")
 public:
  static NewBrick15* Create();
};
