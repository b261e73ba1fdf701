/*
 * Registers the big clockwise windmill under code 41; with size 2 the rotor sits half a cell right
 * of and above the anchor.
 */
#include "pieces/NewWindmillClockwise.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewWindmillClockwise, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewWindmillClockwise");
  root->AddComponent<NewWindmillClockwise>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Windmill, 2, true);
}())
MEMBER_REGISTER_CODE(41, NewWindmillClockwise::Create)
