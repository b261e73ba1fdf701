#pragma once
// Three more balls for the next shots (cell code 59).
#include "pieces/CollectableProp.h"

class NewAddThreeBall : public pieces::BallItem<3> {
  ENGINE_TYPE_NAME("NewAddThreeBall")
 public:
  static NewAddThreeBall* Create();
};
