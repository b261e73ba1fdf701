/*
 * Builds the pickup for cell code 63; its whole effect comes from BallItem<1, mLaserColumnNum> in
 * the header.
 */
#include "pieces/NewAddLaserColumnBall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddLaserColumnBall, pieces::BuildTriggerProp<NewAddLaserColumnBall>("NewAddLaserColumnBall", "AddLaserColumnBall"))
MEMBER_REGISTER_CODE(63, NewAddLaserColumnBall::Create)
