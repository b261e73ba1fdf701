/*
 * Makes the lock brick for cell code 21; it differs from code 19 only in the first LockBrick
 * argument, false here.
 */
#include "pieces/NewBrickIronUnFixedClose.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The flag true matches the base's second argument, the locked start.
engine::SceneObject* BuildNewBrickIronUnFixedClose() { return pieces::BuildLockBrick<NewBrickIronUnFixedClose, true>("NewBrickIronUnFixedClose"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickIronUnFixedClose", BuildNewBrickIronUnFixedClose);
MEMBER_REGISTER_CODE(21, NewBrickIronUnFixedClose::Create)

NewBrickIronUnFixedClose* NewBrickIronUnFixedClose::Create() { return pieces::CreateBrick<NewBrickIronUnFixedClose>("NewBrickIronUnFixedClose"); }
