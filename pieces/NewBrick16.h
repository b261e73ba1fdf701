#pragma once
// A numbered brick one cell wide, 6 high (cell code 85; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick16 : public pieces::TallBrick<6> {
  ENGINE_TYPE_NAME("NewBrick16")
 public:
  static NewBrick16* Create();
};
