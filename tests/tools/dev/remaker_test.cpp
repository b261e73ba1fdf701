// The remaker: cutting and lengthening, the value reset, pages, bricks and props, the batch.
#include <gtest/gtest.h>

#include <set>

#include "data/levels/DataLevelManager.h"
#include "engine/core/Random.h"
#include "tests/tools/dev/DevToolsTest.h"
#include "tools/dev/DevFiles.h"
#include "tools/dev/EditorReplace.h"

namespace {

using devtest::DevToolsTest;

// A grid of `rows` rows of 11 cells, the cell text made from row and column.
LevelGridText Grid(int rows, const std::function<std::string(int, int)>& cell) {
  LevelGridText grid(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 11; ++c) grid[static_cast<size_t>(r)].push_back(cell(r, c));
  return grid;
}

// Rows tagged by their index, so a repeated row is seen for what it is.
LevelGridText Tagged(int rows) {
  return Grid(rows, [](int r, int c) { return c == 0 ? std::to_string(100 + r) : "1"; });
}

std::vector<int> RowTags(const LevelGridText& grid) {
  std::vector<int> tags;
  for (const auto& row : grid) tags.push_back(std::stoi(row[0]) - 100);
  return tags;
}

int CountCodes(const LevelGridText& grid, const std::set<std::string>& codes) {
  int n = 0;
  for (const auto& row : grid)
    for (const auto& cell : row) n += codes.count(cell) ? 1 : 0;
  return n;
}

class RemakerTest : public DevToolsTest {
 protected:
  EditorReplace* r = nullptr;
  void SetUp() override {
    DevToolsTest::SetUp();
    r = EditorReplace::Instance();
    r->resourceRoot = work;
    r->autoLevelFolder = folder + "/AutoLevel";
    std::filesystem::create_directories(r->autoLevelFolder);
  }
  void Hold(LevelGridText types, LevelGridText values) {
    r->levelTypeList = std::move(types);
    r->levelRankList = std::move(values);
  }
};

TEST_F(RemakerTest, LengtheningRepeatsLaterRowsOnlyAndRefusesShortLevels) {
  struct Case {
    int rows;
    int wanted;
    std::vector<int> appended;  // empty with a refusal
    const char* refusal;
  };
  const Case cases[] = {
      {16, 19, {13, 14, 15}, nullptr},
      {15, 19, {12, 13, 14, 14}, nullptr},
      {14, 19, {}, "没救了，下车吧"},
      {9, 19, {}, "level too short to lengthen"},
      {19, 19, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    lines.clear();
    Hold(Tagged(c.rows), Tagged(c.rows));
    const bool ok = r->CutLevelInfo(c.wanted);
    EXPECT_EQ(ok, c.refusal == nullptr);
    if (c.refusal) {
      EXPECT_TRUE(Logged(c.refusal));
      continue;
    }
    std::vector<int> expected;
    for (int i = 0; i < c.rows; ++i) expected.push_back(i);
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(RowTags(r->levelTypeList), expected);
    EXPECT_EQ(RowTags(r->levelRankList), expected);
  }
  // A longer level is cut to the wanted rows.
  Hold(Tagged(31), Tagged(31));
  ASSERT_TRUE(r->CutLevelInfo(19));
  EXPECT_EQ(r->levelTypeList.size(), 19u);
  EXPECT_EQ(RowTags(r->levelTypeList).back(), 18);
}

TEST_F(RemakerTest, ValuesArePulledTowardsTheMiddle) {
  struct Case {
    int middle;
    const char* before;
    const char* after;
  };
  const Case cases[] = {{50, "150", "90"}, {50, "71", "58"}, {50, "70", "70"}, {50, "30", "30"},
                        {50, "29", "41"},  {50, "10", "34"}, {50, "0", "0"},   {100, "1", "80"}};
  for (const Case& c : cases) {
    Hold({{"1"}}, {{c.before}});
    r->ResetRankInfo(c.middle);
    EXPECT_EQ(r->levelRankList[0][0], c.after) << c.before << " around " << c.middle;
    EXPECT_EQ(r->middleRank, c.middle);
  }
}

TEST_F(RemakerTest, TargetScoreOfAHundredValueCells) {
  Hold({}, Grid(10, [](int, int c) { return c < 10 ? "7" : "0"; }));
  const int expected[] = {3153, 4567, 5734, 6641, 7255};
  for (int d = 1; d <= 5; ++d) EXPECT_EQ(r->GetTargetScore(d), expected[d - 1]) << d;
  EXPECT_EQ(r->GetTargetScore(9), 3153);  // any other difficulty counts as 1
  Hold({}, Grid(3, [](int, int) { return "0"; }));
  EXPECT_EQ(r->GetTargetScore(3), 0);
}

TEST_F(RemakerTest, PagesOfNineteenAndTwentyFiveRows) {
  Hold(Grid(19, [](int, int) { return "1"; }), Grid(19, [](int, int) { return "10"; }));
  r->RemakeLevel(19, 50, 30, 1, false, false);
  EXPECT_EQ(r->pageCount, 2);
  EXPECT_EQ(r->PageRows(0), std::make_pair(0, 10));
  EXPECT_EQ(r->PageRows(1), std::make_pair(11, 18));

  // The last page of a 25-row grid is one row, which stays as it is whatever is drawn.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    Hold(Grid(25, [](int, int) { return "1"; }), Grid(25, [](int, int) { return "10"; }));
    r->RemakeLevel(25, 50, 30, 1, true, true);
    ASSERT_EQ(r->pageCount, 3);
    ASSERT_EQ(r->lastPageRowCount, 1);
    EXPECT_EQ(r->levelTypeList[24], std::vector<std::string>(11, "1")) << "seed " << seed;
  }
}

TEST_F(RemakerTest, EmptyPagesGetNothingAndOnlyPlainBricksAreReplaced) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    // Page 0 empty; page 1 holds plain bricks beside pieces that must stay.
    Hold(Grid(19, [](int r, int c) { return r < 11 ? "0" : (c % 2 ? "3" : "41"); }),
         Grid(19, [](int r, int) { return r < 11 ? "0" : "10"; }));
    const LevelGridText before = r->levelTypeList;
    r->DrawKinds();
    r->replaceBrickTypeList = {4, 4};  // ice: codes 27, 28 or layers on the plain brick
    r->addPropTypeList = {1, 2};
    r->ReplaceBrick(0);
    r->AddProp(0);
    for (int row = 0; row < 11; ++row) EXPECT_EQ(r->levelTypeList[row], before[row]) << "seed " << seed;
    r->ReplaceBrick(1);
    int changed = 0;
    for (int row = 11; row < 19; ++row) {
      for (int c = 0; c < 11; ++c) {
        const std::string& cell = r->levelTypeList[row][c];
        if (c % 2 == 0) {
          EXPECT_EQ(cell, "41");
        } else if (cell != "3") {
          ++changed;
          EXPECT_TRUE(cell == "27" || cell == "28" || cell == "203" || cell == "403" || cell == "603") << cell;
        }
      }
    }
    EXPECT_GE(changed, 1);
  }
}

TEST_F(RemakerTest, OpenIronClearsTheValueAndLongBricksLeaveTheLastRow) {
  Hold(Grid(3, [](int, int) { return "1"; }), Grid(3, [](int, int) { return "10"; }));
  ASSERT_TRUE(r->ReplaceBrickInfo(0, {23}, 2));
  int opened = 0;
  for (int c = 0; c < 11; ++c) {
    if (r->levelTypeList[0][c] == "23") {
      ++opened;
      EXPECT_EQ(r->levelRankList[0][c], "0");
    }
  }
  EXPECT_EQ(opened, 2);
  EXPECT_FALSE(r->ReplaceBrickInfo(7, {23}, 2));  // no such row

  // A pool of the last row only: nothing changes.
  Hold(Grid(3, [](int, int) { return "1"; }), Grid(3, [](int, int) { return "10"; }));
  const LevelGridText before = r->levelTypeList;
  EXPECT_EQ(r->ReplaceByLongBrick({{2, 11}}).size(), 1u);
  EXPECT_EQ(r->levelTypeList, before);

  // Row 0 (picked twice): long bricks worth a multiple of their width, never in the last column.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    Hold(Grid(3, [](int, int) { return "1"; }), Grid(3, [](int, int) { return "10"; }));
    r->middleRank = 50;
    EXPECT_TRUE(r->ReplaceByLongBrick({{0, 11}}).empty());
    int longBricks = 0;
    for (size_t c = 0; c < 11; ++c) {
      const std::string& code = r->levelTypeList[0][c];
      if (code != "87" && code != "89" && code != "90") continue;
      ++longBricks;
      const int width = code == "87" ? 2 : code == "89" ? 3 : 4;
      EXPECT_EQ(std::stoi(r->levelRankList[0][c]) % width, 0);
      EXPECT_LE(c + static_cast<size_t>(width), 10u) << "seed " << seed;
    }
    EXPECT_GE(longBricks, 1);
    EXPECT_EQ(r->levelTypeList[1], std::vector<std::string>(11, "1"));
  }
}

TEST_F(RemakerTest, BigObstacleIsOnePerPageAndSpecialBallsClearExtraBallsAbove) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    Hold(Grid(11, [](int, int c) { return c == 10 ? "1" : "0"; }), Grid(11, [](int, int c) { return c == 10 ? "10" : "0"; }));
    r->DrawKinds();
    r->addPropTypeList = {5, 1};
    r->AddProp(0);
    EXPECT_EQ(CountCodes(r->levelTypeList, {"41", "42", "47", "48", "51", "52"}), 1) << "seed " << seed;
    for (int row = 9; row < 11; ++row)
      EXPECT_EQ(CountCodes({r->levelTypeList[row]}, {"41", "42", "47", "48", "51", "52"}), 0) << "rows 0 to 8 only";
  }
  // A special-ball prop in row 0: extra balls of row 1 go, those of row 0 stay.
  // (The last column never takes a prop, so row 0's extra ball there cannot be replaced.)
  Hold(Grid(3, [](int, int c) { return c == 10 ? "6" : "0"; }), Grid(3, [](int, int) { return "0"; }));
  r->levelTypeList[0][0] = "1";
  EXPECT_TRUE(r->AddBySpecialBall({{0, 2}}).empty());
  EXPECT_EQ(r->levelTypeList[0][10], "6");
  EXPECT_EQ(r->levelTypeList[1][10], "0");
  EXPECT_EQ(r->levelTypeList[2][10], "6");
  EXPECT_GE(CountCodes({r->levelTypeList[0]}, {"60", "61", "62", "63", "64", "65"}), 1);
}

TEST_F(RemakerTest, BatchRemakesLongSourcesWritesTheChosenNumbersAndHandsBack) {
  r->firstSaved = 101;
  r->lastSaved = 110;
  const int64_t frames = RunPass(r, r->Making());
  // Sources 80, 82 and 90 are remade (81 has exactly 19 rows, 84 is short, 83 is truncated).
  EXPECT_EQ(Entries(r->autoLevelFolder), (std::vector<std::string>{"Level101.csv", "Level102.csv", "Level103.csv"}));
  EXPECT_TRUE(Logged("Source level 83 has fewer than eight fields"));
  EXPECT_TRUE(Logged("begin"));
  EXPECT_TRUE(Logged("end"));
  EXPECT_FALSE(r->passFailed);
  // Hand-backs after sources 80 and 90 (the tenth numbers that exist) and once at the end.
  EXPECT_EQ(frames, 3);
  const std::string record = Read(r->autoLevelFolder + "/Level101.csv");
  ASSERT_EQ(record.back(), '\n');
  const std::vector<std::string> fields = LevelRecord::Split(record.substr(0, record.size() - 1));
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[0] + "|" + fields[2] + "|" + fields[3] + "|" + fields[4], "1|11|13|50");
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString(fields[6]).size(), 19u);
  EXPECT_EQ(fields[8], EditorReplace::RewriteColorHex(19));
  EXPECT_TRUE(LevelRecord::Validate(fields, "remade").has_value());
}

TEST_F(RemakerTest, BatchThatCannotWriteFailsWithoutItsEndLine) {
  r->firstSaved = 101;
  r->lastSaved = 110;
  std::filesystem::remove_all(r->autoLevelFolder);
  Write(r->autoLevelFolder, "a file where the folder should be");
  RunPass(r, r->Making());
  EXPECT_TRUE(r->passFailed);
  EXPECT_TRUE(Logged("Output folder does not exist"));
  EXPECT_FALSE(Logged("end"));
}

TEST_F(RemakerTest, InterruptedBatchLeavesWholeFilesOnly) {
  r->firstSaved = 101;
  r->lastSaved = 110;
  engine::SequenceHandle run = r->StartSequence(r->Making());
  ASSERT_TRUE(run.IsRunning());  // handed back after source 80
  run.Stop();
  EXPECT_FALSE(Logged("end"));
  // Source 80 was written whole; nothing else, not even a temporary file, is there.
  ASSERT_EQ(Entries(r->autoLevelFolder), std::vector<std::string>{"Level101.csv"});
  EXPECT_EQ(LevelRecord::Split(Read(r->autoLevelFolder + "/Level101.csv")).size(), 9u);
}

TEST_F(RemakerTest, SingleRemakeOfATypedSource) {
  std::string opened;
  r->openOnEditorBoard = [&opened](const std::string& record) { opened = record; };
  r->Show();
  r->inputFieldLevel = "Remake16";
  ASSERT_TRUE(r->RemakeLevel());
  EXPECT_FALSE(r->isShow());
  EXPECT_EQ(CountLogged("GetTargetScore = "), 5);
  const std::vector<std::string> fields = devtools::Split(opened, '|');
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[0] + "|" + fields[1] + "|" + fields[2] + "|" + fields[3] + "|" + fields[4], "16|0|11|13|45");
  EXPECT_EQ(fields[5], std::to_string(r->GetTargetScore(1)));
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString(fields[6]).size(), 19u);
  EXPECT_EQ(opened, r->lastCreatedMap);
  // The colour grid was lengthened with the type grid, so the game takes the remade level.
  std::string why;
  EXPECT_TRUE(LevelRecord::Validate(LevelRecord::Split(opened), "remade", &why)) << why;

  // Refusals change nothing.
  struct Bad {
    const char* name;
    bool notice;
  };
  for (const Bad& bad : {Bad{"Remake", false}, Bad{"Missing7", true}, Bad{"Broken1", false},
                         Bad{"../SqlLevel/Remake16", false}, Bad{"Remake16/..", false}}) {
    opened.clear();
    r->CloseLoadCheck();
    r->Show();
    r->inputFieldLevel = bad.name;
    EXPECT_FALSE(r->RemakeLevel()) << bad.name;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(r->isShow());
    EXPECT_EQ(r->mLoadCheck, bad.notice) << bad.name;
  }
}

}  // namespace
