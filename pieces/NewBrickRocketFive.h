#pragma once
// A special brick (cell code 26): its death sends five rockets, each destroying a brick picked at random.
#include "pieces/ShotBrick.h"

class NewBrickRocketFive : public pieces::ShotBrick<5, 0> {
  ENGINE_TYPE_NAME("NewBrickRocketFive")
 public:
  static NewBrickRocketFive* Create();
};
