#pragma once
// An iron block 1 wide and 4 high (cell code 96) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron14 : public pieces::IronBlock<1, 4> {
  ENGINE_TYPE_NAME("NewIron14")
 public:
  static NewIron14* Create();
};
