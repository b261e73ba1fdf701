/*
 * Builds the diamond pickup, passes its reward to the level link and its sound to the speaker.
 */
#include "pieces/NewAddCoin.h"

#include "framework/audio/Speaker.h"
#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddCoin, pieces::BuildTriggerProp<NewAddCoin>("NewAddCoin", "AddCoin"))
MEMBER_REGISTER_CODE(7, NewAddCoin::Create)

void NewAddCoin::Give(UIBoardLevel*, GameLevelLink* link) {
  // Without a level link no diamond is counted.
  if (link) link->AddAndShowDiamondText();
}

void NewAddCoin::PlaySound() const {
  if (Speaker::Instance) Speaker::Instance->PlayHitCoin();
}
