#pragma once
// One more ball, and an area-bomb ball (kills the brick it hits and its neighbours) in every later shot (cell code 67).
#include "pieces/CollectableProp.h"

class NewAddBoomBallThree : public pieces::BallItem<1, GameLevelLink::mBoomThreeNum> {
  ENGINE_TYPE_NAME("NewAddBoomBallThree")
 public:
  static NewAddBoomBallThree* Create();
};
