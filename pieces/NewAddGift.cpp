/*
 * Builds the gift pickup and hands its reward to the board as an animation.
 */
#include "pieces/NewAddGift.h"

#include "gameplay/MemberManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddGift, pieces::BuildTriggerProp<NewAddGift>("NewAddGift", "AddGift"))
MEMBER_REGISTER_CODE(37, NewAddGift::Create)

void NewAddGift::Give(UIBoardLevel* board, GameLevelLink*) {
  // The animation gets the centre of the gift's own cell in world space.
  if (board) board->ShowGetGameGiftAnimation(GetCenterWorldPosition());
}
