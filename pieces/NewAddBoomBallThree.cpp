/*
 * Builds the pickup for cell code 67; its whole effect comes from BallItem<1, mBoomThreeNum> in
 * the header.
 */
#include "pieces/NewAddBoomBallThree.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddBoomBallThree, pieces::BuildTriggerProp<NewAddBoomBallThree>("NewAddBoomBallThree", "AddBoomBallThree"))
MEMBER_REGISTER_CODE(67, NewAddBoomBallThree::Create)
