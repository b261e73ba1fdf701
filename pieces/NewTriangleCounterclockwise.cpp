/*
 * Registers the big counter-clockwise triangle under code 52; the final false picks both the
 * turning direction and the still arrow picture around the rotor.
 */
#include "pieces/NewTriangleCounterclockwise.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewTriangleCounterclockwise, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewTriangleCounterclockwise");
  root->AddComponent<NewTriangleCounterclockwise>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Triangle, 2, false);
}())
MEMBER_REGISTER_CODE(52, NewTriangleCounterclockwise::Create)
