#pragma once
// Strikes every brick of its row when a ball passes (cell code 11).
#include "pieces/LaserProp.h"

class NewRowlaser : public pieces::LaserProp {
  ENGINE_TYPE_NAME("NewRowlaser")
 public:
  static NewRowlaser* Create();
  void RowLaserHit();

 protected:
  void LaserHit() override { RowLaserHit(); }
};
