/*
 * Registers the small clockwise windmill under code 43; size 1 here must match
 * RotatingObstacle<1>, which decides the cells held on the board.
 */
#include "pieces/NewWindmillClockwiseSmall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewWindmillClockwiseSmall, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewWindmillClockwiseSmall");
  root->AddComponent<NewWindmillClockwiseSmall>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Windmill, 1, true);
}())
MEMBER_REGISTER_CODE(43, NewWindmillClockwiseSmall::Create)
