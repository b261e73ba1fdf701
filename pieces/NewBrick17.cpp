/*
 * Builds the seven-high brick template and ties cell code 86 to Create.
 */
#include "pieces/NewBrick17.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 1, height 7; the height must agree with TallBrick<7>.
engine::SceneObject* BuildNewBrick17() { return pieces::BuildBrick<NewBrick17>("NewBrick17", 1, 7); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrick17", BuildNewBrick17);
MEMBER_REGISTER_CODE(86, NewBrick17::Create)

NewBrick17* NewBrick17::Create() { return pieces::CreateBrick<NewBrick17>("NewBrick17"); }
