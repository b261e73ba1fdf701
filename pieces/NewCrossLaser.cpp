/*
 * Makes the cross laser for cell code 13 and picks its targets; the LaserProp base calls in
 * through LaserHit, and Fire does the striking.
 */
#include "pieces/NewCrossLaser.h"

#include "gameplay/MemberManager.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/PropTemplates.h"

namespace {

engine::SceneObject* BuildNewCrossLaser() {
  engine::SceneObject* root = pieces::PropRoot("NewCrossLaser");
  return pieces::BuildLaserProp(root, root->AddComponent<NewCrossLaser>(), "CrossLaser", true, true);
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("Game/Prop/NewCrossLaser", BuildNewCrossLaser);
MEMBER_REGISTER_CODE(13, NewCrossLaser::Create)

NewCrossLaser* NewCrossLaser::Create() { return pieces::CreateLaserProp<NewCrossLaser>("NewCrossLaser"); }

void NewCrossLaser::CrossLaserHit() {
  UIBoardLevel* board = Board();
  // Row and column are read afresh at each hit; without a board, Fire gets an empty list.
  Fire(board ? board->GetCrossBricks(mGridRow, mGridColumn, false) : std::vector<NewBrickParent*>{});
}
