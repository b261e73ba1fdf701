/*
 * Registers the small counter-clockwise windmill under code 44; both its code and its final flag
 * differ from the clockwise twin, while the shape stays the same.
 */
#include "pieces/NewWindmillCounterclockwiseSmall.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewWindmillCounterclockwiseSmall, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewWindmillCounterclockwiseSmall");
  root->AddComponent<NewWindmillCounterclockwiseSmall>();
  return pieces::BuildRotatingObstacle(root, pieces::RotorKind::Windmill, 1, false);
}())
MEMBER_REGISTER_CODE(44, NewWindmillCounterclockwiseSmall::Create)
