/*
 * Makes the iron block for cell code 102.
 */
#include "pieces/NewIron31.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron31, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron31");
  root->AddComponent<NewIron31>();
  // Width comes before height, so this block is 3 wide and 1 high.
  return pieces::BuildIronBlock(root, 3, 1, "IronOpen");
}())
MEMBER_REGISTER_CODE(102, NewIron31::Create)
