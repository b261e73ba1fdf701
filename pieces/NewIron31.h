#pragma once
// An iron block 3 wide and 1 high (cell code 102) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron31 : public pieces::IronBlock<3, 1> {
  ENGINE_TYPE_NAME("NewIron31")
 public:
  static NewIron31* Create();
};
