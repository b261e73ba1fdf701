/*
 * Builds the three-high brick template and ties cell code 82 to Create.
 */
#include "pieces/NewBrick13.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 1, height 3; the height must agree with TallBrick<3>.
engine::SceneObject* BuildNewBrick13() { return pieces::BuildBrick<NewBrick13>("NewBrick13", 1, 3); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick13", BuildNewBrick13);
MEMBER_REGISTER_CODE(82, NewBrick13::Create)

NewBrick13* NewBrick13::Create() { return pieces::CreateBrick<NewBrick13>("NewBrick13"); }
