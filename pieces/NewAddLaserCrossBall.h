#pragma once
// One more ball, and a cross-laser ball in every later shot of the level (cell code 65).
#include "pieces/CollectableProp.h"

class NewAddLaserCrossBall : public pieces::BallItem<1, GameLevelLink::mLaserCrossNum> {
  ENGINE_TYPE_NAME("NewAddLaserCrossBall")
 public:
  static NewAddLaserCrossBall* Create();
};
