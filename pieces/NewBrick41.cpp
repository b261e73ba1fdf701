/*
 * Builds the four-wide brick template and ties cell code 90 to Create.
 */
#include "pieces/NewBrick41.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 4, height 1; the width must agree with WideBrick<4>.
engine::SceneObject* BuildNewBrick41() { return pieces::BuildBrick<NewBrick41>("NewBrick41", 4, 1); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick41", BuildNewBrick41);
MEMBER_REGISTER_CODE(90, NewBrick41::Create)

NewBrick41* NewBrick41::Create() { return pieces::CreateBrick<NewBrick41>("NewBrick41"); }
