#pragma once
// A triangle brick over a 2 x 2 box, right angle at the lower right (cell code 33; plus 200, 400,
// 600 under ice). The upper left cell of the box stays free.
#include "pieces/TriangleBrick.h"

class NewBrickTriangleBig1 : public pieces::TriangleBigBrick<1> {
  ENGINE_TYPE_NAME("NewBrickTriangleBig1")
 public:
  static NewBrickTriangleBig1* Create();
};
