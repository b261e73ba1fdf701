/*
 * Registers the prop's trigger template and ties cell code 69 to its Create.
 */
#include "pieces/NewAddBallAround.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddBallAround, pieces::BuildTriggerProp<NewAddBallAround>("NewAddBallAround", "AddBallAround"))
MEMBER_REGISTER_CODE(69, NewAddBallAround::Create)
