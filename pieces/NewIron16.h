#pragma once
// An iron block 1 wide and 6 high (cell code 98) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron16 : public pieces::IronBlock<1, 6> {
  ENGINE_TYPE_NAME("NewIron16")
 public:
  static NewIron16* Create();
};
