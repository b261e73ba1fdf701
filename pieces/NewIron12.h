#pragma once
// An iron block 1 wide and 2 high (cell code 94) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron12 : public pieces::IronBlock<1, 2> {
  ENGINE_TYPE_NAME("NewIron12")
 public:
  static NewIron12* Create();
};
