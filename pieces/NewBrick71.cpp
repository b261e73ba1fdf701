/*
 * Builds the seven-wide brick template and ties cell code 93 to Create.
 */
#include "pieces/NewBrick71.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 7, height 1; the width must agree with WideBrick<7>.
engine::SceneObject* BuildNewBrick71() { return pieces::BuildBrick<NewBrick71>("NewBrick71", 7, 1); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick71", BuildNewBrick71);
MEMBER_REGISTER_CODE(93, NewBrick71::Create)

NewBrick71* NewBrick71::Create() { return pieces::CreateBrick<NewBrick71>("NewBrick71"); }
