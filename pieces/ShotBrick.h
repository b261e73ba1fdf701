#pragma once
// A one-cell brick whose death sends rockets (which destroy) or ice shots (which freeze) to
// bricks picked at random. Its face keeps its own colour; the number shows the hit points.
#include "gameplay/NewBrickParent.h"
#include "pieces/RandomShots.h"
#include "pieces/EffectBrickLook.h"

namespace pieces {

// Count: how many targets; IceLevel: 0 for rockets, the ice level given (or -1: drawn 1 to 3).
template <int Count, int IceLevel>
class ShotBrick : public NewBrickParent {
 public:
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override {
    NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
    brickType = IceLevel == 0 ? Define::rocket : Define::ice;
  }
  void UpdateTextFace() override { ShowHitPointsOnly(this); }
  void PlayEffect() override {
    if constexpr (IceLevel == 0)
      FireRockets(this, Count);
    else
      FireIce(this, Count, IceLevel > 0 ? IceLevel : 0);
  }
};

}  // namespace pieces
