/*
 * Makes the lock brick for cell code 20, with its locking rules coming from the LockBrick base.
 */
#include "pieces/NewBrickIronFixedOpen.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The flag false repeats the second argument of LockBrick<true, false>; change both together.
engine::SceneObject* BuildNewBrickIronFixedOpen() { return pieces::BuildLockBrick<NewBrickIronFixedOpen, false>("NewBrickIronFixedOpen"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickIronFixedOpen", BuildNewBrickIronFixedOpen);
MEMBER_REGISTER_CODE(20, NewBrickIronFixedOpen::Create)

NewBrickIronFixedOpen* NewBrickIronFixedOpen::Create() { return pieces::CreateBrick<NewBrickIronFixedOpen>("NewBrickIronFixedOpen"); }
