/*
 * Builds the pickup for cell code 65; its whole effect comes from BallItem<1, mLaserCrossNum> in
 * the header.
 */
#include "pieces/NewAddLaserCrossBall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddLaserCrossBall, pieces::BuildTriggerProp<NewAddLaserCrossBall>("NewAddLaserCrossBall", "AddLaserCrossBall"))
MEMBER_REGISTER_CODE(65, NewAddLaserCrossBall::Create)
