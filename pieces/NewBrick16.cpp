/*
 * Builds the six-high brick template and ties cell code 85 to Create.
 */
#include "pieces/NewBrick16.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 1, height 6; the height must agree with TallBrick<6>.
engine::SceneObject* BuildNewBrick16() { return pieces::BuildBrick<NewBrick16>("NewBrick16", 1, 6); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick16", BuildNewBrick16);
MEMBER_REGISTER_CODE(85, NewBrick16::Create)

NewBrick16* NewBrick16::Create() { return pieces::CreateBrick<NewBrick16>("NewBrick16"); }
