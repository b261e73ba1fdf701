/*
 * Makes the lock brick for cell code 22; it differs from code 20 only in the first LockBrick
 * argument, false here.
 */
#include "pieces/NewBrickIronUnFixedOpen.h"

#include "engine/core/Templates.h"
#include "gameplay/MemberManager.h"

namespace {

// The flag false matches the base's second argument, the unlocked start.
engine::SceneObject* BuildNewBrickIronUnFixedOpen() { return pieces::BuildLockBrick<NewBrickIronUnFixedOpen, false>("NewBrickIronUnFixedOpen"); }

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Brick/NewBrickIronUnFixedOpen", BuildNewBrickIronUnFixedOpen);
MEMBER_REGISTER_CODE(22, NewBrickIronUnFixedOpen::Create)

NewBrickIronUnFixedOpen* NewBrickIronUnFixedOpen::Create() { return pieces::CreateBrick<NewBrickIronUnFixedOpen>("NewBrickIronUnFixedOpen"); }
