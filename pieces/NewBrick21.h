#pragma once
// A numbered brick two cells wide, one high (cell code 87; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick21 : public pieces::WideBrick<2> {
  ENGINE_TYPE_NAME("NewBrick21")
 public:
  static NewBrick21* Create();
};
