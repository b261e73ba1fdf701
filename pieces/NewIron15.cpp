/*
 * Makes the iron block for cell code 97.
 */
#include "pieces/NewIron15.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron15, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron15");
  root->AddComponent<NewIron15>();
  // Width 1 and height 5 must match IronBlock<1, 5>.
  return pieces::BuildIronBlock(root, 1, 5, "IronOpen");
}())
MEMBER_REGISTER_CODE(97, NewIron15::Create)
