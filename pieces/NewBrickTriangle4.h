#pragma once
// A triangle brick over one cell, right angle at the lower left (cell code 5; plus 200, 400,
// 600 under ice).
#include "pieces/TriangleBrick.h"

class NewBrickTriangle4 : public pieces::TriangleBrick<4> {
  ENGINE_TYPE_NAME("NewBrickTriangle4")
 public:
  static NewBrickTriangle4* Create();
};
