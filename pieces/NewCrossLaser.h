#pragma once
// Strikes every brick of its row and of its column (a brick in both is struck twice) when a ball passes (cell code 13).
#include "pieces/LaserProp.h"

class NewCrossLaser : public pieces::LaserProp {
  ENGINE_TYPE_NAME("NewCrossLaser")
 public:
  static NewCrossLaser* Create();
  void CrossLaserHit();

 protected:
  void LaserHit() override { CrossLaserHit(); }
};
