#pragma once
// An iron block 5 wide and 1 high (cell code 104) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron51 : public pieces::IronBlock<5, 1> {
  ENGINE_TYPE_NAME("NewIron51")
 public:
  static NewIron51* Create();
};
