/*
 * Builds the bomb brick template with its own texture and ties cell code 31 to Create.
 */
#include "pieces/NewBrickBigBoom.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// The 2 by 2 size must agree with the SquareBrick inside BoardBombBrick.
engine::SceneObject* BuildNewBrickBigBoom() { return pieces::BuildBrick<NewBrickBigBoom>("NewBrickBigBoom", 2, 2, "Textures/Game/Brick/BigBoom"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickBigBoom", BuildNewBrickBigBoom);
MEMBER_REGISTER_CODE(31, NewBrickBigBoom::Create)

NewBrickBigBoom* NewBrickBigBoom::Create() { return pieces::CreateBrick<NewBrickBigBoom>("NewBrickBigBoom"); }
