/*
 * Registers the clockwise shooter under code 45; picture name and final flag are what set it apart
 * from NewRotateCounterShoot.
 */
#include "pieces/NewRotateShoot.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewRotateShoot, [] {
  engine::SceneObject* root = pieces::PropRoot("NewRotateShoot");
  return pieces::BuildRotateShooter(root, root->AddComponent<NewRotateShoot>(), "RotateShoot", true);
}())
MEMBER_REGISTER_CODE(45, NewRotateShoot::Create)
