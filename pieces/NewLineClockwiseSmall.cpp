/*
 * Registers the small clockwise bar under code 49; size 1 also selects the faster rate, a full
 * turn in 4 seconds.
 */
#include "pieces/NewLineClockwiseSmall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewLineClockwiseSmall, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewLineClockwiseSmall");
  root->AddComponent<NewLineClockwiseSmall>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Line, 1, true);
}())
MEMBER_REGISTER_CODE(49, NewLineClockwiseSmall::Create)
