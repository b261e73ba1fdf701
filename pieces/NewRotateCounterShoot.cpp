/*
 * Registers the counter-clockwise shooter under code 46; its component is added within the builder
 * call, because the builder takes it as an argument.
 */
#include "pieces/NewRotateCounterShoot.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewRotateCounterShoot, [] {
  engine::SceneObject* root = pieces::PropRoot("NewRotateCounterShoot");
  return pieces::BuildRotateShooter(root, root->AddComponent<NewRotateCounterShoot>(), "RotateCounterShoot", false);
}())
MEMBER_REGISTER_CODE(46, NewRotateCounterShoot::Create)
