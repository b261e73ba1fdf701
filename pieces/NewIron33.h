#pragma once
// An iron block 3 wide and 3 high (cell code 107) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron33 : public pieces::IronBlock<3, 3> {
  ENGINE_TYPE_NAME("NewIron33")
 public:
  static NewIron33* Create();
};
