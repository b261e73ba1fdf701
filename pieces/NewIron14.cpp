/*
 * Makes the iron block for cell code 96.
 */
#include "pieces/NewIron14.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron14, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron14");
  root->AddComponent<NewIron14>();
  // Width 1 and height 4 must match IronBlock<1, 4>.
  return pieces::BuildIronBlock(root, 1, 4, "IronOpen");
}())
MEMBER_REGISTER_CODE(96, NewIron14::Create)
