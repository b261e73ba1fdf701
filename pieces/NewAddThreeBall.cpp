/*
 * Builds the pickup for cell code 59; the 3 of BallItem<3> sets the gain.
 */
#include "pieces/NewAddThreeBall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddThreeBall, pieces::BuildTriggerProp<NewAddThreeBall>("NewAddThreeBall", "AddThreeBall"))
MEMBER_REGISTER_CODE(59, NewAddThreeBall::Create)
