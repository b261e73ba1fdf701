/*
 * Implements the cell bookkeeping and the default behaviour that board pieces share. A floor step
 * has two phases: UpdateStateFloor settles the new row with the board, then MoveNextFloor or
 * MoveUp tweens the transform to that row's height. Removal passes through MarkDead, so a piece
 * leaves the board and is destroyed once.
 */
#include "gameplay/NewParent.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

void NewCell::EnrollInfo(NewParent* shape) {
  isFixed = shape->isFixed;
  canSpannable = shape->canSpannable;
  mCellType = shape->mCellType;
  shapeParent = shape;
}

void NewCell::ClearInfo() {
  shapeParent.Reset();
  isFixed = false;
  // The flag counts only for an occupied cell; CheckPlaced tests IsEmpty first.
  canSpannable = true;
  mCellType = Define::None;
}

float NewParent::BoardScale() {
  UIControl* control = UIControl::gUIControl;
  return control ? control->mGameLevelScaleRate : editorBoardScale;
}

void NewParent::Awake() {
  mGridPoints.clear();
  mRectTransform = &transform();
}

void NewParent::Init(engine::Transform* parent, int gridrow, int gridcolumn, int /*rank*/) {
  transform().SetParent(parent, false);
  mGridRow = gridrow;
  mGridColumn = gridcolumn;
  if (UIControl::gUIControl) {
    const float s = BoardScale();
    transform().SetLocalScale({s, s, s});
    // At scale 0.5, column 2 and row 3 give x = 65 - 16.25 = 48.75 and y = 97.5.
    transform().SetLocalPosition(
        {s * kCellSize * gridcolumn - (kCellSize - kCellSize * s) / 2, s * kCellSize * gridrow, 0});
  } else {
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition({0, 0, 0});
  }
  // Awake has emptied the list, so the anchor becomes its first entry.
  mGridPoints.emplace_back(gridrow, gridcolumn);
  mDestinationCell.reset();
  mLengthX = 1;
  mLengthY = 1;
  isFixed = false;
  canSpannable = false;
  // Forget the cached board, so that Board() looks it up again under the new parent.
  board_.Reset();
}

void NewParent::InitColorBrick(int, const std::string&) {}
void NewParent::UpdateDeathFloor() {}
void NewParent::Death(bool) {}
void NewParent::Death(Callback<>, bool, bool) {}

void NewParent::UpdateStateFloor(const NewCell& destination) {
  mDestinationCell = destination;
  // The board must hear of the move before mGridRow changes: SignNewInfo reads the old row from
  // the piece to free its slot and shift its points.
  if (UIBoardLevel* board = Board()) board->SignNewInfo(this, destination.mGridRow);
  mGridRow = destination.mGridRow;
}

void NewParent::MoveToFloorHeight() {
  // Without an UpdateStateFloor since Init there is no destination, and the piece stays put.
  if (!mDestinationCell) return;
  const float target = BoardScale() * kCellSize * mGridRow + kFloorOffset;
  if (std::fabs(target - transform().localPosition().y) <= 0.1f) return;
  moveTween_.Kill();
  moveTween_ = engine::DOLocalMoveY(transform(), target, kFloorMoveSeconds).SetEase(engine::Ease::OutQuad);
}

void NewParent::MoveNextFloor() { MoveToFloorHeight(); }
void NewParent::MoveUp() { MoveToFloorHeight(); }

void NewParent::Remove() {
  if (!MarkDead()) return;
  // Passing `this` keeps another piece anchored at the same slot untouched.
  if (UIBoardLevel* board = Board()) board->RemoveCellObjectItem(mGridRow, mGridColumn, false, this);
  engine::Destroy(gameObject());
}

void NewParent::Hide() { gameObject()->SetActive(false); }

void NewParent::Show() {
  const float s = BoardScale();
  transform().SetLocalScale({0, 0, 0});
  gameObject()->SetActive(true);
  engine::DOScale(transform(), engine::Vec3{s, s, s}, kShowSeconds).SetEase(engine::Ease::OutBack);
}

engine::Vec3 NewParent::GetCenterWorldPosition() { return transform().position(); }
engine::Vec3 NewParent::GetCenterLocalPosition() { return {0, 0, 0}; }
engine::Vec3 NewParent::GetBottomWorldPosition() { return transform().position(); }

bool NewParent::isShow() const { return gameObject()->activeSelf(); }

UIBoardLevel* NewParent::Board() const {
  if (!board_) board_ = GetComponentInParent<UIBoardLevel>(true);
  return board_.Get();
}

bool NewParent::MarkDead() {
  if (isDead_) return false;
  isDead_ = true;
  return true;
}
