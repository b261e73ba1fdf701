#pragma once
// A triangle brick over one cell, right angle at the lower right (cell code 2; plus 200, 400,
// 600 under ice).
#include "pieces/TriangleBrick.h"

class NewBrickTriangle1 : public pieces::TriangleBrick<1> {
  ENGINE_TYPE_NAME("NewBrickTriangle1")
 public:
  static NewBrickTriangle1* Create();
};
