#pragma once
// Strikes every brick of its column when a ball passes (cell code 12).
#include "pieces/LaserProp.h"

class NewColumnLaser : public pieces::LaserProp {
  ENGINE_TYPE_NAME("NewColumnLaser")
 public:
  static NewColumnLaser* Create();
  void ColumnLaserHit();

 protected:
  void LaserHit() override { ColumnLaserHit(); }
};
