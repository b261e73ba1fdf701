/*
 * Builds the two-high brick template and ties cell code 81 to Create.
 */
#include "pieces/NewBrick12.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width comes first, then height; the 2 must agree with TallBrick<2>.
engine::SceneObject* BuildNewBrick12() { return pieces::BuildBrick<NewBrick12>("NewBrick12", 1, 2); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick12", BuildNewBrick12);
MEMBER_REGISTER_CODE(81, NewBrick12::Create)

NewBrick12* NewBrick12::Create() { return pieces::CreateBrick<NewBrick12>("NewBrick12"); }
