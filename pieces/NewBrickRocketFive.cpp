/*
 * Makes the brick for cell code 26 from a plain template with its own picture; the five rockets
 * come from the ShotBrick<5, 0> base, not from here.
 */
#include "pieces/NewBrickRocketFive.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

engine::SceneObject* BuildNewBrickRocketFive() { return pieces::BuildBrick<NewBrickRocketFive>("NewBrickRocketFive", 1, 1, "Textures/Game/Brick/RocketFive"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickRocketFive", BuildNewBrickRocketFive);
MEMBER_REGISTER_CODE(26, NewBrickRocketFive::Create)

NewBrickRocketFive* NewBrickRocketFive::Create() { return pieces::CreateBrick<NewBrickRocketFive>("NewBrickRocketFive"); }
