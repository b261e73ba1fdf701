#pragma once
// An iron block 2 wide and 1 high (cell code 100) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron21 : public pieces::IronBlock<2, 1> {
  ENGINE_TYPE_NAME("NewIron21")
 public:
  static NewIron21* Create();
};
