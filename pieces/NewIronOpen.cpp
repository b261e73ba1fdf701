/*
 * Registers the passable one-cell iron block under code 24; only the picture name differs from
 * NewIronClose's build.
 */
#include "pieces/NewIronOpen.h"

#include "gameplay/MemberManager.h"
#include "pieces/PropTemplates.h"

PIECES_PROP_TEMPLATE(NewIronOpen, [] {
  engine::SceneObject* root = pieces::ObstacleRoot("NewIronOpen");
  root->AddComponent<NewIronOpen>();
  return pieces::BuildIronBlock(root, 1, 1, "IronOpen");
}())
MEMBER_REGISTER_CODE(24, NewIronOpen::Create)
