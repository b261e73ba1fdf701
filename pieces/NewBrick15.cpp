/*
 * Builds the five-high brick template and ties cell code 84 to Create.
 */
#include "pieces/NewBrick15.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 1, height 5; the height must agree with TallBrick<5>.
engine::SceneObject* BuildNewBrick15() { return pieces::BuildBrick<NewBrick15>("NewBrick15", 1, 5); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick15", BuildNewBrick15);
MEMBER_REGISTER_CODE(84, NewBrick15::Create)

NewBrick15* NewBrick15::Create() { return pieces::CreateBrick<NewBrick15>("NewBrick15"); }
