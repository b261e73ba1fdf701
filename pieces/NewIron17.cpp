/*
 * Makes the iron block for cell code 99.
 */
#include "pieces/NewIron17.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron17, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron17");
  root->AddComponent<NewIron17>();
  // Width 1 and height 7 must match IronBlock<1, 7>.
  return pieces::BuildIronBlock(root, 1, 7, "IronOpen");
}())
MEMBER_REGISTER_CODE(99, NewIron17::Create)
