/*
 * Finds which cell of a 3 x 3 brick a ball struck, and sets off the bombs' blast over the whole
 * board. Strike turns the contact angle into diffRow and diffColumn, and the hit-brick queries add
 * these to the anchor cell before asking the board for a row, column, cross or surroundings. The
 * Show methods read the same stored offsets, so the query for a hit has to run before its effect
 * is shown.
 */
#include "pieces/BoardBombBrick.h"

#include "framework/audio/Speaker.h"
#include "gameplay/UIBoardLevel.h"

namespace pieces {
namespace {

constexpr const char* kAroundHitPath = "Game/Effect/EffectAroundHit";

}  // namespace

// Expects 0 to 360 degrees. An angle of 45 gives row 2 and column 2, a corner cell, while 90 gives
// row 2 and column 1, the middle of a side. An exact limit such as 22.5 falls to row 1.
int BlockRowOffset(float a) {
  if (a > 22.5f && a < 157.5f) return 2;
  if (a > 202.5f && a < 337.5f) return 0;
  return 1;
}

// Column 1 needs an angle from 67.5 to 112.5 or from 247.5 to 292.5, where the row is 2 or 0, so
// the two offsets never name the centre together.
int BlockColumnOffset(float a) {
  if (a < 67.5f || a > 292.5f) return 2;
  if (a > 112.5f && a < 247.5f) return 0;
  return 1;
}

void BlockBrick::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
  mLengthX = kSide;
  mLengthY = kSide;
  HoldCells(kSide, kSide);
  // BoardBombBrick::Init runs this first and then replaces the type with bigBoom.
  brickType = Define::big;
}

engine::Vec3 BlockBrick::GetBottomWorldPosition() {
  return mBottomParent ? mBottomParent->position() : transform().position();
}

void BlockBrick::Strike(const engine::Collision2D* coll) {
  const float a = GetBallHitAngle(coll);
  diffRow = BlockRowOffset(a);
  diffColumn = BlockColumnOffset(a);
}

std::vector<NewBrickParent*> BlockBrick::GetColumnLaserHitBricks(const engine::Collision2D* coll) {
  // Stores the offsets even when there is no board to ask. With the anchor in column 4, a contact
  // at 0 degrees gives offset 2 and the query is for column 6.
  Strike(coll);
  return Board() ? Board()->GetColumnBricks(mGridColumn + diffColumn, false) : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> BlockBrick::GetRowLaserHitBricks(const engine::Collision2D* coll) {
  Strike(coll);
  return Board() ? Board()->GetRowBricks(mGridRow + diffRow, false) : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> BlockBrick::GetCrossLaserHitBricks(const engine::Collision2D* coll) {
  Strike(coll);
  return Board() ? Board()->GetCrossBricks(mGridRow + diffRow, mGridColumn + diffColumn, false)
                 : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> BlockBrick::GetAroundHitBricks(const engine::Collision2D* coll) {
  Strike(coll);
  return Board() ? Board()->GetAroundBricks(mGridRow + diffRow, mGridColumn + diffColumn)
                 : std::vector<NewBrickParent*>{};
}

void BlockBrick::ShowAroundHit() {
  if (diffColumn < 0 || diffColumn >= kSide || diffRow < 0 || diffRow >= kSide) return;
  // The anchor cell uses the ordinary brick's own effect, so slot 0 of the copies is not used
  // here.
  if (diffColumn == 0 && diffRow == 0) return NewBrickParent::ShowAroundHit();
  // The centre has no copy of its own.
  if (diffColumn == 1 && diffRow == 1) return;
  // Slots run along the columns first: column 2 and row 1 give slot 2 + 3 * 1 = 5, placed two
  // cells along x and one along y from the anchor.
  PlayChildEffect(mAroundCopies[static_cast<size_t>(diffColumn + kSide * diffRow)], kAroundHitPath,
                  {NewParent::kCellSize * diffColumn, NewParent::kCellSize * diffRow, 0}, "Play");
}

void BlowUpBoard(NewBrickParent* source) {
  if (Speaker::Instance) Speaker::Instance->PlayBomb();
  if (UIBoardLevel* board = source->Board()) board->BoomAllTableBricks(false);
}

}  // namespace pieces
