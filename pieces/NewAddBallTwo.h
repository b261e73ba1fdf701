#pragma once
// One more ball, and a ball of power 2 in every later shot of the level (cell code 60).
#include "pieces/CollectableProp.h"

class NewAddBallTwo : public pieces::BallItem<1, GameLevelLink::mTwoPowerNum> {
  ENGINE_TYPE_NAME("NewAddBallTwo")
 public:
  static NewAddBallTwo* Create();
};
