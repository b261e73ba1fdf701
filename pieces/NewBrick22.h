#pragma once
// A numbered brick two cells wide and two high (cell code 88; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick22 : public pieces::SquareBrick {
  ENGINE_TYPE_NAME("NewBrick22")
 public:
  static NewBrick22* Create();
};
