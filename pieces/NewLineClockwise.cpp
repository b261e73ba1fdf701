/*
 * Registers the big clockwise bar under code 47; size 2 here shapes the rotor and must match
 * RotatingObstacle<2>, which holds the cells.
 */
#include "pieces/NewLineClockwise.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewLineClockwise, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewLineClockwise");
  root->AddComponent<NewLineClockwise>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Line, 2, true);
}())
MEMBER_REGISTER_CODE(47, NewLineClockwise::Create)
