/*
 * Registers the row laser under code 11 and supplies its targets: LaserHit leads to RowLaserHit,
 * which collects the bricks of the prop's own row and passes them to Fire.
 */
#include "pieces/NewRowlaser.h"

#include "gameplay/MemberManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/PropTemplates.h"

namespace {

engine::SceneObject* BuildNewRowlaser() {
  engine::SceneObject* root = pieces::PropRoot("NewRowlaser");
  return pieces::BuildLaserProp(root, root->AddComponent<NewRowlaser>(), "Rowlaser", true, false);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Prop/NewRowlaser", BuildNewRowlaser);
MEMBER_REGISTER_CODE(11, NewRowlaser::Create)

NewRowlaser* NewRowlaser::Create() { return pieces::CreateLaserProp<NewRowlaser>("NewRowlaser"); }

void NewRowlaser::RowLaserHit() {
  UIBoardLevel* board = Board();
  // Without a board Fire still runs, with an empty list of targets.
  Fire(board ? board->GetRowBricks(mGridRow, false) : std::vector<NewBrickParent*>{});
}
