#pragma once
// An iron block 4 wide and 1 high (cell code 103) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron41 : public pieces::IronBlock<4, 1> {
  ENGINE_TYPE_NAME("NewIron41")
 public:
  static NewIron41* Create();
};
