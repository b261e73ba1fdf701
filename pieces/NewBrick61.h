#pragma once
// A numbered brick 6 cells wide, one high (cell code 92; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick61 : public pieces::WideBrick<6> {
  ENGINE_TYPE_NAME("NewBrick61")
 public:
  static NewBrick61* Create();
};
