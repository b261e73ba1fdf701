#pragma once
// One more ball, and a piercing-bomb ball (kills the brick it hits and flies on) in every later shot (cell code 68).
#include "pieces/CollectableProp.h"

class NewAddBoomBallPower : public pieces::BallItem<1, GameLevelLink::mBoomPowerNum> {
  ENGINE_TYPE_NAME("NewAddBoomBallPower")
 public:
  static NewAddBoomBallPower* Create();
};
