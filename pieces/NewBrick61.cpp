/*
 * Builds the six-wide brick template and ties cell code 92 to Create.
 */
#include "pieces/NewBrick61.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 6, height 1; the width must agree with WideBrick<6>.
engine::SceneObject* BuildNewBrick61() { return pieces::BuildBrick<NewBrick61>("NewBrick61", 6, 1); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick61", BuildNewBrick61);
MEMBER_REGISTER_CODE(92, NewBrick61::Create)

NewBrick61* NewBrick61::Create() { return pieces::CreateBrick<NewBrick61>("NewBrick61"); }
