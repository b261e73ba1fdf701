#pragma once
// A triangle brick over one cell, right angle at the upper right (cell code 3; plus 200, 400,
// 600 under ice).
#include "pieces/TriangleBrick.h"

class NewBrickTriangle2 : public pieces::TriangleBrick<2> {
  ENGINE_TYPE_NAME("NewBrickTriangle2")
 public:
  static NewBrickTriangle2* Create();
};
