/*
 * Registers the prop's trigger template and ties cell code 60 to Create.
 */
#include "pieces/NewAddBallTwo.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewAddBallTwo, pieces::BuildTriggerProp<NewAddBallTwo>("NewAddBallTwo", "AddBallTwo"))
MEMBER_REGISTER_CODE(60, NewAddBallTwo::Create)
