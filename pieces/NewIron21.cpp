/*
 * Makes the iron block for cell code 100.
 */
#include "pieces/NewIron21.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron21, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron21");
  root->AddComponent<NewIron21>();
  // Width comes first: 2 wide and 1 high, as in IronBlock<2, 1>.
  return pieces::BuildIronBlock(root, 2, 1, "IronOpen");
}())
MEMBER_REGISTER_CODE(100, NewIron21::Create)
