/*
 * Registers the small counter-clockwise bar under code 50; size 1 here must match
 * RotatingObstacle<1>, since the collider and the held cells are set separately.
 */
#include "pieces/NewLineCounterclockwiseSmall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewLineCounterclockwiseSmall, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewLineCounterclockwiseSmall");
  root->AddComponent<NewLineCounterclockwiseSmall>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Line, 1, false);
}())
MEMBER_REGISTER_CODE(50, NewLineCounterclockwiseSmall::Create)
