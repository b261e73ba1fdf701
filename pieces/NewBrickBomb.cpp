/*
 * Builds a marked brick template and ties cell code 14 to Create; the blast comes from
 * AreaBrick<Around>.
 */
#include "pieces/NewBrickBomb.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/EffectBrickLook.h"

namespace {

// Takes no size, unlike the BuildBrick templates of the plain bricks.
engine::SceneObject* BuildNewBrickBomb() {
  return pieces::BuildMarkedBrick<NewBrickBomb>("NewBrickBomb", "Textures/Game/Brick/Bomb", true);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickBomb", BuildNewBrickBomb);
MEMBER_REGISTER_CODE(14, NewBrickBomb::Create)

NewBrickBomb* NewBrickBomb::Create() { return pieces::CreateBrick<NewBrickBomb>("NewBrickBomb"); }
