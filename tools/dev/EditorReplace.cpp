/*
 * Turns stored level records into new levels by cutting or lengthening their rows, pulling brick
 * values towards a middle, and swapping random cells for special bricks or props page by page. The
 * panel remake and the batch work on the same two member grids in the same order: rows first, then
 * ResetRankInfo, DrawKinds and RemakePages, and the target score last, because it counts the cells
 * that still hold a value. Within a page, each step takes a pool of candidate rows and returns it
 * without the rows it filled, which keeps later steps from drawing them again.
 */
#include "tools/dev/EditorReplace.h"

#include <algorithm>
#include <cmath>

#include "data/levels/DataLevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "tools/dev/DevFiles.h"

namespace {

// Page 0 holds the rows the board shows at the start; later pages overlap it by two rows.
constexpr int kFirstPageRows = 11;
// Page 0 covers rows 0 to 10, page 1 rows 11 to 23 and page 2 rows 24 to 36, as PageRows works
// them out.
constexpr int kPageStride = 13;
constexpr int kColumns = 11;
constexpr int kBoardRows = 13;
constexpr int kSingleRemakeRows = 19;
constexpr int kSingleRemakeMiddle = 50;
// Rows before this one are the opening of the level and are never repeated when lengthening.
constexpr int kFirstRepeatableRow = 12;
// Pieces that need the first rows of the board (iron, locks, rotating obstacles).
constexpr int kLowRowsLast = 9;
// A big obstacle also takes the row after its own, so starting at row 8 it reaches row 9, the
// limit of the other low-row pieces.
constexpr int kBigObstacleRowsLast = 8;
constexpr int kLastPageMinRows = 7;

const std::vector<int> kIronCodes = {18, 23, 24};
const std::vector<int> kLockCodes = {19, 20, 21, 22};
const std::vector<int> kLaserBrickCodes = {14, 15, 16, 17};
// ReplaceBrickInfo adds the codes from 200 up to the plain code in the cell; 27 and 28 replace it.
const std::vector<int> kIceCodes = {27, 28, 200, 400, 600};
const std::vector<int> kRocketCodes = {25, 26};
const std::vector<int> kSpecialBallCodes = {60, 61, 62, 63, 64, 65};
const std::vector<int> kLaserPropCodes = {11, 12, 13};
const std::vector<int> kShuffleCodes = {10};
// One pair is drawn per step, then either code of it for each cell filled.
const std::vector<std::vector<int>> kSmallObstaclePairs = {{43, 44}, {45, 46}, {49, 50}, {53, 54}};
const std::vector<std::vector<int>> kBigObstaclePairs = {{41, 42}, {47, 48}, {51, 52}};
// Runs parallel to kLongWidths: the same index gives a code and the number of cells it covers.
// ReplaceByLongBrick draws that index with a literal 3, so all three must change together.
constexpr int kLongCodes[] = {87, 89, 90};
constexpr int kLongWidths[] = {2, 3, 4};
// AddPropInfo tests for this code as the literal "6", so the two must stay equal.
constexpr int kExtraBallProp = 6;

// 0 leaves bricks and props alone, 1 replaces bricks, 2 adds props and 3 picks one of the two for
// each page. Making moves on one entry per level made and wraps round.
const std::vector<int> kBatchModes = {1, 2, 0, 3, 2, 0, 1, 3, 2, 1, 0, 3, 2, 1, 1, 3, 2, 0, 3, 1, 2};

// The result serves as an index from 0 to count - 1, so count must be above zero.
int Pick(int count) { return engine::Random::Range(0, count); }

template <class T>
const T& PickOf(const std::vector<T>& list) {
  // The list must not be empty; row pools are tested for that before the draw.
  return list[static_cast<size_t>(Pick(static_cast<int>(list.size())))];
}

// Up to `count` distinct entries of `from`, in the order drawn.
std::vector<int> PickDistinct(std::vector<int> from, int count) {
  // `from` is a copy, so drawn entries can be erased to rule out repeats. Asking for more than it
  // holds gives all of them in random order.
  std::vector<int> picked;
  while (count-- > 0 && !from.empty()) {
    const size_t i = static_cast<size_t>(Pick(static_cast<int>(from.size())));
    picked.push_back(from[i]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return picked;
}

// Text that is not a whole number counts as 0, like an empty cell.
int CellNumber(const std::string& cell) { return devtools::ParseWhole(cell).value_or(0); }

std::vector<EditorReplace::RowInfo> WithoutRow(std::vector<EditorReplace::RowInfo> pool, int index) {
  std::erase_if(pool, [index](const EditorReplace::RowInfo& r) { return r.index == index; });
  return pool;
}

std::vector<EditorReplace::RowInfo> RowsUpTo(const std::vector<EditorReplace::RowInfo>& pool, int last) {
  // Builds a new list, so rows past the limit stay in the caller's pool.
  std::vector<EditorReplace::RowInfo> rows;
  for (const auto& r : pool)
    if (r.index <= last) rows.push_back(r);
  return rows;
}

// Writes outside the grid are ignored, which lets callers address a value row that is shorter than
// its type row.
void SetCell(LevelGridText& grid, int row, int column, const std::string& text) {
  if (row < 0 || static_cast<size_t>(row) >= grid.size()) return;
  auto& cells = grid[static_cast<size_t>(row)];
  if (column >= 0 && static_cast<size_t>(column) < cells.size()) cells[static_cast<size_t>(column)] = text;
}

}  // namespace

// ---- The panel ----

bool EditorReplace::RemakeLevel() {
  if (std::none_of(inputFieldLevel.begin(), inputFieldLevel.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    engine::Log::Error("Source name without a number: " + inputFieldLevel);
    return false;
  }
  // The name is typed by hand and becomes part of a path: it must stay one plain file name.
  if (!engine::Files::IsSafeName(inputFieldLevel)) {
    engine::Log::Error("Source name is not a plain file name: " + inputFieldLevel);
    return false;
  }
  std::optional<std::string> text = devtools::ReadResource(resourceRoot, "SqlLevel/" + inputFieldLevel);
  if (!text) {
    ShowLoadCheck();
    return false;
  }
  const std::vector<std::string> fields = devtools::Split(*text, '|');
  std::vector<int> numbers;
  for (size_t i = 0; i < 6 && i < fields.size(); ++i) {
    // A field that does not parse is skipped and would shift the later ones, so `numbers` is only
    // indexed once the check below has found all six.
    if (std::optional<int> n = devtools::ParseWhole(fields[i])) numbers.push_back(*n);
  }
  if (fields.size() < LevelRecord::FieldCount || numbers.size() < 6) {
    engine::Log::Error("Source level refused (needs nine fields, the first six whole numbers): " + inputFieldLevel);
    return false;
  }
  levelTypeList = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::TypeGrid]);
  levelRankList = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::ValueGrid]);
  // A colour grid row belongs to its type row: it is cut and lengthened with it, or the game would
  // refuse the remade level for grids of two shapes.
  LevelGridText colours = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::ColorGrid]);
  // A colour grid with another row count keeps its text as it is, since row numbers taken from the
  // type grid would not fit it.
  const bool colourFollowsRows = !colours.empty() && colours.size() == levelTypeList.size();
  std::string colourGrid = fields[LevelRecord::ColorGrid];
  if (const std::optional<std::vector<size_t>> rows = CutRows(levelTypeList.size(), kSingleRemakeRows)) {
    ApplyRows(levelTypeList, *rows);
    ApplyRows(levelRankList, *rows);
    if (colourFollowsRows) {
      ApplyRows(colours, *rows);
      colourGrid = DataLevelManager::MergeListStringToStr(colours);
    }
  }  // on failure the grids are remade as they are
  ResetRankInfo(kSingleRemakeMiddle);
  DrawKinds();
  RemakePages(true, true);
  // These are for the log only; the record uses difficulty 1.
  for (int d = 1; d <= 5; ++d) engine::Log::Write("GetTargetScore = " + std::to_string(GetTargetScore(d)));
  // Number, Colorful and Balls come from the source, while the board size is fixed and the score
  // is worked out from the remade grid.
  const std::string record = std::to_string(numbers[LevelRecord::Number]) + "|" +
                             std::to_string(numbers[LevelRecord::Colorful]) + "|" + std::to_string(kColumns) + "|" +
                             std::to_string(kBoardRows) + "|" + std::to_string(numbers[LevelRecord::Balls]) + "|" +
                             std::to_string(GetTargetScore(1)) + "|" +
                             DataLevelManager::MergeListStringToStr(levelTypeList) + "|" +
                             DataLevelManager::MergeListStringToStr(levelRankList) + "|" + colourGrid;
  CreateMap(record);
  Close();
  return true;
}

void EditorReplace::CreateMap(const std::string& info) {
  lastCreatedMap = info;
  if (openOnEditorBoard) openOnEditorBoard(info);
}

// ---- Remaking one level ----

std::string EditorReplace::RemakeLevel(int rowcount, int middlerank, int shootcount, int difficult,
                                       bool isreplacebrick, bool isaddprop) {
  // The empty string tells Making that the grid could not be brought to `rowcount` rows.
  if (!CutLevelInfo(rowcount)) return {};
  ResetRankInfo(middlerank);
  DrawKinds();
  RemakePages(isreplacebrick, isaddprop);
  return "1|0|" + std::to_string(kColumns) + "|" + std::to_string(kBoardRows) + "|" + std::to_string(shootcount) +
         "|" + std::to_string(GetTargetScore(difficult)) + "|" + DataLevelManager::MergeListStringToStr(levelTypeList) +
         "|" + DataLevelManager::MergeListStringToStr(levelRankList) + "|" + RewriteColorHex(rowcount);
}

void EditorReplace::DrawKinds() {
  const int r = static_cast<int>(levelTypeList.size());
  // Rounds up the rows past page 0: 19 rows give 1 + (8 + 12) / 13 = 2 pages. The next line then
  // gives 19 + 15 - 26 = 8, the rows 11 to 18 of page 1.
  pageCount = r <= kFirstPageRows ? 1 : 1 + (r - kFirstPageRows + kPageStride - 1) / kPageStride;
  lastPageRowCount = r + 15 - kPageStride * pageCount;

  replaceBrickTypeList.clear();
  replaceBrickTypeList.push_back(engine::Random::Range(1, 7));
  // Entry 0 serves page 0 and entry 1 all later pages. Kinds 1 and 2 are missing here because they
  // are limited to rows up to 9, which only page 0 has. The first kind is removed so that the two
  // entries differ.
  std::vector<int> later = {3, 4, 5, 6};
  std::erase(later, replaceBrickTypeList[0]);
  replaceBrickTypeList.push_back(PickOf(later));

  addPropTypeList.clear();
  addPropTypeList.push_back(engine::Random::Range(1, 6));
  // Kinds 4 and 5 are likewise limited to low rows. At least two kinds are left to draw from.
  std::vector<int> laterProps = {1, 2, 3};
  std::erase(laterProps, addPropTypeList[0]);
  addPropTypeList.push_back(PickOf(laterProps));
}

void EditorReplace::RemakePages(bool bricks, bool props) {
  for (int page = 0; page < pageCount; ++page) {
    // A short last page is left as it is: 25 rows give three pages, the last holding only row 24.
    if (page == pageCount - 1 && lastPageRowCount < kLastPageMinRows) break;
    if (bricks && props) {
      // With both allowed, a page gets either bricks or props, not a mix.
      if (Pick(2) == 0) ReplaceBrick(page);
      else AddProp(page);
    } else if (bricks) {
      ReplaceBrick(page);
    } else if (props) {
      AddProp(page);
    }
  }
}

std::pair<int, int> EditorReplace::PageRows(int page) const {
  const int last = static_cast<int>(levelTypeList.size()) - 1;
  int first = page == 0 ? 0 : kPageStride * page - 2;
  int end = page == 0 ? kFirstPageRows - 1 : kPageStride * page + 10;
  // The last page takes what is left, so with 19 rows page 1 ends at row 18 instead of 23.
  if (page == pageCount - 1 || end > last) end = last;
  return {first, end};
}

std::string EditorReplace::RewriteColorHex(int rowcount) {
  std::string row;
  // Cells are separated by ";" and rows by ",\n", with no separator after the last of either.
  for (int c = 0; c < kColumns; ++c) row += c ? ";0" : "0";
  std::string out;
  for (int r = 0; r < rowcount; ++r) out += (r ? ",\n" : "") + row;
  return out;
}

std::optional<std::vector<size_t>> EditorReplace::CutRows(size_t rows, int rowcount) {
  const size_t wanted = static_cast<size_t>(std::max(rowcount, 0));
  std::vector<size_t> kept;
  // Cutting needs no more than this: 30 rows brought to 19 keep rows 0 to 18.
  for (size_t i = 0; i < std::min(rows, wanted); ++i) kept.push_back(i);
  const int r = static_cast<int>(kept.size());
  if (r == rowcount) return kept;
  const int need = rowcount - r;
  if (r < need) {
    engine::Log::Error("level too short to lengthen");
    return std::nullopt;
  }
  const int start = r - need;
  // The last `need` rows lie clear of the opening and are repeated once: 16 rows brought to 19 add
  // rows 13, 14 and 15.
  if (start >= kFirstRepeatableRow) {
    for (int i = start; i < r; ++i) kept.push_back(static_cast<size_t>(i));
  } else {
    // The last `need` rows would reach into the opening, so all repeatable rows are added and then
    // the last `a` again. For 15 rows brought to 19, start is 11 and a is 1, which adds rows 12,
    // 13, 14 and then 14.
    const int a = kFirstRepeatableRow - start;
    // The second repeat must stay out of the opening too: 14 rows brought to 19 give a = 3 and 14
    // - 3 = 11, which is refused.
    if (r - a < kFirstRepeatableRow) {
      engine::Log::Error("没救了，下车吧");
      return std::nullopt;
    }
    for (int i = kFirstRepeatableRow; i < r; ++i) kept.push_back(static_cast<size_t>(i));
    for (int i = r - a; i < r; ++i) kept.push_back(static_cast<size_t>(i));
  }
  return kept;
}

void EditorReplace::ApplyRows(LevelGridText& grid, const std::vector<size_t>& rows) {
  LevelGridText out;
  out.reserve(rows.size());
  // Indexes past the end are skipped, so a value grid with fewer rows than the type grid comes out
  // shorter.
  for (size_t i : rows)
    if (i < grid.size()) out.push_back(grid[i]);
  grid = std::move(out);
}

bool EditorReplace::CutLevelInfo(int rowcount) {
  const std::optional<std::vector<size_t>> rows = CutRows(levelTypeList.size(), rowcount);
  // Both grids are still untouched at this point.
  if (!rows) return false;
  ApplyRows(levelTypeList, *rows);
  ApplyRows(levelRankList, *rows);
  return true;
}

void EditorReplace::ResetRankInfo(int middle) {
  const float m = static_cast<float>(middle);
  for (auto& row : levelRankList) {
    for (std::string& cell : row) {
      std::optional<int> parsed = devtools::ParseWhole(cell);
      // Zero marks a cell without a value and must stay zero. A middle of zero would be a divisor
      // below.
      if (!parsed || *parsed == 0 || middle == 0) continue;
      float v = static_cast<float>(*parsed);
      // Values within 20 of the middle stay. With a middle of 50, 100 becomes 50 / 50 * 20 + 50 =
      // 70, and 25 becomes 50 - 25 / 50 * 20 = 40.
      if (v - m > 20) v = std::floor((v - m) / m * 20 + m);
      if (v - m < -20) v = std::max(20.0f, std::floor(m + (m - v) / m * -20.0f));
      cell = std::to_string(static_cast<int>(v));
    }
  }
  // Kept for ReplaceByLongBrick, which falls back on it for a row without values.
  middleRank = middle;
}

int EditorReplace::GetTargetScore(int difficult) const {
  const std::vector<float>& w = DataLevelManager::TargetScoreWeights(difficult);
  int n = 0;
  // Compared as text, so only a cell written exactly "0" is left out of the count.
  for (const auto& row : levelRankList)
    for (const std::string& cell : row)
      if (cell != "0") ++n;
  float t = 0;
  float weight = 0;
  // Step i is worth 10 * i * i points and uses i cells. With the whole weight on step 2 and 30
  // cells, the score is 40 * 30 / 2 = 600.
  for (size_t i = 0; i < w.size(); ++i) {
    const float step = static_cast<float>(i + 1);
    t += w[i] * (10.0f * step * step);
    weight += w[i] * step;
  }
  return static_cast<int>(std::floor(t * (static_cast<float>(n) / weight)));
}

// ---- Bricks ----

std::vector<EditorReplace::RowInfo> EditorReplace::RowPool(int page) const {
  // Rows whose cells are all "0" are left out, so no step is spent on an empty row.
  std::vector<RowInfo> pool;
  const auto [first, last] = PageRows(page);
  for (int r = first; r <= last && r < static_cast<int>(levelTypeList.size()); ++r) {
    const auto& cells = levelTypeList[static_cast<size_t>(r)];
    const int count = static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const std::string& c) { return c != "0"; }));
    if (count > 0) pool.push_back({r, count});
  }
  return pool;
}

int EditorReplace::StepCount(int page) const {
  // The upper bound of Range is not drawn, so middle pages get 2 or 3 steps and the first and last
  // page 1 or 2.
  const bool middlePage = page != 0 && page != pageCount - 1;
  return middlePage ? engine::Random::Range(2, 4) : engine::Random::Range(1, 3);
}

void EditorReplace::ReplaceBrick(int pageindex) {
  std::vector<RowInfo> pool = RowPool(pageindex);
  const int steps = StepCount(pageindex);
  const int kind = replaceBrickTypeList.at(pageindex == 0 ? 0 : 1);
  // The pool passes from step to step. A step that finds nothing to change gives it back whole and
  // is still used up.
  for (int i = 0; i < steps; ++i) pool = ReplaceOneItem(kind, std::move(pool));
}

std::vector<EditorReplace::RowInfo> EditorReplace::ReplaceOneItem(int brick, std::vector<RowInfo> rowspool) {
  switch (brick) {
    case 1: return ReplaceByIron(std::move(rowspool));
    case 2: return ReplaceByOpenClose(std::move(rowspool));
    case 3: return ReplaceByLaserBrick(std::move(rowspool));
    case 4: return ReplaceByIce(std::move(rowspool));
    case 5: return ReplaceByRocket(std::move(rowspool));
    case 6: return ReplaceByLongBrick(std::move(rowspool));
    default: return rowspool;
  }
}

namespace {

// One pool row (limited to rows up to `lastRow`) takes up to `cells` codes; it leaves the pool
// when that worked.
std::vector<EditorReplace::RowInfo> ReplaceInOneRow(EditorReplace& r, std::vector<EditorReplace::RowInfo> pool,
                                                    const std::vector<int>& codes, int cells, int lastRow) {
  // A kind limited to low rows finds none on a later page and changes nothing.
  const std::vector<EditorReplace::RowInfo> rows = RowsUpTo(pool, lastRow);
  if (rows.empty()) return pool;
  const int row = PickOf(rows).index;
  return r.ReplaceBrickInfo(row, codes, cells) ? WithoutRow(std::move(pool), row) : pool;
}

// Far above the row indexes of a grid, so RowsUpTo filters nothing for kinds without a limit.
constexpr int kAnyRow = 1 << 30;

}  // namespace

std::vector<EditorReplace::RowInfo> EditorReplace::ReplaceByIron(std::vector<RowInfo> rowspool) {
  return ReplaceInOneRow(*this, std::move(rowspool), kIronCodes, 3, kLowRowsLast);
}
std::vector<EditorReplace::RowInfo> EditorReplace::ReplaceByOpenClose(std::vector<RowInfo> rowspool) {
  return ReplaceInOneRow(*this, std::move(rowspool), kLockCodes, 3, kLowRowsLast);
}
std::vector<EditorReplace::RowInfo> EditorReplace::ReplaceByLaserBrick(std::vector<RowInfo> rowspool) {
  return ReplaceInOneRow(*this, std::move(rowspool), kLaserBrickCodes, 1, kAnyRow);
}
std::vector<EditorReplace::RowInfo> EditorReplace::ReplaceByIce(std::vector<RowInfo> rowspool) {
  return ReplaceInOneRow(*this, std::move(rowspool), kIceCodes, 3, kAnyRow);
}
std::vector<EditorReplace::RowInfo> EditorReplace::ReplaceByRocket(std::vector<RowInfo> rowspool) {
  return ReplaceInOneRow(*this, std::move(rowspool), kRocketCodes, 1, kAnyRow);
}

std::vector<EditorReplace::RowInfo> EditorReplace::ReplaceByLongBrick(std::vector<RowInfo> rowspool) {
  if (rowspool.empty()) return rowspool;
  const int rows[2] = {PickOf(rowspool).index, PickOf(rowspool).index};
  // Both rows are checked before either is changed, so one unsuitable row cancels the whole step.
  for (int row : rows) {
    // The last row is left alone: its neighbours above are the next level rows.
    if (row == static_cast<int>(levelTypeList.size()) - 1 || row == static_cast<int>(levelRankList.size()) - 1 ||
        static_cast<size_t>(row) >= levelRankList.size())
      return rowspool;
  }
  for (int row : rows) {
    const int pick = Pick(3);
    const int code = kLongCodes[pick];
    const int w = kLongWidths[pick];
    auto& types = levelTypeList[static_cast<size_t>(row)];
    auto& values = levelRankList[static_cast<size_t>(row)];
    // With 11 cells and a width of 3 there are 8 start columns, 0 to 7, so the brick ends at
    // column 9 at the latest.
    const int candidates = static_cast<int>(types.size()) - w;  // columns 0 .. cells - w - 1
    if (candidates <= 0) continue;
    int sum = 0;
    int nonZero = 0;
    for (int c = 0; c < candidates; ++c) {
      const int v = c < static_cast<int>(values.size()) ? CellNumber(values[static_cast<size_t>(c)]) : 0;
      sum += v;
      if (v != 0) ++nonZero;
    }
    // Averages the non-zero values of the possible start columns. A row without any uses
    // middleRank, so there is no division by zero.
    const int average = nonZero ? sum / nonZero : middleRank;
    const int column = Pick(candidates);
    types[static_cast<size_t>(column)] = std::to_string(code);
    // The first cell carries the value for the whole width: width 3 and average 40 give 120. The
    // covered cells are then emptied in both grids.
    SetCell(levelRankList, row, column, std::to_string(w * average));
    for (int c = column + 1; c < column + w; ++c) {
      SetCell(levelTypeList, row, c, "0");
      SetCell(levelRankList, row, c, "0");
    }
    rowspool = WithoutRow(std::move(rowspool), row);
  }
  return rowspool;
}

bool EditorReplace::ReplaceBrickInfo(int row, const std::vector<int>& replacetypelist, int replaceCount) {
  if (row < 0 || static_cast<size_t>(row) >= levelTypeList.size() || static_cast<size_t>(row) >= levelRankList.size())
    return false;
  auto& types = levelTypeList[static_cast<size_t>(row)];
  std::vector<int> plain;
  for (size_t c = 0; c < types.size(); ++c) {
    const int code = CellNumber(types[c]);
    // Only plain codes are replaced, so a cell that already became a special brick is not picked
    // again.
    if (code >= 1 && code <= 5) plain.push_back(static_cast<int>(c));
  }
  const std::vector<int> picked = PickDistinct(plain, replaceCount);
  // On false, ReplaceInOneRow keeps the row in the pool.
  if (picked.empty()) return false;
  for (int c : picked) {
    // Drawn anew for each cell, so one row can mix codes. A drawn 400 on a plain 3 is stored as
    // 403, a drawn 27 as 27.
    const int drawn = PickOf(replacetypelist);
    std::string& cell = types[static_cast<size_t>(c)];
    // Ice codes add layers to the plain brick that is there.
    cell = std::to_string(drawn >= 200 ? CellNumber(cell) + drawn : drawn);
    // With its value at "0", GetTargetScore no longer counts the cell.
    if (drawn == 23 || drawn == 24) SetCell(levelRankList, row, c, "0");
  }
  return true;
}

// ---- Props ----

void EditorReplace::AddProp(int pageindex) {
  std::vector<RowInfo> pool = RowPool(pageindex);
  const int kind = addPropTypeList.at(pageindex == 0 ? 0 : 1);
  // One step of kind 5 places one obstacle, so a page gets at most one big one.
  const int steps = kind == 5 ? 1 : StepCount(pageindex);
  for (int i = 0; i < steps; ++i) pool = AddOneItem(kind, std::move(pool));
}

std::vector<EditorReplace::RowInfo> EditorReplace::AddOneItem(int prop, std::vector<RowInfo> rowspool) {
  switch (prop) {
    case 1: return AddBySpecialBall(std::move(rowspool));
    case 2: return AddByLaser(std::move(rowspool));
    case 3: return AddBySuffer(std::move(rowspool));
    case 4: return AddByRotateSmallObj(std::move(rowspool));
    case 5: return AddByRotateBigObj(std::move(rowspool));
    default: return rowspool;
  }
}

namespace {

std::vector<EditorReplace::RowInfo> AddBallProps(EditorReplace& r, std::vector<EditorReplace::RowInfo> pool,
                                                 const std::vector<int>& codes, int cells) {
  if (pool.empty()) return pool;
  const int row = PickOf(pool).index;
  if (!r.AddPropInfo(row, codes, cells, false, false)) return pool;
  // Reached only if a prop was placed. For row 0 the list holds -1, which RemoveAddBallInRows
  // skips.
  r.RemoveAddBallInRows({row - 1, row, row + 1});
  return WithoutRow(std::move(pool), row);
}

std::vector<EditorReplace::RowInfo> AddObstacle(EditorReplace& r, std::vector<EditorReplace::RowInfo> pool,
                                                const std::vector<std::vector<int>>& pairs, int lastRow, bool big) {
  const std::vector<EditorReplace::RowInfo> rows = RowsUpTo(pool, lastRow);
  if (rows.empty()) return pool;
  const int row = PickOf(rows).index;
  const std::vector<int>& pair = PickOf(pairs);
  // A small-obstacle step fills up to two cells, a big one a single start cell.
  return r.AddPropInfo(row, pair, big ? 1 : 2, true, big) ? WithoutRow(std::move(pool), row) : pool;
}

}  // namespace

std::vector<EditorReplace::RowInfo> EditorReplace::AddBySpecialBall(std::vector<RowInfo> rowspool) {
  return AddBallProps(*this, std::move(rowspool), kSpecialBallCodes, 2);
}
std::vector<EditorReplace::RowInfo> EditorReplace::AddByLaser(std::vector<RowInfo> rowspool) {
  return AddBallProps(*this, std::move(rowspool), kLaserPropCodes, 2);
}
std::vector<EditorReplace::RowInfo> EditorReplace::AddBySuffer(std::vector<RowInfo> rowspool) {
  return AddBallProps(*this, std::move(rowspool), kShuffleCodes, 1);
}
std::vector<EditorReplace::RowInfo> EditorReplace::AddByRotateSmallObj(std::vector<RowInfo> rowspool) {
  return AddObstacle(*this, std::move(rowspool), kSmallObstaclePairs, kLowRowsLast, false);
}
std::vector<EditorReplace::RowInfo> EditorReplace::AddByRotateBigObj(std::vector<RowInfo> rowspool) {
  return AddObstacle(*this, std::move(rowspool), kBigObstaclePairs, kBigObstacleRowsLast, true);
}

bool EditorReplace::AddPropInfo(int row, const std::vector<int>& addtypelist, int replaceCount, bool isrotate,
                                bool isbig) {
  if (row < 0 || static_cast<size_t>(row) >= levelTypeList.size() || static_cast<size_t>(row) >= levelRankList.size())
    return false;
  // The big obstacle clears the two cells above it, so that row must be there.
  if (isbig && static_cast<size_t>(row) + 1 >= levelTypeList.size()) return false;
  auto& types = levelTypeList[static_cast<size_t>(row)];
  // This can drop below zero for a short row, and the loop then does not run. With 11 cells the
  // last start is column 9, or 8 for a big piece, which also covers column 9. Rotating pieces skip
  // column 0 as well, which keeps them off both edges.
  const int lastColumn = static_cast<int>(types.size()) - (isbig ? 3 : 2);
  std::vector<int> free;
  for (int c = isrotate ? 1 : 0; c <= lastColumn; ++c) {
    const std::string& cell = types[static_cast<size_t>(c)];
    // An extra-ball prop counts as free and may be overwritten.
    if (cell == "0" || cell == "6") free.push_back(c);
  }
  const std::vector<int> picked = PickDistinct(free, replaceCount);
  if (picked.empty()) return false;
  for (int c : picked) {
    types[static_cast<size_t>(c)] = std::to_string(PickOf(addtypelist));
    if (isbig) {
      // Only the start cell was tested; the other three cells of the two by two block are cleared
      // in both grids whatever they hold.
      SetCell(levelTypeList, row, c + 1, "0");
      SetCell(levelRankList, row, c + 1, "0");
      for (int up = c; up <= c + 1; ++up) {
        SetCell(levelTypeList, row + 1, up, "0");
        SetCell(levelRankList, row + 1, up, "0");
      }
    }
  }
  return true;
}

void EditorReplace::RemoveAddBallInRows(const std::vector<int>& rowindexlist) {
  const std::string extraBall = std::to_string(kExtraBallProp);
  for (int row : rowindexlist) {
    // Row 0 keeps its extra-ball props: the player needs them on the first shot.
    if (row < 1 || static_cast<size_t>(row) >= levelTypeList.size()) continue;
    for (std::string& cell : levelTypeList[static_cast<size_t>(row)])
      if (cell == extraBall) cell = "0";
  }
}

// ---- Batch ----

bool EditorReplace::SaveCsv(const std::string& information, const std::string& pathname) {
  // passFailed stays set until a pass clears it, as Making does at its start.
  const bool ok = devtools::WriteWhole(autoLevelFolder + "/" + pathname + ".csv", information + "\n");
  if (!ok) passFailed = true;
  return ok;
}

engine::Sequence EditorReplace::Making() {
  running = true;
  passFailed = false;
  engine::Log::Write("begin");
  size_t modeIndex = 0;
  int rowCount = 19;
  int madeAtRowCount = 0;
  int difficult = 1;
  int newLevel = 101;
  for (int s = firstSource; s <= lastSource; ++s) {
    std::optional<std::string> text = devtools::ReadResource(resourceRoot, "SqlLevel/Level" + std::to_string(s));
    if (!text) continue;
    const std::vector<std::string> fields = devtools::Split(*text, '|');
    // The colour grid is not needed here, because RemakeLevel writes a new one of zeros.
    if (fields.size() <= LevelRecord::ValueGrid) {
      engine::Log::Error("Source level " + std::to_string(s) + " has fewer than eight fields");
      continue;
    }
    levelTypeList = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::TypeGrid]);
    levelRankList = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::ValueGrid]);
    // The target grows by one row per 20 levels made. Before number 923 there are 822 levels, so
    // it is built with 19 + 41 = 60 rows.
    if (madeAtRowCount >= 20) {
      ++rowCount;
      madeAtRowCount = 0;
    }
    const int rows = static_cast<int>(levelTypeList.size());
    // Sources no longer than the target are passed over until rowCount exceeds 30; from then on
    // those of 31 rows and more are still taken, and CutRows lengthens them where needed.
    if (rows > 30 || rows > rowCount) {
      // Steps up every 100 new levels: number 923 gives k = 8, a middle of 130, and 100 balls
      // because of the cap.
      const int k = (newLevel - 100) / 100;
      const int middle = std::min(10 * k + 50, 150);
      const int balls = std::min(10 * k + 50, 100);
      const int mode = kBatchModes[modeIndex];
      const std::string record = RemakeLevel(rowCount, middle, balls, difficult, mode == 1 || mode == 3, mode == 2 || mode == 3);
      // A source that fails here uses up no level number, mode or difficulty.
      if (record.empty()) {
        engine::Log::Error("something wrong in add level info. Level id = " + std::to_string(s));
        continue;
      }
      // Levels outside the saved range are still remade and counted, so a level's row count, mode
      // and difficulty do not depend on which range is saved.
      if (newLevel >= firstSaved && newLevel <= lastSaved && !SaveCsv(record, "Level" + std::to_string(newLevel))) {
        // Cleared on this way out too, since callers run frames until it is false.
        running = false;
        co_return;
      }
      ++newLevel;
      modeIndex = (modeIndex + 1) % kBatchModes.size();
      ++madeAtRowCount;
      difficult = difficult % 5 + 1;
    }
    if (s % 10 == 0) co_await engine::WaitFrame();
  }
  // Hands control back at least once, even if the loop never did.
  co_await engine::WaitFrame();
  engine::Log::Write("end");
  running = false;
}
