#pragma once
// A triangle brick over a 2 x 2 box, right angle at the upper right (cell code 34; plus 200, 400,
// 600 under ice). It holds all four cells of its box.
#include "pieces/TriangleBrick.h"

class NewBrickTriangleBig2 : public pieces::TriangleBigBrick<2> {
  ENGINE_TYPE_NAME("NewBrickTriangleBig2")
 public:
  static NewBrickTriangleBig2* Create();
};
