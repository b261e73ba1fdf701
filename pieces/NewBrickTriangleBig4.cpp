/*
 * Makes the large triangle brick for cell code 36.
 */
#include "pieces/NewBrickTriangleBig4.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The corner number 4 must match TriangleBigBrick<4>; the 2 is the box side, giving 2 x 2 cells.
engine::SceneObject* BuildNewBrickTriangleBig4() { return pieces::BuildTriangleBrick<NewBrickTriangleBig4, 4, 2>("NewBrickTriangleBig4"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangleBig4", BuildNewBrickTriangleBig4);
MEMBER_REGISTER_CODE(36, NewBrickTriangleBig4::Create)

NewBrickTriangleBig4* NewBrickTriangleBig4::Create() { return pieces::CreateBrick<NewBrickTriangleBig4>("NewBrickTriangleBig4"); }
