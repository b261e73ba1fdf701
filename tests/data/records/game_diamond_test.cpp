/*
 * Exercises the diamond places kept for each level, from recording a draw to painting it into a
 * level grid. A place is a row and a column at the same index of two parallel lists. Adding a
 * record stores the whole list at once, a restart reads it back, and applying it turns the bricks
 * at those places into 30 and returns how many changed.
 */
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "data/records/DataGameDiamond.h"

using namespace records_test;

namespace {

class GameDiamondTest : public RecordsTest {
 protected:
  static DataGameDiamond* Diamonds() { return DataGameDiamond::Instance(); }
};

TEST_F(GameDiamondTest, PlacesComeBackAfterARestart) {
  EXPECT_EQ(Diamonds()->GetDataGameDiamond(12), nullptr);
  // The first use already stores an empty list, although no level has a record yet.
  EXPECT_EQ(Stored("DataGameDiamondSave"), "[]");
  // Read by index, the places are (0,4), (3,1) and (3,7).
  Diamonds()->AddGameDiamond(12, {0, 3, 3}, {4, 1, 7});
  Diamonds()->AddGameDiamond(40, {}, {});
  EXPECT_EQ(Stored("DataGameDiamondSave"),
            R"([{"level":12,"diamondRowList":[0,3,3],"diamondColList":[4,1,7]},)"
            R"({"level":40,"diamondRowList":[],"diamondColList":[]}])");
  Restart();
  const DataGameDiamondSave* twelve = Diamonds()->GetDataGameDiamond(12);
  ASSERT_NE(twelve, nullptr);
  EXPECT_EQ(twelve->diamondRowList, (std::vector<int32_t>{0, 3, 3}));
  EXPECT_EQ(twelve->diamondColList, (std::vector<int32_t>{4, 1, 7}));
  // Empty lists are a level drawn without diamond bricks, not a missing record.
  ASSERT_NE(Diamonds()->GetDataGameDiamond(40), nullptr);
  EXPECT_TRUE(Diamonds()->GetDataGameDiamond(40)->diamondRowList.empty());
}

TEST_F(GameDiamondTest, ANewDrawReplacesTheLevelsRecordInItsPlace) {
  Diamonds()->AddGameDiamond(3, {1}, {1});
  Diamonds()->AddGameDiamond(5, {2}, {2});
  // Level 3 is recorded again after level 5 but keeps its first position, so the list neither
  // grows nor changes order.
  Diamonds()->AddGameDiamond(3, {0, 0}, {5, 6});
  ASSERT_EQ(Diamonds()->dataGameDiamond.size(), 2u);
  EXPECT_EQ(Stored("DataGameDiamondSave"),
            R"([{"level":3,"diamondRowList":[0,0],"diamondColList":[5,6]},)"
            R"({"level":5,"diamondRowList":[2],"diamondColList":[2]}])");
}

TEST_F(GameDiamondTest, StoredPlacesBecomeDiamondBricksOnMainLevelsOnly) {
  // The pairs are (0,0), (1,1), (1,2), (2,9), (5,0) and (-1,0). Only (0,0), a plain 1, and (1,2),
  // the 205, hold a brick inside the grid, so two cells become 30.
  Diamonds()->AddGameDiamond(8, {0, 1, 1, 2, 5, -1}, {0, 1, 2, 9, 0, 0});
  const LevelGridText original = {{"1", "1", "0"}, {"3", "0", "205"}, {"1", "1", "1"}};

  LevelGridText main = original;
  EXPECT_EQ(Diamonds()->ApplyGameDiamond(8, 0, main), 2);
  // (1,1) is empty and (2,9), (5,0), (-1,0) lie outside the grid; ice goes with the change.
  EXPECT_EQ(main, (LevelGridText{{"30", "1", "0"}, {"3", "0", "30"}, {"1", "1", "1"}}));

  // A flag other than 0 leaves the grid untouched even though level 8 has a record.
  for (int flag : {1, 2}) {
    LevelGridText bonus = original;
    EXPECT_EQ(Diamonds()->ApplyGameDiamond(8, flag, bonus), 0);
    EXPECT_EQ(bonus, original);
  }
  LevelGridText other = original;
  EXPECT_EQ(Diamonds()->ApplyGameDiamond(9, 0, other), 0);

  // The integer grid must give the same two changes as the text grid.
  LevelGridInt numbers = {{1, 1, 0}, {3, 0, 205}, {1, 1, 1}};
  EXPECT_EQ(Diamonds()->ApplyGameDiamond(8, 0, numbers), 2);
  EXPECT_EQ(numbers, (LevelGridInt{{30, 1, 0}, {3, 0, 30}, {1, 1, 1}}));
}

TEST_F(GameDiamondTest, UnequalListsUseTheCommonPart) {
  // Three rows and one column leave one full pair, (0,1), so just the middle cell changes.
  Diamonds()->AddGameDiamond(2, {0, 0, 0}, {1});
  EXPECT_TRUE(Logged("AddGameDiamond: 3 rows for 1 columns"));
  LevelGridInt grid = {{1, 1, 1}};
  EXPECT_EQ(Diamonds()->ApplyGameDiamond(2, 0, grid), 1);
  EXPECT_EQ(grid, (LevelGridInt{{1, 30, 1}}));
}

TEST_F(GameDiamondTest, UnreadableOrNullRecordsStartEmpty) {
  Store("DataGameDiamondSave", "null");
  EXPECT_TRUE(Diamonds()->dataGameDiamond.empty());
  // The manager has already loaded its list, so it must start again to read the next stored text.
  Restart();
  Store("DataGameDiamondSave", R"([{"level":"one"}])");
  EXPECT_TRUE(Diamonds()->dataGameDiamond.empty());
  // Text that parses but has a wrong field type is kept under the .bad key, and an empty list
  // takes its place.
  EXPECT_EQ(Stored("DataGameDiamondSave.bad"), R"([{"level":"one"}])");
  EXPECT_EQ(Stored("DataGameDiamondSave"), "[]");
}

}  // namespace
