/*
 * Checks the endless levels, those numbered above 1000, which are generated instead of shipped. A
 * random recipe names the blocks to join, the rows to cut and the cells to replace; it is stored
 * under the level number and translated into a level record, so the same recipe gives the same
 * level again. The first tests follow this path through GetLevelInfo, and the later ones call its
 * steps directly on small grids. LoadMode has to come before a level is made, since the blocks are
 * taken from allModeInfo.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelPlacement.h"
#include "data/save/GameSaveData.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "tests/data/levels/DataTestSupport.h"

namespace {

using datatest::DataTest;
using Rows = std::vector<std::vector<std::string>>;

class EndlessTest : public DataTest {
 protected:
  DataLevelManager* Loaded() {
    DataLevelManager* manager = DataLevelManager::Instance();
    // EXPECT is used because the ASSERT macros need a function returning void. The thirty blocks
    // are what the indices 0 to 29 in a recipe's modeList point into.
    EXPECT_TRUE(manager->LoadMode());
    EXPECT_EQ(manager->allModeInfo.size(), 30u);
    for (const std::string& block : manager->allModeInfo) EXPECT_FALSE(block.empty());
    return manager;
  }

  // Breaks a replacement entry into row, column, value flag and type code: "1|4|0|41" is row 1,
  // column 4, flag 0, code 41. Each part must be a number, as the parse result is used unchecked.
  static std::vector<int> Entry(const std::string& text) {
    std::vector<int> parts;
    for (const std::string& p : LevelRecord::Split(text)) parts.push_back(*LevelRecord::ParseInt(p));
    return parts;
  }
};

TEST_F(EndlessTest, FirstRequestStoresARecipeAndTheSecondReusesIt) {
  DataLevelManager* manager = Loaded();
  std::optional<LevelInfo> first = manager->GetLevelInfo(1001, false);
  ASSERT_TRUE(first);
  ASSERT_EQ(manager->allInfinityLevelInfo.size(), 1u);
  const InfinityLevelInfo recipe = manager->allInfinityLevelInfo[0];
  EXPECT_EQ(recipe.id, 1001);
  EXPECT_EQ(recipe.modeList.size(), 6u);
  EXPECT_EQ(recipe.cutLineList.size(), 12u);
  EXPECT_FALSE(recipe.replaceList.empty());
  std::set<int> cuts;
  for (int row : recipe.cutLineList) {
    EXPECT_GE(row, 4);
    // Level 1001 gives (1001 - 100) / 20 = 45 and so 45 + 19 = 64 rows, the last with index 63.
    // Rows 0 to 3 are the empty opening and are not cut.
    EXPECT_LE(row, 45 + 18);
    cuts.insert(row);
  }
  EXPECT_EQ(cuts.size(), 12u);  // each candidate is drawn once
  for (int block : recipe.modeList) {
    EXPECT_GE(block, 0);
    EXPECT_LT(block, 30);
  }
  // Stored for good, under its key.
  auto stored = GameSaveData::Load<std::vector<InfinityLevelInfo>>("InfinityLevelInfoName");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, manager->allInfinityLevelInfo);

  // An unchanged generator state shows that the second request drew nothing, which an equal record
  // alone would not prove.
  const engine::Random::State before = engine::Random::GetState();
  EXPECT_EQ(manager->GetLevelInfo(1001, false), first);
  const engine::Random::State after = engine::Random::GetState();
  EXPECT_EQ(before.state, after.state);  // nothing drawn again
  EXPECT_EQ(manager->allInfinityLevelInfo.size(), 1u);

  // The next run translates the stored recipe into the same level.
  Restart();
  DataLevelManager* again = Loaded();
  EXPECT_EQ(again->GetLevelInfo(1001, false), first);
  EXPECT_EQ(again->allInfinityLevelInfo.size(), 1u);
}

TEST_F(EndlessTest, RecordsFollowTheBallRowAndValueRules) {
  DataLevelManager* manager = Loaded();
  struct Case {
    int level, balls, middle, blocks, cuts;
  };
  // The ball counts fit 10 for each full hundred plus 10: level 1234 gives 12 * 10 + 10 = 130. The
  // cuts fit blocks of 13 rows: for level 1001, 6 * 13 = 78 rows lose 2 to the opening page and 12
  // to cuts, which leaves 64.
  for (const Case& c : std::vector<Case>{{1001, 110, 140, 6, 12}, {1500, 160, 190, 8, 13}, {1234, 130, 160, 6, 1}}) {
    SCOPED_TRACE(c.level);
    std::optional<LevelInfo> record = manager->GetLevelInfo(c.level, false);
    ASSERT_TRUE(record);
    const InfinityLevelInfo* recipe = manager->FindInfinityLevelInfo(c.level);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->modeList.size(), static_cast<size_t>(c.blocks));
    EXPECT_EQ(recipe->cutLineList.size(), static_cast<size_t>(c.cuts));
    const LevelInfo& r = *record;
    EXPECT_EQ(r[LevelRecord::Number], std::to_string(c.level));
    EXPECT_EQ(r[LevelRecord::Colorful], "0");
    EXPECT_EQ(r[LevelRecord::Columns], "11");
    EXPECT_EQ(r[LevelRecord::Rows], "13");
    EXPECT_EQ(r[LevelRecord::Balls], std::to_string(c.balls));
    EXPECT_EQ(r[LevelRecord::ColorGrid], "");
    const Rows types = DataLevelManager::SplitStrAndChangeToListString(r[LevelRecord::TypeGrid]);
    const Rows values = DataLevelManager::SplitStrAndChangeToListString(r[LevelRecord::ValueGrid]);
    // Integer division, so the grid grows by one row every 20 levels: level 1234 gives 1134 / 20 =
    // 56 and 75 rows.
    const size_t k = static_cast<size_t>((c.level - 100) / 20);
    ASSERT_EQ(types.size(), k + 19);
    ASSERT_EQ(values.size(), k + 19);
    for (size_t row = 0; row < 4; ++row) {
      EXPECT_EQ(types[row], std::vector<std::string>(11, "0")) << row;
      EXPECT_EQ(values[row], std::vector<std::string>(11, "0")) << row;
    }
    for (size_t row = 0; row < types.size(); ++row) {
      ASSERT_EQ(types[row].size(), 11u);
      for (const std::string& v : values[row]) {
        const int value = *LevelRecord::ParseInt(v);
        // Zero marks a cell without hit points; a cell that has them never holds fewer than 20.
        EXPECT_TRUE(value == 0 || value >= 20) << value;
      }
    }
    // Every replacement is in the grid: its code, and its value by its flag.
    for (const std::string& entry : recipe->replaceList) {
      const std::vector<int> e = Entry(entry);
      ASSERT_EQ(e.size(), 4u) << entry;
      const size_t row = static_cast<size_t>(e[0]), col = static_cast<size_t>(e[1]);
      EXPECT_GE(e[0], 4) << entry;
      ASSERT_LT(row, types.size()) << entry;
      ASSERT_LT(col, 11u) << entry;
      if (types[row][col] != std::to_string(e[3])) continue;  // a later wide piece or 2x2 prop cleared it
      // Flag 0 stands for a piece without hit points. With another flag the cell must hold a
      // value, be it its own or the middle one.
      if (e[2] == 0) EXPECT_EQ(values[row][col], "0") << entry;
      else EXPECT_NE(values[row][col], "0") << entry;
    }
  }
  EXPECT_EQ(manager->allInfinityLevelInfo.size(), 3u);
}

TEST_F(EndlessTest, LevelsStopGrowingAtTheLongestSoAnyNumberIsQuickToMake) {
  DataLevelManager* manager = Loaded();
  struct Case {
    int level, blocks, cuts, rows, balls, middle;
  };
  // Level 10099 gives 9999 / 20 = 499 and 518 rows; 10100 gives 500 and 519, where the growth
  // stops. Without that stop, level 50000000 would need about 2.5 million rows.
  const std::vector<Case> cases = {
      {10099, 41, 13, 518, 1010, 1040},              // still growing a row every 20 levels
      {10100, 41, 12, 519, 1020, 1050},              // the longest
      {50000000, 41, 12, 519, 5000010, 5000040},     // as long as the longest, with more balls and hit points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::optional<InfinityLevelInfo> recipe = manager->CreateRandomLevelInfo(c.level);
    ASSERT_TRUE(recipe);
    ASSERT_EQ(recipe->modeList.size(), static_cast<size_t>(c.blocks));
    ASSERT_EQ(recipe->cutLineList.size(), static_cast<size_t>(c.cuts));
    for (int row : recipe->cutLineList) EXPECT_LE(row, c.rows - 1);
    std::optional<LevelInfo> record = manager->TranslateInfinityLevelInfo(*recipe);
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)[LevelRecord::Balls], std::to_string(c.balls));
    const Rows types = DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::TypeGrid]);
    const Rows values = DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::ValueGrid]);
    EXPECT_EQ(types.size(), static_cast<size_t>(c.rows));
    ASSERT_EQ(values.size(), static_cast<size_t>(c.rows));
    // Hit points are drawn in around the middle value.
    for (const auto& row : values)
      for (const std::string& v : row) {
        const int value = *LevelRecord::ParseInt(v);
        // For level 10099, with middle value 1040, this allows 1020 to 1060.
        EXPECT_TRUE(value == 0 || (value >= c.middle - 20 && value <= c.middle + 20)) << value;
      }
  }
}

TEST_F(EndlessTest, NoEndlessLevelHoldsPiecesTheBoardCannotPlace) {
  DataLevelManager* manager = Loaded();
  int overlapping = 0;
  for (int level = 1001; level <= 1200; ++level) {
    manager->allInfinityLevelInfo.clear();  // keeps each save small; recipes are found by number
    std::optional<LevelInfo> record = manager->GetLevelInfo(level, false);
    ASSERT_TRUE(record) << level;
    const Rows types = DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::TypeGrid]);
    // The placement check gets the width of 11 columns and returns the cells of pieces that do not
    // fit. An empty list means that the whole grid can be placed.
    const std::vector<LevelPlacement::Cell> refused = LevelPlacement::Refused(types, 11);
    if (refused.empty()) continue;
    ++overlapping;
    ADD_FAILURE() << "level " << level << ": piece at row " << refused[0].first << ", column " << refused[0].second
                  << " overlaps another";
    // Five failing levels are enough to show a pattern; the rest of the 200 are then not
    // generated.
    if (overlapping >= 5) break;
  }
  EXPECT_EQ(overlapping, 0);
}

TEST_F(EndlessTest, RecipesAreFoundByTheirLevelNumber) {
  DataLevelManager* manager = Loaded();
  ASSERT_TRUE(manager->GetLevelInfo(1003, false));  // asked for out of order: stored first
  std::optional<LevelInfo> level1001 = manager->GetLevelInfo(1001, false);
  ASSERT_TRUE(level1001);
  EXPECT_EQ((*level1001)[LevelRecord::Number], "1001");
  ASSERT_EQ(manager->allInfinityLevelInfo.size(), 2u);
  // Recipes stay in the order in which they were asked for, so a position worked out from the
  // level number would find 1003 in place of 1001.
  EXPECT_EQ(manager->allInfinityLevelInfo[0].id, 1003);
  EXPECT_EQ(manager->allInfinityLevelInfo[1].id, 1001);
  EXPECT_EQ((*manager->GetLevelInfo(1003, false))[LevelRecord::Number], "1003");
  EXPECT_EQ(manager->allInfinityLevelInfo.size(), 2u);
  // Numbers up to 1000 are never generated.
  EXPECT_FALSE(manager->GetOrCreateNewLevelInfo(1000));
  EXPECT_FALSE(manager->GetLevelInfo(999, false));
  EXPECT_EQ(manager->allInfinityLevelInfo.size(), 2u);
}

TEST_F(EndlessTest, ValueCompression) {
  // Values more than 20 from the middle move to within a band that depends on their distance: 161
  // gives 140 + 20 * 21 / 140 = 143, and 5 gives 140 - 20 * 135 / 140, rounded down to 120. Zero
  // means empty and stays.
  Rows grid = {{"300", "50", "130", "0", "161", "119", "5", "-40"}};
  DataLevelManager::ResetRankInfo(140, grid);
  // 300 -> floor(140 + 20*160/140); 50 -> floor(140 - 20*90/140); within 20 of the middle: kept.
  EXPECT_EQ(grid, (Rows{{"162", "127", "130", "0", "143", "137", "120", "114"}}));
  // With middle 50, the value 1 gives 50 - 20 * 49 / 50 = 30.4, so 30, and 20 gives 38. For -5000
  // the formula falls far below zero and the lower limit of 20 applies.
  Rows low = {{"1", "-5000", "20"}};
  DataLevelManager::ResetRankInfo(50, low);
  EXPECT_EQ(low, (Rows{{"30", "20", "38"}}));  // never below 20
}

TEST_F(EndlessTest, TargetScoreByDifficulty) {
  // Ten cells are not "0". The score depends on their number, not on their values, and the rows
  // may differ in length.
  const Rows ten = {{"5", "5", "5", "5", "5", "0", "0"}, {"9", "9", "9", "9", "9", "0"}};
  EXPECT_EQ(DataLevelManager::GetTargetScore(1, ten), 315);  // 82 x 10 / 2.6
  EXPECT_EQ(DataLevelManager::GetTargetScore(7, ten), 315);  // unknown difficulty: the first
  EXPECT_EQ(DataLevelManager::GetTargetScore(5, ten), 725);  // 540.5 x 10 / 7.45
  EXPECT_EQ(DataLevelManager::GetTargetScore(2, {{"0"}}), 0);
}

TEST_F(EndlessTest, PiecesClearTheCellsTheyCover) {
  Rows types(3, std::vector<std::string>(11, "1"));
  Rows values(3, std::vector<std::string>(11, "7"));
  // An empty value under the three-wide brick, to show that a piece flagged as having hit points
  // receives the middle value 140.
  values[0][0] = "0";
  // The grid has 3 rows of 11 columns, so "9|9|1|1" lies outside it and "bad" is not an entry at
  // all. Both have to be passed over without disturbing the others.
  DataLevelManager::ReplaceLevelInfo(types, values,
                                     {"1|4|0|41", "0|0|1|89", "0|9|1|90", "2|7|1|18", "2|10|0|47", "9|9|1|1", "bad"}, 140);
  // Two-by-two prop at (1,4): its other three cells empty in both grids, its own value 0.
  EXPECT_EQ(types[1][4], "41");
  EXPECT_EQ(values[1][4], "0");
  for (auto [r, c] : {std::pair{1, 5}, std::pair{2, 5}, std::pair{2, 4}}) {
    EXPECT_EQ(types[r][c], "0");
    EXPECT_EQ(values[r][c], "0");
  }
  // Three-wide brick at (0,0): two cells to its right cleared; an empty value becomes the middle.
  EXPECT_EQ(types[0][0], "89");
  EXPECT_EQ(values[0][0], "140");
  EXPECT_EQ(types[0][1], "0");
  EXPECT_EQ(types[0][2], "0");
  EXPECT_EQ(types[0][3], "1");
  // Four-wide at the edge: only the cells inside the grid.
  EXPECT_EQ(types[0][9], "90");
  EXPECT_EQ(types[0][10], "0");
  // A brick with hit points keeps them.
  EXPECT_EQ(types[2][7], "18");
  EXPECT_EQ(values[2][7], "7");
  // A prop at the edge: its cells outside the grid are skipped.
  EXPECT_EQ(types[2][10], "47");
  EXPECT_EQ(values[2][10], "0");
}

TEST_F(EndlessTest, BeginPageAndCutLines) {
  Rows types, values;
  for (int r = 0; r < 10; ++r) {
    types.push_back(std::vector<std::string>(2, std::to_string(r + 1)));
    values.push_back(std::vector<std::string>(2, std::to_string(r + 100)));
  }
  // Ten rows become eight, of which the first four are blank, so the row filled with 7 lands at
  // index 4.
  DataLevelManager::SetBeginPage(types, values);
  ASSERT_EQ(types.size(), 8u);
  EXPECT_EQ(types[3], (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(values[3], (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(types[4], (std::vector<std::string>{"7", "7"}));
  // Each index counts the rows left after the cuts before it; indices past the end are skipped.
  DataLevelManager::CutLine(types, {4, 4, 40});
  ASSERT_EQ(types.size(), 6u);
  EXPECT_EQ(types[4], (std::vector<std::string>{"9", "9"}));
}

TEST_F(EndlessTest, RunningOutOfRowsStopsPlacingThatStyle) {
  DataLevelManager* manager = DataLevelManager::Instance();
  // One block of six rows (4..9): three pieces each of two row-taking styles would need eight.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    // Fixed seeds make a failure repeatable, and the message below names the seed.
    engine::Random::InitState(seed);
    const std::vector<std::string> list = manager->GetRandomReplaceList(1001, 0, 10);
    std::set<int> rows;
    std::set<std::pair<int, int>> cells;
    for (const std::string& entry : list) {
      const std::vector<int> e = Entry(entry);
      ASSERT_EQ(e.size(), 4u);
      EXPECT_GE(e[0], 4);
      EXPECT_LT(e[0], 10);
      EXPECT_GE(e[1], 0);
      EXPECT_LT(e[1], 11);
      // At most one piece per row keeps the pieces in a list from covering each other, and it
      // limits six rows to six entries.
      EXPECT_TRUE(rows.insert(e[0]).second) << "seed " << seed << ": row " << e[0] << " used twice";
      EXPECT_TRUE(cells.insert({e[0], e[1]}).second);
    }
    EXPECT_LE(list.size(), 6u);
  }
  // Five rows or fewer: no replacements at all.
  EXPECT_TRUE(manager->GetRandomReplaceList(1001, 0, 9).empty());
}

TEST_F(EndlessTest, StyleCodes) {
  const std::vector<std::pair<int, std::set<int>>> styles = {
      {1, {18, 23, 24}}, {2, {19, 20, 21, 22}}, {4, {27, 28, 200, 400, 600}}, {6, {87, 89, 90}},
      {13, {10}},        {15, {41, 42, 47, 48, 51, 52}}, {7, {1}}, {0, {1}}};
  for (const auto& [style, codes] : styles) {
    std::set<int> seen;
    // Comparing the whole set catches a stray code as well as one that is never drawn. The longest
    // set here has six codes, so with 200 draws a code is hardly missed by chance if they are
    // about equally likely.
    for (int i = 0; i < 200; ++i) seen.insert(DataLevelManager::GetRandomType(style));
    EXPECT_EQ(seen, codes) << style;
  }
}

}  // namespace
