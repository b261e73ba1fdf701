/*
 * Carries out the single take of an item. PropHit spends the use, plays the sound, lets the
 * subclass give its reward, reports the hit and ends in Death, which shows the burst and takes the
 * item off the board.
 */
#include "pieces/CollectableProp.h"

#include "framework/audio/Speaker.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

namespace pieces {

void CollectableProp::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewPropParent::Init(parent, gridrow, gridcolumn, rank);
  // An item has one use, whatever rank was passed in.
  mRank = 1;
}

void CollectableProp::PlaySound() const {
  if (Speaker::Instance) Speaker::Instance->PlayHitBall();
}

void CollectableProp::PropHit() {
  if (mRank <= 0 || IsDead()) return;
  // Spent before Give, so a hit that arrives while the reward is handed out finds nothing left.
  --mRank;
  PlaySound();
  UIBoardLevel* board = Board();
  GameLevelLink* link = board ? board->Link() : nullptr;
  engine::Ref<CollectableProp> self(this);
  Give(board, link);
  if (link) link->OnSomethingHit();
  // Give or the hit report may have destroyed this item, so the weak reference is tested before
  // touching it again.
  if (self) Death(true);
}

void CollectableProp::Death(bool) {
  if (IsDead()) return;
  if (UIControl* control = UIControl::gUIControl) {
    const engine::Vec3 at = GetCenterWorldPosition();
    if (BurstKind() == Burst::AddBall) control->ShowAddBallBreakEffect(at);
    if (BurstKind() == Burst::Coin) control->ShowAddCoinBreakEffect(at);
  }
  TakeOff();
}

}  // namespace pieces
