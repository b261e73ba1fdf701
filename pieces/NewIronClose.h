#pragma once
// A solid iron block of one cell (cell code 23): a piece stepping down stops above it.
#include "pieces/ObstacleProp.h"

class NewIronClose : public pieces::IronBlock<1, 1, false> {
  ENGINE_TYPE_NAME("NewIronClose")
 public:
  static NewIronClose* Create();
};
