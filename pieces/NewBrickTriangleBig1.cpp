/*
 * Makes the large triangle brick for cell code 33.
 */
#include "pieces/NewBrickTriangleBig1.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The corner number 1 must match TriangleBigBrick<1>; the 2 is the box side, giving 2 x 2 cells.
engine::SceneObject* BuildNewBrickTriangleBig1() { return pieces::BuildTriangleBrick<NewBrickTriangleBig1, 1, 2>("NewBrickTriangleBig1"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangleBig1", BuildNewBrickTriangleBig1);
MEMBER_REGISTER_CODE(33, NewBrickTriangleBig1::Create)

NewBrickTriangleBig1* NewBrickTriangleBig1::Create() { return pieces::CreateBrick<NewBrickTriangleBig1>("NewBrickTriangleBig1"); }
