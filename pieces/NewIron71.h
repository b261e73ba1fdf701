#pragma once
// An iron block 7 wide and 1 high (cell code 106) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron71 : public pieces::IronBlock<7, 1> {
  ENGINE_TYPE_NAME("NewIron71")
 public:
  static NewIron71* Create();
};
