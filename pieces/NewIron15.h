#pragma once
// An iron block 1 wide and 5 high (cell code 97) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron15 : public pieces::IronBlock<1, 5> {
  ENGINE_TYPE_NAME("NewIron15")
 public:
  static NewIron15* Create();
};
