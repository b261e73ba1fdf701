#pragma once
// One more ball, and a column-laser ball in every later shot of the level (cell code 63).
#include "pieces/CollectableProp.h"

class NewAddLaserColumnBall : public pieces::BallItem<1, GameLevelLink::mLaserColumnNum> {
  ENGINE_TYPE_NAME("NewAddLaserColumnBall")
 public:
  static NewAddLaserColumnBall* Create();
};
