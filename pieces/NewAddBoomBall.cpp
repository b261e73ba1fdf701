/*
 * Builds the pickup whose death-ball counter is mBoomNum and ties cell code 66 to its factory.
 */
#include "pieces/NewAddBoomBall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddBoomBall, pieces::BuildTriggerProp<NewAddBoomBall>("NewAddBoomBall", "AddBoomBall"))
MEMBER_REGISTER_CODE(66, NewAddBoomBall::Create)
