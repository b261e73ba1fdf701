/*
 * Makes the iron block for cell code 101.
 */
#include "pieces/NewIron22.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron22, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron22");
  root->AddComponent<NewIron22>();
  // Width 2 and height 2 must match IronBlock<2, 2>.
  return pieces::BuildIronBlock(root, 2, 2, "IronOpen");
}())
MEMBER_REGISTER_CODE(101, NewIron22::Create)
