#pragma once
// One more ball, and a row-laser ball in every later shot of the level (cell code 64).
#include "pieces/CollectableProp.h"

class NewAddLaserRowBall : public pieces::BallItem<1, GameLevelLink::mLaserRowNum> {
  ENGINE_TYPE_NAME("NewAddLaserRowBall")
 public:
  static NewAddLaserRowBall* Create();
};
