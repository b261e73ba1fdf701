#pragma once
// An iron block 1 wide and 3 high (cell code 95) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron13 : public pieces::IronBlock<1, 3> {
  ENGINE_TYPE_NAME("NewIron13")
 public:
  static NewIron13* Create();
};
