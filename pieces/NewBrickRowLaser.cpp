/*
 * Makes the row laser brick for cell code 15 from a marked template; the choice of bricks it kills
 * comes from the AreaBrick<Area::Row> base.
 */
#include "pieces/NewBrickRowLaser.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/EffectBrickLook.h"

namespace {

engine::SceneObject* BuildNewBrickRowLaser() {
  return pieces::BuildMarkedBrick<NewBrickRowLaser>("NewBrickRowLaser", "Textures/Game/Brick/LaserRow", true);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickRowLaser", BuildNewBrickRowLaser);
MEMBER_REGISTER_CODE(15, NewBrickRowLaser::Create)

NewBrickRowLaser* NewBrickRowLaser::Create() { return pieces::CreateBrick<NewBrickRowLaser>("NewBrickRowLaser"); }
