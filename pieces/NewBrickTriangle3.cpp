/*
 * Makes the small triangle brick for cell code 4.
 */
#include "pieces/NewBrickTriangle3.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The corner number 3 must match TriangleBrick<3>; the 1 is the box side in cells.
engine::SceneObject* BuildNewBrickTriangle3() { return pieces::BuildTriangleBrick<NewBrickTriangle3, 3, 1>("NewBrickTriangle3"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangle3", BuildNewBrickTriangle3);
MEMBER_REGISTER_CODE(4, NewBrickTriangle3::Create)

NewBrickTriangle3* NewBrickTriangle3::Create() { return pieces::CreateBrick<NewBrickTriangle3>("NewBrickTriangle3"); }
