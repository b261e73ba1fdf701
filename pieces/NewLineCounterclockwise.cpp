/*
 * Registers the big counter-clockwise bar under code 48; it differs from the clockwise one only in
 * the final false, which keeps the rate positive.
 */
#include "pieces/NewLineCounterclockwise.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewLineCounterclockwise, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewLineCounterclockwise");
  root->AddComponent<NewLineCounterclockwise>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Line, 2, false);
}())
MEMBER_REGISTER_CODE(48, NewLineCounterclockwise::Create)
