/*
 * Holds the editor's grid of cells and converts between the pieces on it and the recorded text of
 * a level. Only the current page exists as pieces; the others live in the three parallel lists for
 * types, ranks and colours, which must stay equal in length. RecordMapInfo moves the board into
 * those lists and SetMapByRecord moves a page back, while SaveBoard and CreateCacheMap exchange
 * the whole level with DataEditorCache. After a change to the grid's shape, Renumber must run
 * before pieces are registered, because covered cells are worked out from the row and column
 * stored in each anchor cell.
 */
#include "tools/editor/EditorBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelRecord.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "gameplay/NewParent.h"
#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorCell.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorOutput.h"
#include "tools/editor/EditorShape.h"

namespace {

EditorManager* Manager() { return EditorManager::Instance.Get(); }

}  // namespace

void EditorBoard::Awake() { Instance = engine::Ref<EditorBoard>(this); }

void EditorBoard::OnDestroy() {
  // Guards against clearing the reference when another board has already taken it over.
  if (Instance.Get() == this) Instance.Reset();
}

void EditorBoard::Start() {
  EditorManager* manager = Manager();
  DataEditorCache* cache = DataEditorCache::Instance();
  if (manager && cache && cache->HasCache()) {
    const int index = cache->GetCacheSizeIndex();
    // The index comes from stored data, so one outside kBoardSizes falls back to 0. The size is
    // set before CreateCacheMap because that call builds the grid from Rows() and Columns().
    manager->SetBoardSizeIndex(index >= 0 && index < static_cast<int>(EditorLevelText::kBoardSizes.size()) ? index : 0);
    if (CreateCacheMap(false)) return;
  }
  if (manager) manager->SetBoardSizeIndex(0);
  // CreateMap appends to editorCellList, so any rows already there have to go first.
  DestroyCells();
  CreateMap();
}

int EditorBoard::Rows() const { return Manager() ? Manager()->rowCount : EditorLevelText::kBoardSizes[0].rows; }
int EditorBoard::Columns() const { return Manager() ? Manager()->columnCount : EditorLevelText::kBoardSizes[0].columns; }
float EditorBoard::Scale() const { return Manager() ? Manager()->brickScaleRate : 1.0f; }

std::vector<EditorCell*> EditorBoard::NewRow(int row) {
  std::vector<EditorCell*> cells;
  for (int c = 0; c < Columns(); ++c) cells.push_back(EditorCell::Create(boardParent, row, c));
  return cells;
}

void EditorBoard::CreateMap() {
  for (int r = 0; r < Rows(); ++r) editorCellList.push_back(NewRow(r));
  Renumber();
}

void EditorBoard::DestroyCells() {
  for (auto& row : editorCellList)
    for (EditorCell* cell : row)
      if (cell) cell->Delete();
  editorCellList.clear();
}

engine::Vec3 EditorBoard::CellPosition(int row, int col) const {
  const int rows = static_cast<int>(editorCellList.size());
  const int cols = editorCellList.empty() ? 0 : static_cast<int>(editorCellList[0].size());
  // Centred on the board's origin, row 0 at the bottom.
  return {(static_cast<float>(col) - (cols - 1) / 2.0f) * cellSize, (static_cast<float>(row) - (rows - 1) / 2.0f) * cellSize, 0};
}

// Brings each cell's stored row, column, size and position in line with its place in
// editorCellList. Call it after rows or columns are added, removed or shifted. It does not touch
// which piece a cell is registered to.
void EditorBoard::Renumber() {
  cellSize = kCellSize * Scale();
  for (size_t r = 0; r < editorCellList.size(); ++r)
    for (size_t c = 0; c < editorCellList[r].size(); ++c) {
      EditorCell* cell = editorCellList[r][c];
      cell->SetLast();
      cell->SetState(static_cast<int>(r), static_cast<int>(c));
      cell->SetCellSize(cellSize);
    }
  for (size_t r = 0; r < editorCellList.size(); ++r)
    for (size_t c = 0; c < editorCellList[r].size(); ++c)
      editorCellList[r][c]->transform().SetLocalPosition(CellPosition(static_cast<int>(r), static_cast<int>(c)));
  TintCells();
}

// Blocks the lowest kFirstPageSkippedRows rows on page 0 and unblocks them on other pages. Without
// a manager the board counts as being on page 0.
void EditorBoard::TintCells() {
  const bool firstPage = !Manager() || Manager()->mapPageIndex == 0;
  for (size_t r = 0; r < editorCellList.size(); ++r)
    for (EditorCell* cell : editorCellList[r])
      cell->SetBlocked(firstPage && r < static_cast<size_t>(EditorLevelText::kFirstPageSkippedRows));
}

EditorCell* EditorBoard::CellAt(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(editorCellList.size())) return nullptr;
  const auto& cells = editorCellList[static_cast<size_t>(row)];
  if (col < 0 || col >= static_cast<int>(cells.size())) return nullptr;
  return cells[static_cast<size_t>(col)];
}

// Covered cells follow the anchor cell that holds the piece, whatever the piece listed at Init.
static std::vector<std::pair<int, int>> CoveredCells(const EditorShape* shape, const EditorCell* anchor) {
  std::vector<std::pair<int, int>> cells;
  const NewParent* piece = shape ? shape->shapeParent.Get() : nullptr;
  if (!anchor) return cells;
  if (!piece || piece->mGridPoints.empty()) {
    cells.emplace_back(anchor->row, anchor->col);
    return cells;
  }
  const auto [r0, c0] = piece->mGridPoints.front();
  for (const auto& [r, c] : piece->mGridPoints) cells.emplace_back(anchor->row + (r - r0), anchor->col + (c - c0));
  return cells;
}

// The anchor is the cell that is the shape's direct parent in the scene; null when the shape has
// no parent or the parent is not a cell.
static EditorCell* AnchorOf(const EditorShape* shape) {
  return shape && shape->transform().parent() ? shape->transform().parent()->gameObject()->GetComponent<EditorCell>() : nullptr;
}

// Registers the shape on the cells it covers, or clears them when isadd is false. Answers false if
// a covered cell lies off the grid, in which case the shape is deleted, so callers must not go on
// using it. A shape whose parent is not a cell covers nothing and gets true.
bool EditorBoard::SetCellInfo(EditorShape* editorshape, bool isadd) {
  const auto covered = CoveredCells(editorshape, AnchorOf(editorshape));
  const bool outside = std::any_of(covered.begin(), covered.end(), [&](const auto& rc) { return !CellAt(rc.first, rc.second); });
  if (outside) {
    engine::Log::Error(editorshape->gameObject()->name() + " " + std::to_string(editorshape->type) + " is out of boarder");
    for (const auto& [r, c] : covered)
      if (EditorCell* cell = CellAt(r, c)) cell->DeleteEditorShape();
    // Deleting through the cells above may already have removed this shape, hence the test before
    // deleting it here.
    if (editorshape->IsAlive() && editorshape->gameObject()->activeSelf()) editorshape->Delete();
    return false;
  }
  for (size_t i = 0; i < covered.size(); ++i) {
    EditorCell* cell = CellAt(covered[i].first, covered[i].second);
    if (!isadd) {
      cell->ClearInfo();
      continue;
    }
    // Index 0 is the anchor, which holds the shape being placed, so only the further cells are
    // emptied of another piece.
    if (i > 0 && cell->editorShape.Get() != editorshape) cell->DeleteEditorShape();
  }
  if (isadd)
    for (const auto& [r, c] : covered) CellAt(r, c)->SetEditorShape(editorshape);
  return true;
}

// True if a covered cell is registered to a different piece. The shape's own registrations do not
// count, and neither do covered positions off the grid.
bool EditorBoard::CheckIsShapeHere(const EditorShape* editorshape) const {
  for (const auto& [r, c] : CoveredCells(editorshape, AnchorOf(editorshape)))
    if (EditorCell* cell = CellAt(r, c); cell && cell->hasShape && cell->editorShape.Get() != editorshape) return true;
  return false;
}

EditorCell* EditorBoard::CheckNearByCell(engine::Vec3 localposition) const {
  const float half = NewParent::kCellSize / 2 * Scale();
  for (const auto& row : editorCellList)
    for (EditorCell* cell : row) {
      const engine::Vec3 p = cell->transform().localPosition();
      // Both comparisons are strict, so a point exactly half a cell away from a centre does not
      // match that cell. The position must be in the same local space as the cells.
      if (std::fabs(p.x - localposition.x) < half && std::fabs(p.y - localposition.y) < half) return cell;
    }
  return nullptr;
}

bool EditorBoard::CheckEmptyRow(const std::vector<EditorCell*>& cells) const {
  return std::none_of(cells.begin(), cells.end(), [](const EditorCell* c) { return c->GetEditorShape(true) != nullptr; });
}

bool EditorBoard::CheckEmptyPage(const std::vector<std::vector<EditorCell*>>& cells) const {
  return std::all_of(cells.begin(), cells.end(), [this](const auto& row) { return CheckEmptyRow(row); });
}

// An empty cell still adds a default entry, so the indexes in the result match the rows and
// columns of the grid.
std::vector<std::vector<EditorHeldCell>> EditorBoard::HeldCells() const {
  std::vector<std::vector<EditorHeldCell>> rows;
  for (const auto& row : editorCellList) {
    std::vector<EditorHeldCell> cells;
    for (const EditorCell* cell : row) {
      EditorHeldCell held;
      if (const EditorShape* shape = cell->GetEditorShape(true)) held = {true, shape->type, shape->rank(), shape->GetColor()};
      cells.push_back(held);
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

void EditorBoard::RecordMapInfo() {
  EditorManager* manager = Manager();
  if (!manager) return;
  const int page = manager->mapPageIndex;
  std::optional<EditorPageText> texts = EditorLevelText::RecordPage(HeldCells(), page == 0);
  if (!texts) {
    // An empty page that was recorded earlier keeps its old text, and the notice tells the user
    // so. For a page not yet recorded nothing is said.
    if (page < static_cast<int>(mapTypeList.size()))
      manager->ShowNotice("page " + std::to_string(page + 1) + " is empty and was not recorded: its rows are kept");
    return;
  }
  if (page < static_cast<int>(mapTypeList.size())) {
    mapTypeList[static_cast<size_t>(page)] = texts->type;
    mapRankList[static_cast<size_t>(page)] = texts->value;
    mapColorList[static_cast<size_t>(page)] = texts->color;
  } else {
    mapTypeList.push_back(texts->type);
    mapRankList.push_back(texts->value);
    mapColorList.push_back(texts->color);
  }
}

void EditorBoard::DeleteMapShapelObj() {
  for (auto& row : editorCellList)
    for (EditorCell* cell : row) {
      if (EditorShape* shape = cell->GetEditorShape(true)) shape->Delete();
      cell->ClearInfo();
    }
}

// Rebuilds the current page from its recorded texts. The board is emptied first, so a page without
// a record ends up blank.
void EditorBoard::SetMapByRecord() {
  DeleteMapShapelObj();
  EditorManager* manager = Manager();
  if (!manager) return;
  const auto page = static_cast<size_t>(manager->mapPageIndex);
  if (page >= mapTypeList.size()) return;
  const LevelGridText types = DataLevelManager::SplitStrAndChangeToListString(mapTypeList[page]);
  const LevelGridText values = DataLevelManager::SplitStrAndChangeToListString(mapRankList[page]);
  const LevelGridText colors = DataLevelManager::SplitStrAndChangeToListString(mapColorList[page]);
  // The text of page 0 starts above the blocked rows, so its row 0 belongs at board row
  // kFirstPageSkippedRows. Other pages start at board row 0.
  const int offset = page == 0 ? EditorLevelText::kFirstPageSkippedRows : 0;
  // The type grid sets the extent; a rank or colour missing from its own grid is read as "0".
  auto at = [](const LevelGridText& grid, size_t k, size_t j) -> std::string {
    return k < grid.size() && j < grid[k].size() ? grid[k][j] : std::string("0");
  };
  for (size_t k = 0; k < types.size(); ++k)
    for (size_t j = 0; j < types[k].size(); ++j) {
      const int code = LevelRecord::ParseInt(types[k][j]).value_or(0);
      EditorCell* cell = CellAt(static_cast<int>(k) + offset, static_cast<int>(j));
      // Code 0 is an empty place. A text that is larger than the grid has its surplus skipped
      // because CellAt gives null there.
      if (code == 0 || !cell) continue;
      EditorShape* shape = EditorShape::Create(&cell->transform());
      if (!shape) continue;
      shape->SetType(code);
      shape->InitShape(cell->row, cell->col, LevelRecord::ParseInt(at(values, k, j)).value_or(0), at(colors, k, j));
      // Comes after InitShape, since the covered cells are taken from the piece's grid points.
      SetCellInfo(shape, true);
    }
}

void EditorBoard::ChangePage() {
  TintCells();
  EditorManager* manager = Manager();
  if (manager && manager->mapPageIndex < static_cast<int>(mapTypeList.size())) SetMapByRecord();
  else DeleteMapShapelObj();
}

void EditorBoard::ClearBoard() {
  TintCells();
  mapTypeList.clear();
  mapRankList.clear();
  mapColorList.clear();
  for (auto& row : editorCellList)
    for (EditorCell* cell : row) {
      if (EditorShape* shape = cell->GetEditorShape(true)) shape->Delete();
      cell->DeleteEditorShape();
    }
}

// Joins the recorded pages into one level text and stores it. The page on screen is recorded
// first, or its latest edits would be missing from the text. Answers false without a usable ball
// count or when validation refuses the text; the cache is then left as it was.
bool EditorBoard::SaveBoard() {
  EditorManager* manager = Manager();
  DataEditorCache* cache = DataEditorCache::Instance();
  if (!manager || !cache) return false;
  const std::optional<int> balls = manager->ballCount();
  if (!balls) return false;
  RecordMapInfo();
  std::vector<EditorPageText> pages;
  for (size_t i = 0; i < mapTypeList.size(); ++i) pages.push_back({mapTypeList[i], mapRankList[i], mapColorList[i]});
  const std::string score = manager->editorOutput ? manager->editorOutput->ScoreText() : std::string("1000");
  const std::string text = EditorLevelText::JoinLevelText(manager->isColorful, Columns(), Rows(), *balls, score, pages);
  // The game refuses a level it cannot read: such a text never reaches the cache.
  std::string reason;
  if (!LevelRecord::Validate(LevelRecord::Split(text), "editor level", &reason)) {
    manager->ShowNotice("not saved: " + reason);
    return false;
  }
  // SetCacheSizeIndex changes only the record in memory. SaveCacheString writes it out, so the
  // index has to be set before that call.
  cache->SetCacheSizeIndex(manager->boardSizeIndex);
  cache->SaveCacheString(text);
  return true;
}

bool EditorBoard::CreateCacheMap(bool isload) {
  EditorManager* manager = Manager();
  DataEditorCache* cache = DataEditorCache::Instance();
  if (!manager || !cache) return false;
  std::string reason;
  // Validated before anything is destroyed, so an unreadable text leaves the present board
  // standing.
  const std::optional<LevelInfo> fields = LevelRecord::Validate(LevelRecord::Split(cache->GetCacheString()), "editor cache", &reason);
  if (!fields) {
    manager->ShowNotice("the editor's level cannot be read: " + reason);
    return false;
  }
  DestroyCells();
  CreateMap();
  const LevelInfo& f = *fields;
  if (LevelRecord::ParseInt(f[LevelRecord::Colorful]).value_or(0) == 1) manager->SetIsColorful();
  const int balls = LevelRecord::ParseInt(f[LevelRecord::Balls]).value_or(0);
  const int target = LevelRecord::ParseInt(f[LevelRecord::TargetScore]).value_or(0);
  // Cut by the current Rows() and Columns(), so the manager's board size must already fit the
  // stored level.
  const std::vector<EditorPageText> pages = EditorLevelText::CutIntoPages(
      f[LevelRecord::TypeGrid], f[LevelRecord::ValueGrid], f[LevelRecord::ColorGrid], Rows(), Columns());
  mapTypeList.clear();
  mapRankList.clear();
  mapColorList.clear();
  for (const EditorPageText& p : pages) {
    mapTypeList.push_back(p.type);
    mapRankList.push_back(p.value);
    mapColorList.push_back(p.color);
  }
  SetMapByRecord();
  manager->UpdateBrickText();
  manager->SetBallCount(balls);
  if (isload) {
    cache->SetCacheScore(target);
    if (manager->editorOutput) manager->editorOutput->ResetFieldScore();
  }
  return true;
}

// Shifts the contents by one row while the number of rows stays the same. Row 0 is at the bottom,
// so moving up drops the last row of the list and puts an empty one at the front; moving down does
// the opposite. Pieces held by the dropped row are deleted with it.
void EditorBoard::MoveOneRow(bool isup) {
  if (editorCellList.empty()) return;
  std::vector<EditorCell*> fresh = NewRow(0);
  auto dropRow = [](std::vector<EditorCell*>& row) {
    for (EditorCell* cell : row) {
      if (EditorShape* shape = cell->GetEditorShape(true)) shape->Delete();
      cell->Delete();
    }
  };
  if (isup) {
    dropRow(editorCellList.back());
    editorCellList.pop_back();
    editorCellList.insert(editorCellList.begin(), fresh);
  } else {
    dropRow(editorCellList.front());
    editorCellList.erase(editorCellList.begin());
    editorCellList.push_back(fresh);
  }
  // Gives the cells their new rows first, because CoveredCells below reads them from the anchor.
  Renumber();
  // Registrations follow the holders: pieces whose covered cells left the grid are refused at
  // the next showing, the rest are registered again where they now stand.
  for (auto& row : editorCellList)
    for (EditorCell* cell : row) cell->ClearInfo();
  for (auto& row : editorCellList)
    for (EditorCell* cell : row)
      if (EditorShape* shape = cell->GetEditorShape(true)) {
        const auto covered = CoveredCells(shape, cell);
        for (const auto& [r, c] : covered)
          if (EditorCell* other = CellAt(r, c)) other->SetEditorShape(shape);
      }
}

// Rescales the pieces to the current board scale and registers them anew. SetCellInfo deletes a
// piece that no longer fits the grid, and its former anchor cell is then cleared.
void EditorBoard::DropPiecesOutside() {
  for (auto& row : editorCellList)
    for (EditorCell* cell : row) cell->ClearInfo();
  for (auto& row : editorCellList)
    for (EditorCell* cell : row)
      if (EditorShape* shape = cell->GetEditorShape(true)) {
        const float s = Scale();
        shape->transform().SetLocalScale({s, s, 1});
        if (!SetCellInfo(shape, true)) cell->ClearInfo();
      }
}

void EditorBoard::ChangeMap() {
  if (editorCellList.empty()) {
    CreateMap();
    return;
  }
  const int dc = Columns() - static_cast<int>(editorCellList[0].size());
  const int dr = Rows() - static_cast<int>(editorCellList.size());
  if (dc > 0) {
    // The new columns are split between both sides so that existing pieces stay centred: a dc of 2
    // gives one column on the left and one on the right.
    const int h = dc / 2;
    for (auto& row : editorCellList) {
      std::vector<EditorCell*> grown;
      // The 0, 0 here is only provisional; Renumber below gives each new cell its real row and
      // column.
      for (int i = 0; i < h; ++i) grown.push_back(EditorCell::Create(boardParent, 0, 0));
      grown.insert(grown.end(), row.begin(), row.end());
      for (int i = 0; i < h; ++i) grown.push_back(EditorCell::Create(boardParent, 0, 0));
      row = std::move(grown);
    }
    const int width = static_cast<int>(editorCellList[0].size());
    for (int i = 0; i < dr; ++i) {
      std::vector<EditorCell*> row;
      for (int c = 0; c < width; ++c) row.push_back(EditorCell::Create(boardParent, 0, 0));
      editorCellList.push_back(std::move(row));
    }
  } else {
    const int h = std::abs(dc) / 2;
    for (int i = 0; i < std::abs(dr) && !editorCellList.empty(); ++i) {
      for (EditorCell* cell : editorCellList.back()) cell->Delete();
      editorCellList.pop_back();
    }
    for (auto& row : editorCellList) {
      // Each round takes one cell from either end, which keeps the middle columns in place.
      for (int i = 0; i < h && !row.empty(); ++i) {
        row.front()->Delete();
        row.erase(row.begin());
        row.back()->Delete();
        row.pop_back();
      }
    }
  }
  // Must precede DropPiecesOutside, which judges what fits by the renumbered anchors.
  Renumber();
  DropPiecesOutside();
}
