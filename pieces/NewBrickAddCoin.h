#pragma once
// The diamond brick (cell code 30): whenever it leaves the board, broken, blown up, cut off by a
// row removal or pushed out, it gives the player one diamond for this level.
#include "gameplay/NewBrickParent.h"

class NewBrickAddCoin : public NewBrickParent {
  ENGINE_TYPE_NAME("NewBrickAddCoin")
 public:
  static NewBrickAddCoin* Create();
  void Death(bool playparticle) override;
  void Death(Callback<> checkPoint, bool playeffect, bool playparticle) override;
  void BoomDeath(Callback<> checkPoint, bool playboomeffect, bool playeffect) override;
  void PlayEffect() override;

 private:
  void CountDiamond();
};
