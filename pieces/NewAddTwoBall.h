#pragma once
// Two more balls for the next shots (cell code 58).
#include "pieces/CollectableProp.h"

class NewAddTwoBall : public pieces::BallItem<2> {
  ENGINE_TYPE_NAME("NewAddTwoBall")
 public:
  static NewAddTwoBall* Create();
};
