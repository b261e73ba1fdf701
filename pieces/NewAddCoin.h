#pragma once
// One diamond for this level (cell code 7): the diamond counter counts it and slides in.
#include "pieces/CollectableProp.h"

class NewAddCoin : public pieces::CollectableProp {
  ENGINE_TYPE_NAME("NewAddCoin")
 public:
  static NewAddCoin* Create();

 protected:
  void Give(UIBoardLevel* board, GameLevelLink* link) override;
  void PlaySound() const override;
  Burst BurstKind() const override { return Burst::Coin; }
};
