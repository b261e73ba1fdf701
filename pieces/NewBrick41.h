#pragma once
// A numbered brick 4 cells wide, one high (cell code 90; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick41 : public pieces::WideBrick<4> {
  ENGINE_TYPE_NAME("NewBrick41")
 public:
  static NewBrick41* Create();
};
