#pragma once
// One more ball for the next shots (cell code 6).
#include "pieces/CollectableProp.h"

class NewAddOneBall : public pieces::BallItem<1> {
  ENGINE_TYPE_NAME("NewAddOneBall")
 public:
  static NewAddOneBall* Create();
};
