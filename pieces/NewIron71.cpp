/*
 * Registers the 7 x 1 iron block under code 106; its box is centred 3 cells right of the anchor.
 */
#include "pieces/NewIron71.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron71, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron71");
  root->AddComponent<NewIron71>();
  return pieces::BuildIronBlock(root, 7, 1, "IronOpen");
}())
MEMBER_REGISTER_CODE(106, NewIron71::Create)
