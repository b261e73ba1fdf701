#pragma once
// A rotating shooter whose rotor turns counter-clockwise (cell code 46).
#include "pieces/RotateShooter.h"

class NewRotateCounterShoot : public pieces::RotateShooter {
  ENGINE_TYPE_NAME("NewRotateCounterShoot")
 public:
  static NewRotateCounterShoot* Create();
};
