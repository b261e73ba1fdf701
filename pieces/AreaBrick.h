#pragma once
// A one-cell brick whose death kills the bricks of an area: around it (the bomb), along its row,
// its column or both (the laser bricks). While alive it is an ordinary numbered brick. A row
// laser spares locked bricks; the column and cross lasers and the bomb do not.
#include "pieces/AreaKill.h"
#include "gameplay/NewBrickParent.h"

namespace pieces {

template <Area A>
class AreaBrick : public NewBrickParent {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
    brickType = Define::laser;
  }
  void PlayEffect() override { FireArea(this, A); }
};

}  // namespace pieces
