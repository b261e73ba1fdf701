/*
 * Makes the brick for cell code 25 from a plain template with its own picture; the single rocket
 * comes from the ShotBrick<1, 0> base.
 */
#include "pieces/NewBrickRocketOne.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

engine::SceneObject* BuildNewBrickRocketOne() { return pieces::BuildBrick<NewBrickRocketOne>("NewBrickRocketOne", 1, 1, "Textures/Game/Brick/RocketOne"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickRocketOne", BuildNewBrickRocketOne);
MEMBER_REGISTER_CODE(25, NewBrickRocketOne::Create)

NewBrickRocketOne* NewBrickRocketOne::Create() { return pieces::CreateBrick<NewBrickRocketOne>("NewBrickRocketOne"); }
