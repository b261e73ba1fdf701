#pragma once
// The in-level gift (cell code 37): the taken gift becomes a gift box that jumps to the gift
// slot and opens at the next turn end. No sound and no burst of its own.
#include "pieces/CollectableProp.h"

class NewAddGift : public pieces::CollectableProp {
  ENGINE_TYPE_NAME("NewAddGift")
 public:
  static NewAddGift* Create();

 protected:
  void Give(UIBoardLevel* board, GameLevelLink* link) override;
  void PlaySound() const override {}
  Burst BurstKind() const override { return Burst::None; }
};
