/*
 * Builds a marked brick template and ties cell code 16 to Create; the column effect comes from
 * AreaBrick<Column>.
 */
#include "pieces/NewBrickColumnLaser.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/EffectBrickLook.h"

namespace {

// The texture only sets the look; the area is chosen in the class declaration.
engine::SceneObject* BuildNewBrickColumnLaser() {
  return pieces::BuildMarkedBrick<NewBrickColumnLaser>("NewBrickColumnLaser", "Textures/Game/Brick/LaserColumn", true);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickColumnLaser", BuildNewBrickColumnLaser);
MEMBER_REGISTER_CODE(16, NewBrickColumnLaser::Create)

NewBrickColumnLaser* NewBrickColumnLaser::Create() { return pieces::CreateBrick<NewBrickColumnLaser>("NewBrickColumnLaser"); }
