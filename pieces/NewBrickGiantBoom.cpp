/*
 * Builds the bomb brick template with its own texture and ties cell code 32 to Create.
 */
#include "pieces/NewBrickGiantBoom.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// The 3 by 3 size goes with the BlockBrick inside BoardBombBrick; change them together.
engine::SceneObject* BuildNewBrickGiantBoom() { return pieces::BuildBrick<NewBrickGiantBoom>("NewBrickGiantBoom", 3, 3, "Textures/Game/Brick/GiantBoom"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickGiantBoom", BuildNewBrickGiantBoom);
MEMBER_REGISTER_CODE(32, NewBrickGiantBoom::Create)

NewBrickGiantBoom* NewBrickGiantBoom::Create() { return pieces::CreateBrick<NewBrickGiantBoom>("NewBrickGiantBoom"); }
