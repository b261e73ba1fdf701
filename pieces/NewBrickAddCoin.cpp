/*
 * Adds a diamond to the level count as the brick dies, then lets the brick base finish the death.
 * Both ways to die, Death and BoomDeath, go through CountDiamond.
 */
#include "pieces/NewBrickAddCoin.h"

#include "engine/core/Templates.h"
#include "framework/audio/Speaker.h"
#include "gameplay/MemberManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/EffectBrickLook.h"
#include "screens/UIControl.h"

namespace {

engine::SceneObject* BuildNewBrickAddCoin() {
  return pieces::BuildMarkedBrick<NewBrickAddCoin>("NewBrickAddCoin", "Textures/Game/Brick/MarkDiamond", false);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickAddCoin", BuildNewBrickAddCoin);
MEMBER_REGISTER_CODE(30, NewBrickAddCoin::Create)

NewBrickAddCoin* NewBrickAddCoin::Create() { return pieces::CreateBrick<NewBrickAddCoin>("NewBrickAddCoin"); }

void NewBrickAddCoin::CountDiamond() {
  // With no board or no level link the diamond is dropped, and the death still goes on.
  if (UIBoardLevel* board = Board(); board && board->Link()) board->Link()->AddAndShowDiamondText();
}

// Forwards to the longer overload, so the diamond is counted in one place.
void NewBrickAddCoin::Death(bool playparticle) { Death(nullptr, false, playparticle); }

void NewBrickAddCoin::Death(Callback<> checkPoint, bool playeffect, bool playparticle) {
  // A second call on a dead brick must stop here, or it would count another diamond.
  if (IsDead()) return;
  if (playparticle)
    if (UIControl* control = UIControl::gUIControl) control->ShowAddCoinBreakEffect(transform().position());
  CountDiamond();
  // The base gets false for playparticle because the coin break effect above has already taken
  // that part.
  NewBrickParent::Death(std::move(checkPoint), playeffect, false);
}

void NewBrickAddCoin::BoomDeath(Callback<> checkPoint, bool playboomeffect, bool playeffect) {
  // The same guard as in Death, so a brick that has died one way pays nothing the other way.
  if (IsDead()) return;
  CountDiamond();
  NewBrickParent::BoomDeath(std::move(checkPoint), playboomeffect, playeffect);
}

void NewBrickAddCoin::PlayEffect() {
  if (Speaker::Instance) Speaker::Instance->PlayHitCoin();
}
