#pragma once
// An iron block of one cell (cell code 24) that pieces stepping down pass over.
#include "pieces/ObstacleProp.h"

class NewIronOpen : public pieces::IronBlock<1, 1> {
  ENGINE_TYPE_NAME("NewIronOpen")
 public:
  static NewIronOpen* Create();
};
