/*
 * Builds a one-cell brick with its own texture for cell code 28; ShotBrick<5, -1> supplies the
 * effect.
 */
#include "pieces/NewBrickIceFive.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/BrickTemplates.h"

namespace {

// The 5 of the effect is a count of targets, so the brick's size stays 1 by 1.
engine::SceneObject* BuildNewBrickIceFive() { return pieces::BuildBrick<NewBrickIceFive>("NewBrickIceFive", 1, 1, "Textures/Game/Brick/IceFive"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickIceFive", BuildNewBrickIceFive);
MEMBER_REGISTER_CODE(28, NewBrickIceFive::Create)

NewBrickIceFive* NewBrickIceFive::Create() { return pieces::CreateBrick<NewBrickIceFive>("NewBrickIceFive"); }
