/*
 * Registers the big counter-clockwise windmill under code 42; size 2 gives the slower rate, so a
 * full turn takes 6 seconds.
 */
#include "pieces/NewWindmillCounterclockwise.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewWindmillCounterclockwise, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewWindmillCounterclockwise");
  root->AddComponent<NewWindmillCounterclockwise>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Windmill, 2, false);
}())
MEMBER_REGISTER_CODE(42, NewWindmillCounterclockwise::Create)
