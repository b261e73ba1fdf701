/*
 * Builds the pickup for cell code 64; its whole effect comes from BallItem<1, mLaserRowNum> in the
 * header.
 */
#include "pieces/NewAddLaserRowBall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddLaserRowBall, pieces::BuildTriggerProp<NewAddLaserRowBall>("NewAddLaserRowBall", "AddLaserRowBall"))
MEMBER_REGISTER_CODE(64, NewAddLaserRowBall::Create)
