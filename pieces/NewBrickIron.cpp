/*
 * Makes the iron brick for cell code 18 from a marked template and gives it its fixed behaviour
 * when it is placed.
 */
#include "pieces/NewBrickIron.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"
#include "pieces/EffectBrickLook.h"

namespace {

engine::SceneObject* BuildNewBrickIron() {
  return pieces::BuildMarkedBrick<NewBrickIron>("NewBrickIron", "Textures/Game/Brick/Iron", true);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickIron", BuildNewBrickIron);
MEMBER_REGISTER_CODE(18, NewBrickIron::Create)

NewBrickIron* NewBrickIron::Create() { return pieces::CreateBrick<NewBrickIron>("NewBrickIron"); }

void NewBrickIron::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
  // Set after the base Init, so nothing the base writes to these fields can replace them.
  isFixed = true;
  canSpannable = false;
  brickType = Define::iron;
}
