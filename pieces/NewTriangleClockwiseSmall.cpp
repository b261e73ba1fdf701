/*
 * Registers the small clockwise triangle under code 53; size 1 gives a one-cell span, the faster
 * rate and the "Small" picture.
 */
#include "pieces/NewTriangleClockwiseSmall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewTriangleClockwiseSmall, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewTriangleClockwiseSmall");
  root->AddComponent<NewTriangleClockwiseSmall>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Triangle, 1, true);
}())
MEMBER_REGISTER_CODE(53, NewTriangleClockwiseSmall::Create)
