#pragma once
// One more ball, and a ball of power 3 in every later shot of the level (cell code 61).
#include "pieces/CollectableProp.h"

class NewAddBallThree : public pieces::BallItem<1, GameLevelLink::mThreePowerNum> {
  ENGINE_TYPE_NAME("NewAddBallThree")
 public:
  static NewAddBallThree* Create();
};
