/*
 * Makes the lock brick for cell code 19, with its locking rules coming from the LockBrick base.
 */
#include "pieces/NewBrickIronFixedClose.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The flag true repeats the second argument of LockBrick<true, true>; change both together.
engine::SceneObject* BuildNewBrickIronFixedClose() { return pieces::BuildLockBrick<NewBrickIronFixedClose, true>("NewBrickIronFixedClose"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickIronFixedClose", BuildNewBrickIronFixedClose);
MEMBER_REGISTER_CODE(19, NewBrickIronFixedClose::Create)

NewBrickIronFixedClose* NewBrickIronFixedClose::Create() { return pieces::CreateBrick<NewBrickIronFixedClose>("NewBrickIronFixedClose"); }
