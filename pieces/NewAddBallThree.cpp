/*
 * Registers the prop's trigger template and ties cell code 61 to Create.
 */
#include "pieces/NewAddBallThree.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddBallThree, pieces::BuildTriggerProp<NewAddBallThree>("NewAddBallThree", "AddBallThree"))
MEMBER_REGISTER_CODE(61, NewAddBallThree::Create)
