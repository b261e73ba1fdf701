/*
 * Makes the iron block for cell code 95.
 */
#include "pieces/NewIron13.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron13, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron13");
  root->AddComponent<NewIron13>();
  // Width 1 and height 3 must match IronBlock<1, 3>.
  return pieces::BuildIronBlock(root, 1, 3, "IronOpen");
}())
MEMBER_REGISTER_CODE(95, NewIron13::Create)
