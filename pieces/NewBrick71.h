#pragma once
// A numbered brick 7 cells wide, one high (cell code 93; plus 200, 400, 600 under ice).
#include "pieces/ShapeBrick.h"

class NewBrick71 : public pieces::WideBrick<7> {
  ENGINE_TYPE_NAME("NewBrick71")
 public:
  static NewBrick71* Create();
};
