/*
 * Builds a marked brick template and ties cell code 17 to Create; the effect comes from
 * AreaBrick<Cross>.
 */
#include "pieces/NewBrickCrossLaser.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/EffectBrickLook.h"

namespace {

// A change of texture here leaves the row and column effect as it is.
engine::SceneObject* BuildNewBrickCrossLaser() {
  return pieces::BuildMarkedBrick<NewBrickCrossLaser>("NewBrickCrossLaser", "Textures/Game/Brick/LaserCross", true);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickCrossLaser", BuildNewBrickCrossLaser);
MEMBER_REGISTER_CODE(17, NewBrickCrossLaser::Create)

NewBrickCrossLaser* NewBrickCrossLaser::Create() { return pieces::CreateBrick<NewBrickCrossLaser>("NewBrickCrossLaser"); }
