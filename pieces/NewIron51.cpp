/*
 * Registers the 5 x 1 iron block under code 104; its box is centred 2 cells right of the anchor.
 */
#include "pieces/NewIron51.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIron51, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIron51");
  root->AddComponent<NewIron51>();
  return pieces::BuildIronBlock(root, 5, 1, "IronOpen");
}())
MEMBER_REGISTER_CODE(104, NewIron51::Create)
