/*
 * Makes the small triangle brick for cell code 5.
 */
#include "pieces/NewBrickTriangle4.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The corner number 4 must match TriangleBrick<4>; the 1 is the box side in cells.
engine::SceneObject* BuildNewBrickTriangle4() { return pieces::BuildTriangleBrick<NewBrickTriangle4, 4, 1>("NewBrickTriangle4"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangle4", BuildNewBrickTriangle4);
MEMBER_REGISTER_CODE(5, NewBrickTriangle4::Create)

NewBrickTriangle4* NewBrickTriangle4::Create() { return pieces::CreateBrick<NewBrickTriangle4>("NewBrickTriangle4"); }
