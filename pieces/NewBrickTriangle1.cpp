/*
 * Makes the small triangle brick for cell code 2.
 */
#include "pieces/NewBrickTriangle1.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The corner number 1 must match TriangleBrick<1>; the second 1 is the box side in cells.
engine::SceneObject* BuildNewBrickTriangle1() { return pieces::BuildTriangleBrick<NewBrickTriangle1, 1, 1>("NewBrickTriangle1"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangle1", BuildNewBrickTriangle1);
MEMBER_REGISTER_CODE(2, NewBrickTriangle1::Create)

NewBrickTriangle1* NewBrickTriangle1::Create() { return pieces::CreateBrick<NewBrickTriangle1>("NewBrickTriangle1"); }
