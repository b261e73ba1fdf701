#pragma once
// A triangle brick over a 2 x 2 box, right angle at the lower left (cell code 36; plus 200, 400,
// 600 under ice). The upper right cell of the box stays free.
#include "pieces/TriangleBrick.h"

class NewBrickTriangleBig4 : public pieces::TriangleBigBrick<4> {
  ENGINE_TYPE_NAME("NewBrickTriangleBig4")
 public:
  static NewBrickTriangleBig4* Create();
};
