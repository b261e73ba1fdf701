/*
 * Registers the 3 x 3 iron block under code 107; the size here must match IronBlock<3, 3>, which
 * holds the cells.
 */
#include "pieces/NewIron33.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron33, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron33");
  root->AddComponent<NewIron33>();
  return pieces::BuildIronBlock(root, 3, 3, "IronOpen");
}())
MEMBER_REGISTER_CODE(107, NewIron33::Create)
