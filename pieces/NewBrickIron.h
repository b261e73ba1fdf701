#pragma once
// The iron brick (cell code 18): a numbered brick that stays where it is while the board steps
// down, and that pieces falling onto it stop above.
#include "gameplay/NewBrickParent.h"

class NewBrickIron : public NewBrickParent {
  ENGINE_TYPE_NAME("NewBrickIron")
 public:
  static NewBrickIron* Create();
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
};
