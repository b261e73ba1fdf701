/*
 * Builds the four-high brick template and ties cell code 83 to Create.
 */
#include "pieces/NewBrick14.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 1, height 4; the height must agree with TallBrick<4>.
engine::SceneObject* BuildNewBrick14() { return pieces::BuildBrick<NewBrick14>("NewBrick14", 1, 4); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick14", BuildNewBrick14);
MEMBER_REGISTER_CODE(83, NewBrick14::Create)

NewBrick14* NewBrick14::Create() { return pieces::CreateBrick<NewBrick14>("NewBrick14"); }
