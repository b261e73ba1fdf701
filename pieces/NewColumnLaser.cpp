/*
 * Makes the column laser for cell code 12 and picks its targets; the LaserProp base calls in
 * through LaserHit, and Fire does the striking.
 */
#include "pieces/NewColumnLaser.h"

#include "gameplay/MemberManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/PropTemplates.h"

namespace {

engine::SceneObject* BuildNewColumnLaser() {
  engine::SceneObject* root = pieces::PropRoot("NewColumnLaser");
  return pieces::BuildLaserProp(root, root->AddComponent<NewColumnLaser>(), "ColumnLaser", false, true);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Prop/NewColumnLaser", BuildNewColumnLaser);
MEMBER_REGISTER_CODE(12, NewColumnLaser::Create)

NewColumnLaser* NewColumnLaser::Create() { return pieces::CreateLaserProp<NewColumnLaser>("NewColumnLaser"); }

void NewColumnLaser::ColumnLaserHit() {
  UIBoardLevel* board = Board();
  // The column is read afresh at each hit; without a board, Fire gets an empty list.
  Fire(board ? board->GetColumnBricks(mGridColumn, false) : std::vector<NewBrickParent*>{});
}
