/*
 * Registers the big clockwise triangle under code 51; size 2 here must match RotatingObstacle<2>,
 * or the rotor would not fit its held cells.
 */
#include "pieces/NewTriangleClockwise.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewTriangleClockwise, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewTriangleClockwise");
  root->AddComponent<NewTriangleClockwise>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Triangle, 2, true);
}())
MEMBER_REGISTER_CODE(51, NewTriangleClockwise::Create)
