// The endless levels of DataLevelManager: recipes drawn from the building blocks, and their
// translation into ordinary level records.
#include <algorithm>
#include <array>
#include <cmath>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelPlacement.h"
#include "data/save/GameSaveData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Gives the piece codes a style may draw. The tables are static, so the returned reference stays
// valid for the caller; styles 7 to 10 and other unlisted numbers get the empty list, which
// GetRandomType turns into code 1.
const std::vector<int>& StyleCodes(int style) {
  static const std::vector<int> kStyles[] = {
      {},
      {18, 23, 24},           // 1 iron brick and iron blocks
      {19, 20, 21, 22},       // 2 lock bricks
      {14, 15, 16, 17},       // 3 bomb and laser bricks
      {27, 28, 200, 400, 600},  // 4 ice bricks; 200, 400 and 600 leave the cell empty
      {25, 26},               // 5 rockets
      {87, 89, 90},           // 6 wide bricks
  };
  static const std::vector<int> kPropStyles[] = {
      {60, 61, 62, 63, 64, 65},              // 11 extra-ball and laser-ball props
      {11, 12, 13},                          // 12 laser props
      {10},                                  // 13 shuffle
      {43, 44, 45, 46, 49, 50, 53, 54},      // 14 one-cell rotating pieces
      {41, 42, 47, 48, 51, 52},              // 15 two-by-two rotating pieces
  };
  static const std::vector<int> kNone;
  // The empty entry at index 0 lets styles 1 to 6 index their table directly, while the prop
  // styles are shifted by 11, so style 13 reads entry 2.
  if (style >= 1 && style <= 6) return kStyles[style];
  if (style >= 11 && style <= 15) return kPropStyles[style - 11];
  return kNone;
}

// Cells a wide piece covers to the right of its own. The drawing step uses this to keep the piece
// inside the columns and ReplaceLevelInfo uses it to clear the covered cells, so both depend on
// the same numbers.
int WideExtraCells(int code) {
  switch (code) {
    case 87: return 1;
    case 89: return 2;
    case 90: return 3;
    default: return 0;
  }
}

// These are exactly the codes of style 15; a code added there must be added here too, or its three
// other cells would not be cleared.
bool IsTwoByTwo(int code) {
  return code == 41 || code == 42 || code == 47 || code == 48 || code == 51 || code == 52;
}

// Draws without replacement. The pool must not be empty, and erasing in place keeps it in
// ascending order, which DropLast relies on to remove the largest numbers.
int TakeRandom(std::vector<int>& pool) {
  const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
  const int value = pool[static_cast<size_t>(index)];
  pool.erase(pool.begin() + index);
  return value;
}

void DropLast(std::vector<int>& pool, int times = 1) {
  for (int i = 0; i < times && !pool.empty(); ++i) pool.pop_back();
}

// Writes outside the grid are ignored, and each row is checked against its own length, so a piece
// reaching over an edge simply loses the cells that do not exist.
void SetCell(LevelGridText& grid, int row, int column, const std::string& text) {
  if (row < 0 || column < 0 || static_cast<size_t>(row) >= grid.size()) return;
  auto& cells = grid[static_cast<size_t>(row)];
  if (static_cast<size_t>(column) >= cells.size()) return;
  cells[static_cast<size_t>(column)] = text;
}

const std::string* GetCell(const LevelGridText& grid, int row, int column) {
  if (row < 0 || column < 0 || static_cast<size_t>(row) >= grid.size()) return nullptr;
  const auto& cells = grid[static_cast<size_t>(row)];
  if (static_cast<size_t>(column) >= cells.size()) return nullptr;
  return &cells[static_cast<size_t>(column)];
}

}  // namespace

const InfinityLevelInfo* DataLevelManager::FindInfinityLevelInfo(int level) const {
  for (const InfinityLevelInfo& info : allInfinityLevelInfo)
    if (info.id == level) return &info;
  return nullptr;
}

// A stored recipe is looked up before a new one is drawn, so a level keeps its layout between
// requests. A newly drawn recipe is already saved when it is translated, and stays stored even if
// the translation fails.
std::optional<LevelInfo> DataLevelManager::GetOrCreateNewLevelInfo(int level) {
  if (level < kFirstEndlessLevel) {
    engine::Log::Warning("Level " + std::to_string(level) + " is no endless level");
    return std::nullopt;
  }
  if (const InfinityLevelInfo* stored = FindInfinityLevelInfo(level)) return TranslateInfinityLevelInfo(*stored);
  std::optional<InfinityLevelInfo> made = CreateRandomLevelInfo(level);
  if (!made) return std::nullopt;
  return TranslateInfinityLevelInfo(*made);
}

// Does not check for an existing recipe: a second call for the same level would append another
// one, while FindInfinityLevelInfo keeps answering with the first.
std::optional<InfinityLevelInfo> DataLevelManager::CreateRandomLevelInfo(int level) {
  std::vector<int32_t> usable;
  for (size_t n = 0; n < allModeInfo.size(); ++n)
    if (!allModeInfo[n].empty()) usable.push_back(static_cast<int32_t>(n));
  if (usable.empty()) {
    engine::Log::Warning("No building blocks loaded: endless level " + std::to_string(level) + " cannot be made");
    return std::nullopt;
  }
  // Integer division gives the growth step: levels 1001 to 1019 have k = 45 and level 1020 has k =
  // 46. The finished grid has k + 19 rows.
  const int k = (std::min(level, kLongestEndlessLevel) - 100) / 20;
  const int a = k + 8;
  // Enough blocks to cover the wanted rows, with the surplus cut away. For level 1001, a = 53
  // gives 6 blocks or 78 rows; SetBeginPage removes 2 and the 12 cuts below leave 64, which is k +
  // 19.
  const int blocks = a / 13 + 2;

  std::vector<int> candidates;
  // Starting at row 4 spares the four rows SetBeginPage empties. The highest candidate, k + 18,
  // still exists at the last cut, when k + 20 rows are left, so every cut removes a row.
  for (int row = 4; row <= k + 18; ++row) candidates.push_back(row);
  std::vector<int32_t> cuts;
  for (int n = 13 - a % 13; n > 0 && !candidates.empty(); --n) cuts.push_back(TakeRandom(candidates));

  std::vector<int32_t> modes;
  for (int b = 0; b < blocks; ++b)
    modes.push_back(usable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(usable.size())))]);

  InfinityLevelInfo info(level);
  info.SetCutLineList(cuts);
  info.SetModeList(modes);
  // Replacement rows count in the grid after cutting, hence k + 19 as the row count; blocks - 1 is
  // the index of the last band, which the loop there includes.
  info.SetReplaceList(GetRandomReplaceList(level, blocks - 1, k + 19));
  allInfinityLevelInfo.push_back(info);
  GameSaveData::Save(InfinityLevelInfoName, allInfinityLevelInfo);
  return info;
}

// Works band by band, each about one block high. Rows and columns are shared by both styles of a
// band, so no two of its pieces start in the same row or column. The results depend only on the
// random draws and the two sizes.
std::vector<std::string> DataLevelManager::GetRandomReplaceList(int /*levelid*/, int modecount, int rowcount) const {
  static const std::vector<int> kFirstPool = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15};
  static const std::vector<int> kLaterPool = {3, 4, 5, 6, 11, 12, 13};
  std::vector<std::string> replacements;
  for (int b = 0; b <= modecount; ++b) {
    // The first band starts below the emptied rows; later ones start two rows early because
    // SetBeginPage removed two. Band 1 therefore covers rows 11 to 23.
    const int start = b == 0 ? 4 : 13 * b - 2;
    const int end = b == modecount ? rowcount : 13 * b + 11;
    // Bands of five rows or fewer get no pieces. At level 1001 the last band is row 63 alone and
    // is skipped.
    if (end - start <= 5) continue;
    std::vector<int> rows;
    for (int r = start; r < end; ++r) rows.push_back(r);
    std::vector<int> columns;
    for (int c = 0; c < kEndlessColumns; ++c) columns.push_back(c);

    const std::vector<int>& pool = b == 0 ? kFirstPool : kLaterPool;
    const int first = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    const int second = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    // A two-by-two style takes the band for itself, with one piece, so it cannot overlap another
    // replacement there. Otherwise both styles are used, and they may be the same one.
    std::vector<int> styles = (first == 15 || second == 15) ? std::vector<int>{15} : std::vector<int>{first, second};

    for (int style : styles) {
      int h = engine::Random::Range(2, 4);
      if (style == 3 || style == 5 || style == 12) h = 2;
      const int pieces = (style == 6 || style == 15) ? 1 : h;
      if (style == 1 || style == 2 || style == 14) {
        DropLast(columns);
        DropLast(rows);
      } else if (style == 15) {
        DropLast(columns);
        DropLast(rows, 2);
      }
      // Styles below 10 keep or receive hit points; the prop styles get flag 0, which sets their
      // value to 0 in ReplaceLevelInfo.
      const int flag = style < 10 ? 1 : 0;
      for (int p = 0; p < pieces; ++p) {
        const int code = GetRandomType(style);
        // Removing the largest remaining columns leaves room on the right: code 90 drops three, so
        // its start is at most column 7 and its last cell at most column 10.
        DropLast(columns, WideExtraCells(code));
        // A pool that ran dry ends this style: no piece is placed twice on one cell.
        if (rows.empty() || columns.empty()) break;
        const int row = TakeRandom(rows);
        const int column = TakeRandom(columns);
        replacements.push_back(std::to_string(row) + "|" + std::to_string(column) + "|" + std::to_string(flag) + "|" +
                               std::to_string(code));
      }
    }
  }
  return replacements;
}

int DataLevelManager::GetRandomType(int style) {
  const std::vector<int>& codes = StyleCodes(style);
  if (codes.empty()) return 1;
  return codes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(codes.size())))];
}

// Both grids lose the same rows, which keeps each type cell lined up with its value. It must run
// before the cuts and replacements, whose row numbers assume the two rows are gone.
void DataLevelManager::SetBeginPage(LevelGridText& typeGrid, LevelGridText& valueGrid) {
  for (LevelGridText* grid : {&typeGrid, &valueGrid}) {
    grid->erase(grid->begin(), grid->begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, grid->size())));
    for (size_t r = 0; r < 4 && r < grid->size(); ++r)
      for (std::string& cell : (*grid)[r]) cell = "0";
  }
}

// Each number refers to the grid as the earlier cuts left it: cutting 4 and then 5 removes the
// original rows 4 and 6. Sorting the list would change the level.
void DataLevelManager::CutLine(LevelGridText& grid, const std::vector<int32_t>& cutLineList) {
  for (int32_t row : cutLineList)
    if (row >= 0 && static_cast<size_t>(row) < grid.size()) grid.erase(grid.begin() + row);
}

// Applies the entries in list order, so a later one overwrites an earlier one on the same cell.
// Expects the grids already cut.
void DataLevelManager::ReplaceLevelInfo(LevelGridText& typeGrid, LevelGridText& valueGrid,
                                        const std::vector<std::string>& replaceList, int middleRank) {
  const std::string middle = std::to_string(middleRank);
  for (const std::string& entry : replaceList) {
    LevelInfo parts = LevelRecord::Split(entry);
    std::optional<int> row, column, flag, code;
    if (parts.size() == 4) {
      row = LevelRecord::ParseInt(parts[0]);
      column = LevelRecord::ParseInt(parts[1]);
      flag = LevelRecord::ParseInt(parts[2]);
      code = LevelRecord::ParseInt(parts[3]);
    }
    if (!row || !column || !flag || !code) {
      engine::Log::Warning("Endless replacement \"" + entry + "\" skipped");
      continue;
    }
    const int r = *row;
    const int c = *column;
    SetCell(typeGrid, r, c, std::to_string(*code));
    for (int i = 1; i <= WideExtraCells(*code); ++i) {
      SetCell(typeGrid, r, c + i, "0");
      SetCell(valueGrid, r, c + i, "0");
    }
    if (IsTwoByTwo(*code)) {
      for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{1, 0}}) {
        SetCell(typeGrid, r + dr, c + dc, "0");
        SetCell(valueGrid, r + dr, c + dc, "0");
      }
    }
    if (*flag == 0) {
      SetCell(valueGrid, r, c, "0");
    } else if (*flag == 1) {
      const std::string* value = GetCell(valueGrid, r, c);
      // Only an empty value is filled; a brick that was already there passes its hit points on to
      // the new piece.
      if (value && *value == "0") SetCell(valueGrid, r, c, middle);
    }
  }
}

// Pulls values more than 20 away from the middle closer to it, by 20 times their relative
// distance. With a middle of 140, 210 becomes 150 and 70 becomes 130, while 150 stays. Zeros and
// cells that are no number are left alone.
void DataLevelManager::ResetRankInfo(int middleRank, LevelGridText& ranklist) {
  const float m = static_cast<float>(middleRank);
  if (middleRank == 0) return;  // the formulas divide by it
  for (auto& row : ranklist) {
    for (std::string& cell : row) {
      std::optional<int> parsed = LevelRecord::ParseInt(cell);
      if (!parsed || *parsed == 0) continue;
      int v = *parsed;
      if (v - middleRank > 20) v = static_cast<int>(std::floor(m + 20.0f * static_cast<float>(v - middleRank) / m));
      if (v - middleRank < -20)
        v = std::max(20, static_cast<int>(std::floor(m - 20.0f * static_cast<float>(middleRank - v) / m)));
      cell = std::to_string(v);
    }
  }
}

const std::vector<float>& DataLevelManager::TargetScoreWeights(int difficult) {
  static const std::vector<float> kWeights[] = {
      {0.2f, 0.3f, 0.3f, 0.1f, 0.1f},
      {0.1f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f},
      {0.0f, 0.1f, 0.2f, 0.2f, 0.15f, 0.1f, 0.1f, 0.1f, 0.05f},
      {0.0f, 0.05f, 0.1f, 0.15f, 0.15f, 0.2f, 0.1f, 0.1f, 0.1f, 0.05f},
      {0.0f, 0.0f, 0.0f, 0.15f, 0.15f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f},
  };
  return (difficult >= 1 && difficult <= 5) ? kWeights[difficult - 1] : kWeights[0];
}

// Multiplies the cells whose value is not "0" by a weighted score per hit. Only the ratios of the
// weights count, as their sum cancels out. At difficulty 1 the sums are 82 and 2.6, so 100 cells
// give 3153.
int DataLevelManager::GetTargetScore(int difficult, const LevelGridText& levelRankList) {
  const std::vector<float>& weights = TargetScoreWeights(difficult);
  int n = 0;
  for (const auto& row : levelRankList)
    for (const std::string& cell : row)
      if (cell != "0") ++n;
  float s1 = 0.0f;
  float s2 = 0.0f;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float step = static_cast<float>(i + 1);
    s1 += weights[i] * 10.0f * step * step;
    s2 += weights[i] * step;
  }
  return static_cast<int>(std::floor(s1 * static_cast<float>(n) / s2));
}

// Draws nothing at random, so a recipe gives the same record as long as the same blocks are
// loaded. Recipes hold block indices, not texts, so a changed block changes the levels using it.
std::optional<LevelInfo> DataLevelManager::TranslateInfinityLevelInfo(const InfinityLevelInfo& infinitylevel) const {
  const int id = infinitylevel.id;
  std::string typeText;
  std::string valueText;
  for (size_t i = 0; i < infinitylevel.modeList.size(); ++i) {
    const int32_t block = infinitylevel.modeList[i];
    if (block < 0 || static_cast<size_t>(block) >= allModeInfo.size() ||
        allModeInfo[static_cast<size_t>(block)].empty()) {
      engine::Log::Warning("Endless level " + std::to_string(id) + " needs building block " + std::to_string(block) +
                           ", which is not loaded");
      return std::nullopt;
    }
    const std::string& text = allModeInfo[static_cast<size_t>(block)];
    const size_t bar = text.find('|');
    if (i > 0) {
      typeText += ',';
      valueText += ',';
    }
    typeText += text.substr(0, bar);
    if (bar != std::string::npos) valueText += text.substr(bar + 1);
  }
  LevelGridText types = SplitStrAndChangeToListString(typeText);
  LevelGridText values = SplitStrAndChangeToListString(valueText);
  SetBeginPage(types, values);
  CutLine(types, infinitylevel.cutLineList);
  CutLine(values, infinitylevel.cutLineList);
  // The middle hit points rise by 10 every 100 levels: level 1001 gives 9 * 10 + 50 = 140.
  const int middle = (id - 100) / 100 * 10 + 50;
  ReplaceLevelInfo(types, values, infinitylevel.replaceList, middle);
  // Joining, cutting and replacing can put a piece on a cell another one holds; the board would
  // stack them, so the later one in the board's placing order goes.
  LevelPlacement::RemoveRefused(types, values, kEndlessColumns);
  // Difficulty cycles through 1 to 5 with the level number; level 1001 has 2. Counting comes after
  // RemoveRefused, so it sees the values that step leaves.
  const int target = GetTargetScore(id % 5 + 1, values);
  ResetRankInfo(middle, values);

  LevelInfo record = {std::to_string(id),
                      "0",
                      std::to_string(kEndlessColumns),
                      std::to_string(kModeRows),
                      // Far levels keep to what a board holds.
                      std::to_string(std::min(id / 100 * 10 + 10, LevelRecord::kMaxBalls)),
                      std::to_string(std::clamp(target, 0, LevelRecord::kMaxTargetScore)),
                      MergeListStringToStr(types),
                      MergeListStringToStr(values),
                      ""};
  return LevelRecord::Validate(std::move(record), "endless level " + std::to_string(id));
}
