/*
 * Registers the small counter-clockwise triangle under code 54; with size 1 the rotor sits on the
 * root's origin, as its middle offset comes to 0.
 */
#include "pieces/NewTriangleCounterclockwiseSmall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewTriangleCounterclockwiseSmall, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewTriangleCounterclockwiseSmall");
  root->AddComponent<NewTriangleCounterclockwiseSmall>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Triangle, 1, false);
}())
MEMBER_REGISTER_CODE(54, NewTriangleCounterclockwiseSmall::Create)
