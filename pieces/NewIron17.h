#pragma once
// An iron block 1 wide and 7 high (cell code 99) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron17 : public pieces::IronBlock<1, 7> {
  ENGINE_TYPE_NAME("NewIron17")
 public:
  static NewIron17* Create();
};
