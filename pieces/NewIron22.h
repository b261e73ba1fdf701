#pragma once
// An iron block 2 wide and 2 high (cell code 101) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIron22 : public pieces::IronBlock<2, 2> {
  ENGINE_TYPE_NAME("NewIron22")
 public:
  static NewIron22* Create();
};
