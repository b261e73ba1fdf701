/*
 * Registers the prop's trigger template and ties cell code 62 to Create.
 */
#include "pieces/NewAddBallFour.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddBallFour, pieces::BuildTriggerProp<NewAddBallFour>("NewAddBallFour", "AddBallFour"))
MEMBER_REGISTER_CODE(62, NewAddBallFour::Create)
