/*
 * Makes the large triangle brick for cell code 35.
 */
#include "pieces/NewBrickTriangleBig3.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The corner number 3 must match TriangleBigBrick<3>; the 2 is the box side, giving 2 x 2 cells.
engine::SceneObject* BuildNewBrickTriangleBig3() { return pieces::BuildTriangleBrick<NewBrickTriangleBig3, 3, 2>("NewBrickTriangleBig3"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangleBig3", BuildNewBrickTriangleBig3);
MEMBER_REGISTER_CODE(35, NewBrickTriangleBig3::Create)

NewBrickTriangleBig3* NewBrickTriangleBig3::Create() { return pieces::CreateBrick<NewBrickTriangleBig3>("NewBrickTriangleBig3"); }
