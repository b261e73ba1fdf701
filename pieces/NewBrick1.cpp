/*
 * Builds the one-cell brick template and ties cell code 1 to Create.
 */
#include "pieces/NewBrick1.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

engine::SceneObject* BuildNewBrick1() { return pieces::BuildBrick<NewBrick1>("NewBrick1", 1, 1); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick1", BuildNewBrick1);
// Only code 1 is registered here, not 201, 401 or 601.
MEMBER_REGISTER_CODE(1, NewBrick1::Create)

NewBrick1* NewBrick1::Create() { return pieces::CreateBrick<NewBrick1>("NewBrick1"); }
