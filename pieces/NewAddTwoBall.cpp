/*
 * Builds the pickup for cell code 58; the 2 of BallItem<2> sets the gain.
 */
#include "pieces/NewAddTwoBall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddTwoBall, pieces::BuildTriggerProp<NewAddTwoBall>("NewAddTwoBall", "AddTwoBall"))
MEMBER_REGISTER_CODE(58, NewAddTwoBall::Create)
