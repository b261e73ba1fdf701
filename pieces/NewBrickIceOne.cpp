/*
 * Builds a one-cell brick template with its own texture and ties cell code 27 to Create.
 */
#include "pieces/NewBrickIceOne.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// Width 1 and height 1, as in NewBrick1, but with a texture given explicitly.
engine::SceneObject* BuildNewBrickIceOne() { return pieces::BuildBrick<NewBrickIceOne>("NewBrickIceOne", 1, 1, "Textures/Game/Brick/IceOne"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickIceOne", BuildNewBrickIceOne);
MEMBER_REGISTER_CODE(27, NewBrickIceOne::Create)

NewBrickIceOne* NewBrickIceOne::Create() { return pieces::CreateBrick<NewBrickIceOne>("NewBrickIceOne"); }
