#pragma once
// A numbered brick one cell wide, 3 high (cell code 82; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick13 : public pieces::TallBrick<3> {
  ENGINE_TYPE_NAME("NewBrick13")
 public:
  static NewBrick13* Create();
};
