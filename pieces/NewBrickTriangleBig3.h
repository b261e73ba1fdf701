#pragma once
// A triangle brick over a 2 x 2 box, right angle at the upper left (cell code 35; plus 200, 400,
// 600 under ice). It holds all four cells of its box.
#include "pieces/TriangleBrick.h"

class NewBrickTriangleBig3 : public pieces::TriangleBigBrick<3> {
  ENGINE_TYPE_NAME("NewBrickTriangleBig3")
 public:
  static NewBrickTriangleBig3* Create();
};
