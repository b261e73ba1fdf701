#pragma once
// A numbered brick 5 cells wide, one high (cell code 91; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick51 : public pieces::WideBrick<5> {
  ENGINE_TYPE_NAME("NewBrick51")
 public:
  static NewBrick51* Create();
};
