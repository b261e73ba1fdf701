#pragma once
// A rotating shooter whose rotor turns clockwise (cell code 45).
#include "pieces/RotateShooter.h"

class NewRotateShoot : public pieces::RotateShooter {
  ENGINE_TYPE_NAME("NewRotateShoot")
 public:
  static NewRotateShoot* Create();
};
