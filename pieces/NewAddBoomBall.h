#pragma once
// One more ball, and a bomb ball (kills the brick it hits and leaves play) in every later shot (cell code 66).
#include "pieces/CollectableProp.h"

class NewAddBoomBall : public pieces::BallItem<1, GameLevelLink::mBoomNum> {
  ENGINE_TYPE_NAME("NewAddBoomBall")
 public:
  static NewAddBoomBall* Create();
};
