/*
 * Builds the three-wide brick template and ties cell code 89 to Create.
 */
#include "pieces/NewBrick31.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 3, height 1; the width must agree with WideBrick<3>.
engine::SceneObject* BuildNewBrick31() { return pieces::BuildBrick<NewBrick31>("NewBrick31", 3, 1); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick31", BuildNewBrick31);
MEMBER_REGISTER_CODE(89, NewBrick31::Create)

NewBrick31* NewBrick31::Create() { return pieces::CreateBrick<NewBrick31>("NewBrick31"); }
