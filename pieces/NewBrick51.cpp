/*
 * Builds the five-wide brick template and ties cell code 91 to Create.
 */
#include "pieces/NewBrick51.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 5, height 1; the width must agree with WideBrick<5>.
engine::SceneObject* BuildNewBrick51() { return pieces::BuildBrick<NewBrick51>("NewBrick51", 5, 1); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick51", BuildNewBrick51);
MEMBER_REGISTER_CODE(91, NewBrick51::Create)

NewBrick51* NewBrick51::Create() { return pieces::CreateBrick<NewBrick51>("NewBrick51"); }
