/*
 * Builds the pickup for cell code 68; its whole effect comes from BallItem<1, mBoomPowerNum> in
 * the header.
 */
#include "pieces/NewAddBoomBallPower.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddBoomBallPower, pieces::BuildTriggerProp<NewAddBoomBallPower>("NewAddBoomBallPower", "AddBoomBallPower"))
MEMBER_REGISTER_CODE(68, NewAddBoomBallPower::Create)
