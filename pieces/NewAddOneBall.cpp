/*
 * Builds the pickup for cell code 6; BallItem<1> names no special-ball counter.
 */
#include "pieces/NewAddOneBall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddOneBall, pieces::BuildTriggerProp<NewAddOneBall>("NewAddOneBall", "AddOneBall"))
MEMBER_REGISTER_CODE(6, NewAddOneBall::Create)
