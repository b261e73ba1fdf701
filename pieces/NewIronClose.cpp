/*
 * Registers the solid one-cell iron block under code 23; the picture is set here, the blocking by
 * IronBlock's false argument.
 */
#include "pieces/NewIronClose.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIronClose, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIronClose");
  root->AddComponent<NewIronClose>();
  return pieces::BuildIronBlock(root, 1, 1, "IronClose");
}())
MEMBER_REGISTER_CODE(23, NewIronClose::Create)
