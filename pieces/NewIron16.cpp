/*
 * Makes the iron block for cell code 98.
 */
#include "pieces/NewIron16.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron16, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron16");
  root->AddComponent<NewIron16>();
  // Width 1 and height 6 must match IronBlock<1, 6>.
  return pieces::BuildIronBlock(root, 1, 6, "IronOpen");
}())
MEMBER_REGISTER_CODE(98, NewIron16::Create)
