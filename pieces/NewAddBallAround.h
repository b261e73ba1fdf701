#pragma once
// One more ball, and an around-hit ball (a hit also strikes the 8 neighbours) in every later shot (cell code 69).
#include "pieces/CollectableProp.h"

class NewAddBallAround : public pieces::BallItem<1, GameLevelLink::mAroundHitNum> {
  ENGINE_TYPE_NAME("NewAddBallAround")
 public:
  static NewAddBallAround* Create();
};
