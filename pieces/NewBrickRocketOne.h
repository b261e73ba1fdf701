#pragma once
// A special brick (cell code 25): its death sends one rocket that destroys a brick picked at random.
#include "pieces/ShotBrick.h"

class NewBrickRocketOne : public pieces::ShotBrick<1, 0> {
  ENGINE_TYPE_NAME("NewBrickRocketOne")
 public:
  static NewBrickRocketOne* Create();
};
