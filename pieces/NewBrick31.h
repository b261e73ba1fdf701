#pragma once
// A numbered brick 3 cells wide, one high (cell code 89; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick31 : public pieces::WideBrick<3> {
  ENGINE_TYPE_NAME("NewBrick31")
 public:
  static NewBrick31* Create();
};
