#pragma once
// A numbered brick the plain one-cell brick (cell code 1; plus 200, 400, 600 under ice).
// It behaves exactly as the brick base.
#include "gameplay/NewBrickParent.h"

class NewBrick1 : public NewBrickParent {
  ENGINE_TYPE_NAME("NewBrick1")
 public:
  static NewBrick1* Create();
};
