/*
 * Makes the iron block for cell code 94.
 */
#include "pieces/NewIron12.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron12, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron12");
  root->AddComponent<NewIron12>();
  // Width 1 and height 2 must match IronBlock<1, 2>.
  return pieces::BuildIronBlock(root, 1, 2, "IronOpen");
}())
MEMBER_REGISTER_CODE(94, NewIron12::Create)
