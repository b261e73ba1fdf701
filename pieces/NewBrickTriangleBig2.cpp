/*
 * Makes the large triangle brick for cell code 34.
 */
#include "pieces/NewBrickTriangleBig2.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The first 2 is the corner number of TriangleBigBrick<2>; the second is the box side in cells.
engine::SceneObject* BuildNewBrickTriangleBig2() { return pieces::BuildTriangleBrick<NewBrickTriangleBig2, 2, 2>("NewBrickTriangleBig2"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickTriangleBig2", BuildNewBrickTriangleBig2);
MEMBER_REGISTER_CODE(34, NewBrickTriangleBig2::Create)

NewBrickTriangleBig2* NewBrickTriangleBig2::Create() { return pieces::CreateBrick<NewBrickTriangleBig2>("NewBrickTriangleBig2"); }
