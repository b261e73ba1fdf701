/*
 * Builds the two-by-two brick template and ties cell code 88 to Create.
 */
#include "pieces/NewBrick22.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Both sides are 2 and must agree with the SquareBrick base.
engine::SceneObject* BuildNewBrick22() { return pieces::BuildBrick<NewBrick22>("NewBrick22", 2, 2); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick22", BuildNewBrick22);
MEMBER_REGISTER_CODE(88, NewBrick22::Create)

NewBrick22* NewBrick22::Create() { return pieces::CreateBrick<NewBrick22>("NewBrick22"); }
