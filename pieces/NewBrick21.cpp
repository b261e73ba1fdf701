/*
 * Builds the two-wide brick template and ties cell code 87 to Create.
 */
#include "pieces/NewBrick21.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 2, height 1, the reverse of NewBrick12; the width must agree with WideBrick<2>.
engine::SceneObject* BuildNewBrick21() { return pieces::BuildBrick<NewBrick21>("NewBrick21", 2, 1); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick21", BuildNewBrick21);
MEMBER_REGISTER_CODE(87, NewBrick21::Create)

NewBrick21* NewBrick21::Create() { return pieces::CreateBrick<NewBrick21>("NewBrick21"); }
