#pragma once
// A triangle brick over one cell, right angle at the upper left (cell code 4; plus 200, 400,
// 600 under ice).
#include "pieces/TriangleBrick.h"

class NewBrickTriangle3 : public pieces::TriangleBrick<3> {
  ENGINE_TYPE_NAME("NewBrickTriangle3")
 public:
  static NewBrickTriangle3* Create();
};
