/*
 * Registers the 6 x 1 iron block under code 105; its box is centred 2.5 cells right of the anchor.
 */
#include "pieces/NewIron61.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron61, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron61");
  root->AddComponent<NewIron61>();
  return pieces::BuildIronBlock(root, 6, 1, "IronOpen");
}())
MEMBER_REGISTER_CODE(105, NewIron61::Create)
