// The board's queries: which bricks a laser, a bomb or an around hit reaches, random picks,
// the lowest brick row and the portal exit. They read the grid and never change it.
#include <algorithm>

#include "engine/core/Random.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewPropParent.h"
#include "gameplay/UIBoardLevel.h"

namespace {

constexpr std::string_view kPortalExit = "NewBlackholeCrossExit";

// Keeps the order of first finding and drops null, so callers can pass a lookup straight in.
void AddOnce(std::vector<NewBrickParent*>& out, NewBrickParent* b) {
  if (b && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
}

}  // namespace

// Goes through the cell and not the anchor, so a large brick is found from any cell it covers.
// Places off the board, cells of another kind and dead bricks give null.
NewBrickParent* UIBoardLevel::GetSpecialbrick(int row, int column) const {
  const NewCell* cell = CellAt(row, column);
  if (!cell || cell->mCellType != Define::Brick) return nullptr;
  auto* brick = dynamic_cast<NewBrickParent*>(cell->shapeParent.Get());
  return brick && !brick->IsDead() ? brick : nullptr;
}

std::vector<NewBrickParent*> UIBoardLevel::GetRowBricks(int rowIndex, bool canHitLock) const {
  std::vector<NewBrickParent*> out;
  for (int c = 0; c < Columns(); ++c) {
    NewBrickParent* b = GetSpecialbrick(rowIndex, c);
    // With canHitLock the brick's own CanHitByLaser is not asked. AddOnce is needed because a wide
    // brick turns up in several columns of the same row.
    if (b && (canHitLock || b->CanHitByLaser())) AddOnce(out, b);
  }
  return out;
}

std::vector<NewBrickParent*> UIBoardLevel::GetColumnBricks(int columnIndex, bool canHitLock) const {
  std::vector<NewBrickParent*> out;
  for (int r = 0; r <= Rows(); ++r) {
    NewBrickParent* b = GetSpecialbrick(r, columnIndex);
    if (b && (canHitLock || b->CanHitByLaser())) AddOnce(out, b);
  }
  return out;
}

std::vector<NewBrickParent*> UIBoardLevel::GetCrossBricks(int rowIndex, int columnIndex, bool canHitLock) const {
  std::vector<NewBrickParent*> out = GetRowBricks(rowIndex, canHitLock);
  // The two lists are joined as they are: a brick at the crossing that passes both queries appears
  // twice, first from the row and then from the column.
  for (NewBrickParent* b : GetColumnBricks(columnIndex, canHitLock)) out.push_back(b);
  return out;
}

std::vector<NewBrickParent*> UIBoardLevel::GetAroundBricks(int rowIndex, int columnIndex) const {
  std::vector<NewBrickParent*> out;
  const int cells[8][2] = {{1, -1}, {0, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {0, 1}, {-1, 1}};
  // At the edge of the board the missing neighbours come back as null and are dropped. The middle
  // cell is not asked, yet a large brick covering it can still be found through a neighbour.
  for (const auto& d : cells) AddOnce(out, GetSpecialbrick(rowIndex + d[0], columnIndex + d[1]));
  return out;
}

std::vector<NewBrickParent*> UIBoardLevel::GetRandomBrick(int num, bool isIce, bool isBooster) const {
  std::vector<NewBrickParent*> candidates;
  for (int r = 0; r <= Rows(); ++r) {
    for (int c = 0; c < Columns(); ++c) {
      // Looking at anchors lists each brick once, so a large brick is no likelier to be drawn than
      // a small one.
      auto* b = dynamic_cast<NewBrickParent*>(AnchorAt(r, c));
      if (!b || b->IsDead() || !b->isActive || b->isHitTag || !b->canPickInRandom) continue;
      if (b->brickType == Define::lightning || b->brickType == Define::bigBoom) continue;
      // With isIce set, bricks that already have ice are left out and isBooster has no effect.
      // Otherwise isBooster narrows the choice to common bricks.
      if (isIce ? b->HasIce() : (isBooster && b->brickType != Define::common)) continue;
      candidates.push_back(b);
    }
  }
  std::vector<NewBrickParent*> out;
  while (num > 0 && !candidates.empty() && static_cast<int>(out.size()) < num) {
    const int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
    out.push_back(candidates[static_cast<size_t>(k)]);
    // A drawn brick leaves the candidates, so there are no repeats, and the result is shorter than
    // num when they run out.
    candidates.erase(candidates.begin() + k);
  }
  return out;
}

// The rows come in rising order, each once, so callers take front() as the lowest brick row and
// back() as the highest. A large brick counts only for the row of its anchor.
std::vector<int> UIBoardLevel::GetHasBrickRowList() const {
  std::vector<int> rows;
  for (int r = 0; r <= Rows(); ++r)
    for (int c = 0; c < Columns(); ++c)
      if (auto* b = dynamic_cast<NewBrickParent*>(AnchorAt(r, c)); b && !b->IsDead()) {
        rows.push_back(r);
        break;
      }
  return rows;
}

engine::Vec3 UIBoardLevel::GetLastRowCenterBrickPosition() const {
  const std::vector<int> rows = GetHasBrickRowList();
  const int row = rows.empty() ? 0 : rows.front();
  const int mid = Columns() / 2;
  // Searches the lowest brick row outwards from the middle: with 11 columns it tries 5, 6, 4, 7, 3
  // and so on. The limit of twice the columns plus one reaches both ends, and steps off the board
  // are skipped.
  for (int k = 0; k < Columns() * 2 + 1; ++k) {
    // 0, +1, -1, +2, -2, ...
    const int offset = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
    const int c = mid + offset;
    if (c < 0 || c >= Columns()) continue;
    if (auto* b = dynamic_cast<NewBrickParent*>(AnchorAt(row, c)); b && !b->IsDead()) return b->GetBottomWorldPosition();
  }
  return {0, 0, 0};
}

// The exit is known by its type name. The search runs from row 0 up and from left to right, and
// returns the first live match.
NewPropParent* UIBoardLevel::GetBlackholeCrossExit() const {
  for (int r = 0; r <= Rows(); ++r)
    for (int c = 0; c < Columns(); ++c)
      if (auto* p = dynamic_cast<NewPropParent*>(AnchorAt(r, c)); p && !p->IsDead() && p->TypeName() == kPortalExit)
        return p;
  return nullptr;
}
