/*
 * Makes the small triangle brick for cell code 3.
 */
#include "pieces/NewBrickTriangle2.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The corner number 2 must match TriangleBrick<2>; the 1 is the box side in cells.
engine::SceneObject* BuildNewBrickTriangle2() { return pieces::BuildTriangleBrick<NewBrickTriangle2, 2, 1>("NewBrickTriangle2"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangle2", BuildNewBrickTriangle2);
MEMBER_REGISTER_CODE(3, NewBrickTriangle2::Create)

NewBrickTriangle2* NewBrickTriangle2::Create() { return pieces::CreateBrick<NewBrickTriangle2>("NewBrickTriangle2"); }
