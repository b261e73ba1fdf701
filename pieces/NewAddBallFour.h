#pragma once
// One more ball, and a ball of power 4 in every later shot of the level (cell code 62).
#include "pieces/CollectableProp.h"

class NewAddBallFour : public pieces::BallItem<1, GameLevelLink::mFourPowerNum> {
  ENGINE_TYPE_NAME("NewAddBallFour")
 public:
  static NewAddBallFour* Create();
};
