#pragma once
// An iron block 6 wide and 1 high (cell code 105) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron61 : public pieces::IronBlock<6, 1> {
  ENGINE_TYPE_NAME("NewIron61")
 public:
  static NewIron61* Create();
};
