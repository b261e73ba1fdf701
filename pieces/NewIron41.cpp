/*
 * Registers the 4 x 1 iron block under code 103; its box is centred 1.5 cells right of the anchor.
 */
#include "pieces/NewIron41.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron41, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron41");
  root->AddComponent<NewIron41>();
  return pieces::BuildIronBlock(root, 4, 1, "IronOpen");
}())
MEMBER_REGISTER_CODE(103, NewIron41::Create)
