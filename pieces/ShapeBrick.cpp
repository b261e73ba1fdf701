/*
 * Works out which cell of a multi-cell brick a ball struck and aims the special hits from there. A
 * hit angle goes through a table to a cell offset, which is stored in diffRow or diffColumn and
 * added to the anchor's grid position to ask the board for bricks. The Show methods later read the
 * same stored offsets to place the effect over the struck cell, so the hit query has to come
 * before them.
 */
#include "pieces/ShapeBrick.h"

#include "engine/core/SceneObject.h"
#include "gameplay/IceBarrier.h"
#include "gameplay/UIBoardLevel.h"

namespace pieces {
namespace {

// A range of hit angles, in degrees, that belongs to one cell. The upper end is always open; the
// lower end is closed only where a range starts at 0 and that angle must count.
struct Span {
  int offset;
  float lo, hi;
  bool loClosed;  // [lo, hi) instead of (lo, hi)
};

// `otherwise` covers what no span lists: one cell's own range, left out to keep the table short,
// and angles exactly on an open border. For width 3, 45 degrees lies in no span and gives the
// middle cell, 1.
struct Table {
  std::vector<Span> spans;
  int otherwise;
};

// The borders are where the cell boundaries on the long faces are seen from the centre.
const Table kWide[8] = {
    {{}, 0},
    {{}, 0},
    {{{1, 0, 90, true}, {1, 270, 360, false}}, 0},
    {{{2, 0, 45, true}, {2, 315, 360, false}, {0, 135, 225, false}}, 1},
    {{{3, 0, 26.565f, true}, {3, 333.435f, 360, false}, {2, 26.565f, 90, false}, {2, 270, 333.435f, false},
      {0, 153.435f, 206.565f, false}},
     1},
    {{{4, 0, 18.435f, true}, {4, 341.565f, 360, false}, {2, 45, 135, false}, {2, 225, 315, false},
      {1, 135, 161.565f, false}, {1, 198.435f, 225, false}, {0, 161.565f, 198.435f, false}},
     3},
    {{{5, 0, 14.036f, true}, {5, 345.964f, 360, false}, {3, 26.565f, 90, false}, {3, 270, 333.435f, false},
      {2, 90, 153.435f, false}, {2, 206.565f, 270, false}, {1, 153.435f, 165.964f, false},
      {1, 194.036f, 206.565f, false}, {0, 165.964f, 194.036f, false}},
     4},
    {{{6, 0, 11.31f, true}, {6, 348.69f, 360, false}, {5, 11.31f, 18.435f, false}, {5, 341.565f, 348.69f, false},
      {4, 18.435f, 45, false}, {4, 315, 341.565f, false}, {2, 135, 161.565f, false}, {2, 198.435f, 225, false},
      {1, 161.565f, 168.69f, false}, {1, 191.31f, 198.435f, false}, {0, 168.69f, 191.31f, false}},
     3},
};

// Indexed by height, with offsets counted upward from the anchor. A cell appears once for the
// right side and once mirrored for the left, except the end cells, whose single range spans the
// top or bottom face. For height 3, 90 degrees gives 2, 270 gives 0 and 180 falls through to 1.
const Table kTall[8] = {
    {{}, 0},
    {{}, 0},
    {{{1, 0, 180, false}}, 0},
    {{{2, 45, 135, false}, {0, 225, 315, false}}, 1},
    {{{3, 63.435f, 116.565f, false}, {2, 0, 63.435f, false}, {2, 116.565f, 180, false}, {0, 243.435f, 296.565f, false}},
     1},
    {{{4, 71.565f, 108.435f, false}, {3, 45, 71.565f, false}, {3, 108.435f, 135, false}, {1, 225, 251.565f, false},
      {1, 288.435f, 315, false}, {0, 251.565f, 288.435f, false}},
     2},
    {{{5, 75.964f, 104.036f, false}, {4, 63.435f, 75.964f, false}, {4, 104.036f, 116.565f, false},
      {3, 0, 63.435f, false}, {3, 116.565f, 180, false}, {1, 243.435f, 255.964f, false},
      {1, 284.036f, 296.565f, false}, {0, 255.964f, 284.036f, false}},
     2},
    {{{6, 78.69f, 101.31f, false}, {5, 71.565f, 78.69f, false}, {5, 101.31f, 108.435f, false}, {4, 45, 71.565f, false},
      {4, 108.435f, 135, false}, {2, 225, 251.565f, false}, {2, 288.435f, 315, false}, {1, 251.565f, 258.69f, false},
      {1, 281.31f, 288.435f, false}, {0, 258.69f, 281.31f, false}},
     3},
};

// The spans of a table do not overlap, so their order does not affect the result. For width 5, 30
// degrees is past 18.435 but short of 45, matches nothing and returns 3, the cell right of the
// middle.
int Lookup(const Table& t, float angle) {
  for (const Span& s : t.spans) {
    const bool aboveLo = s.loClosed ? angle >= s.lo : angle > s.lo;
    if (aboveLo && angle < s.hi) return s.offset;
  }
  return t.otherwise;
}

constexpr const char* kRowLaserPath = "Game/Effect/EffectRowLaser";
constexpr const char* kColumnLaserPath = "Game/Effect/EffectColumnLaser";
constexpr const char* kAroundHitPath = "Game/Effect/EffectAroundHit";
constexpr float kCell = NewParent::kCellSize;

}  // namespace

// The range check keeps the index inside the eight-entry table; any other width counts as struck
// at the anchor.
int WideColumnOffset(int width, float angle) { return width >= 2 && width <= 7 ? Lookup(kWide[width], angle) : 0; }
int TallRowOffset(int height, float angle) { return height >= 2 && height <= 7 ? Lookup(kTall[height], angle) : 0; }

void ShapeBrickBase::Awake() {
  NewBrickParent::Awake();
  mCenterParent = transform().Find("CenterParent");
  mBottomParent = transform().Find("BottomParent");
}

// Falls back to the root's position when the template has no CenterParent child.
engine::Vec3 ShapeBrickBase::GetCenterWorldPosition() {
  return mCenterParent ? mCenterParent->position() : transform().position();
}

engine::Vec3 ShapeBrickBase::GetCenterLocalPosition() {
  return mCenterParent ? mCenterParent->localPosition() : engine::Vec3{};
}

// The anchor cell is skipped, so only the extra cells are added here. mGridRow and mGridColumn
// must already be set, which is why the Init methods call the base first. A 2 x 2 shape adds (0,
// 1), (1, 0) and (1, 1) relative to the anchor.
void ShapeBrickBase::HoldCells(int width, int height) {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (r != 0 || c != 0) mGridPoints.emplace_back(mGridRow + r, mGridColumn + c);
}

void ShapeBrickBase::ShowRowOver(int k) {
  if (k < 0 || k >= mLengthY) return;
  // The qualified call is essential: a virtual call would reach the override, which calls this
  // method again with the same k, without end.
  if (k == 0) return NewBrickParent::ShowRowLaser();
  PlayChildEffect(mRowLaserAnimations[static_cast<size_t>(k)], kRowLaserPath, {0, kCell * k, 0}, "ShowLaser");
}

void ShapeBrickBase::ShowColumnOver(int k) {
  if (k < 0 || k >= mLengthX) return;
  if (k == 0) return NewBrickParent::ShowColumnLaser();
  PlayChildEffect(mColumnLaserAnimations[static_cast<size_t>(k)], kColumnLaserPath, {kCell * k, 0, 0}, "ShowLaser");
}

// Offsets outside the shape show nothing, which also keeps k inside the effect array. On a shape
// one cell wide or high one offset is 0, so the plain sum is the index: row 3 of a tall brick uses
// entry 3.
void ShapeBrickBase::ShowAroundOver(int column, int row) {
  if (column < 0 || column >= mLengthX || row < 0 || row >= mLengthY) return;
  if (column == 0 && row == 0) return NewBrickParent::ShowAroundHit();
  // One copy per cell: the square's cells (1, 0), (0, 1), (1, 1) are copies 2, 3, 4.
  const int k = mLengthX > 1 && mLengthY > 1 ? column + 2 * row : column + row;
  PlayChildEffect(mEffectAroundHits[static_cast<size_t>(k)], kAroundHitPath, {kCell * column, kCell * row, 0}, "Play");
}

void SquareBrick::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  NewBrickParent::Init(parent, gridrow, gridcolumn, rank);
  mLengthX = 2;
  mLengthY = 2;
  HoldCells(2, 2);
  brickType = Define::big;
}

engine::Vec3 SquareBrick::GetBottomWorldPosition() {
  return mBottomParent ? mBottomParent->position() : transform().position();
}

void SquareBrick::CreateIceBarrier(int icestate, bool isInit) { MakeIceOverlay(icestate, 2, IceBarrier::kBigSquare, isInit); }

// diffColumn is stored even when there is no board, in which case the list is empty. At 30 degrees
// the offset is 1, so the laser runs through the right-hand column.
std::vector<NewBrickParent*> SquareBrick::GetColumnLaserHitBricks(const engine::Collision2D* coll) {
  diffColumn = WideColumnOffset(2, GetBallHitAngle(coll));
  return Board() ? Board()->GetColumnBricks(mGridColumn + diffColumn, false) : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> SquareBrick::GetRowLaserHitBricks(const engine::Collision2D* coll) {
  diffRow = TallRowOffset(2, GetBallHitAngle(coll));
  return Board() ? Board()->GetRowBricks(mGridRow + diffRow, false) : std::vector<NewBrickParent*>{};
}

// Both offsets come from one angle, so together they name a single cell. 30 degrees gives row 1
// and column 1, the upper right cell; 225 gives 0 and 0, the anchor.
std::vector<NewBrickParent*> SquareBrick::GetCrossLaserHitBricks(const engine::Collision2D* coll) {
  const float a = GetBallHitAngle(coll);
  diffRow = TallRowOffset(2, a);
  diffColumn = WideColumnOffset(2, a);
  return Board() ? Board()->GetCrossBricks(mGridRow + diffRow, mGridColumn + diffColumn, false)
                 : std::vector<NewBrickParent*>{};
}

std::vector<NewBrickParent*> SquareBrick::GetAroundHitBricks(const engine::Collision2D* coll) {
  const float a = GetBallHitAngle(coll);
  diffRow = TallRowOffset(2, a);
  diffColumn = WideColumnOffset(2, a);
  return Board() ? Board()->GetAroundBricks(mGridRow + diffRow, mGridColumn + diffColumn)
                 : std::vector<NewBrickParent*>{};
}

}  // namespace pieces
