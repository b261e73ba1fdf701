#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelRecord.h"
#include "tests/data/levels/DataTestSupport.h"

namespace {

using datatest::DataTest;
using Rows = std::vector<std::vector<std::string>>;
using IntRows = std::vector<std::vector<int>>;

class LevelRecordTest : public DataTest {};

TEST_F(LevelRecordTest, StoredTwoByTwoLevelReadsAsNineFieldsAndBothReadersAgree) {
  const std::string text = "7|0|2|3|5|100|1;2,\n0;1|3;4,\n0;2|0;0,\n0;0\n";
  std::optional<LevelInfo> record = LevelRecord::Read(text, "test");
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 9u);
  EXPECT_EQ((*record)[LevelRecord::ColorGrid], "0;0,\n0;0\n");  // the final line break stays in the colour grid
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::TypeGrid]), (Rows{{"1", "2"}, {"0", "1"}}));
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListInt((*record)[LevelRecord::TypeGrid]), (IntRows{{1, 2}, {0, 1}}));
}

TEST_F(LevelRecordTest, SplitDropsEmptyParts) {
  EXPECT_EQ(LevelRecord::Split("1||2"), (LevelInfo{"1", "2"}));
  EXPECT_EQ(LevelRecord::Split("|1|2|"), (LevelInfo{"1", "2"}));
  EXPECT_EQ(LevelRecord::Split("a|\n|b"), (LevelInfo{"a", "\n", "b"}));
}

TEST_F(LevelRecordTest, GridReadersOnRowAndCellEdges) {
  struct Case {
    std::string text;
    Rows asText;
    std::optional<IntRows> asInt;
  };
  const std::vector<Case> cases = {
      {"1;2,3;4,", {{"1", "2"}, {"3", "4"}}, IntRows{{1, 2}, {3, 4}}},     // trailing comma: no extra row
      {"1;2,\n3;4,\n", {{"1", "2"}, {"3", "4"}}, IntRows{{1, 2}, {3, 4}}},  // a row of white space is no row
      {"1;2;,3;4", {{"1", "2", ""}, {"3", "4"}}, std::nullopt},            // trailing ";": an empty cell
      {",,1;2,,", {{"1", "2"}}, IntRows{{1, 2}}},                          // empty rows skipped
      {" 1 ; -2 ,\n+3;4\n", {{" 1 ", " -2 "}, {"+3", "4"}}, IntRows{{1, -2}, {3, 4}}},  // white space around numbers
      {"2147483647;-2147483648", {{"2147483647", "-2147483648"}}, IntRows{{2147483647, -2147483647 - 1}}},
      {"2147483648", {{"2147483648"}}, std::nullopt},                      // past 32 bits
      {"1;x", {{"1", "x"}}, std::nullopt},
      {"", {}, IntRows{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString(c.text), c.asText);
    EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListInt(c.text), c.asInt);
  }
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString2("1;2,\n,3;4\n,"), (std::vector<std::string>{"1;2", "3;4"}));
}

TEST_F(LevelRecordTest, MergeWritesRowsWithCommaAndLineFeed) {
  EXPECT_EQ(DataLevelManager::MergeListStringToStr({{"1", "2"}, {"3"}}), "1;2,\n3");
  EXPECT_EQ(DataLevelManager::MergeListStringToStr({{"1"}, {}, {"3"}}), "1,\n3");
  EXPECT_EQ(DataLevelManager::MergeListStringToStr({}), "");
  // What the writer makes, the reader reads back.
  const Rows rows = {{"1", "0", "87"}, {"0", "0", "5"}};
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString(DataLevelManager::MergeListStringToStr(rows)), rows);
}

TEST_F(LevelRecordTest, ValidatingReaderAcceptsOrRefusesWhole) {
  const std::string grids = "1;1;1,\n0;14;0|10;10;10,\n0;20;0";
  struct Case {
    std::string text;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"1|0|3|5|10|100|" + grids + "|0;0;0,\n0;0;0\n", true},
      {"1|0|3|5|10|100|" + grids, true},                       // no colour grid: reads as empty
      {"1|0|3|5|10|100|" + grids + "|0|extra", false},         // ten fields
      {"1|0|3|5|10|100|1;1;1", false},                          // seven fields
      {"1|0|3||10|100|" + grids + "|0;0;0,\n0;0;0", false},    // an empty rows field moved the others
      {"1| 1 |\n3\n| 5 |10|100|" + grids, true},                // white space around numbers
      {"1|0|three|5|10|100|" + grids, false},
      {"1|3|3|5|10|100|" + grids, false},                       // colourful flag is 0, 1 or 2
      {"1|0|0|5|10|100|", false},
      {"1|0|26|5|10|100|" + grids, false},
      {"1|0|3|2|10|100|" + grids, false},                       // fewer than three rows
      {"1|0|3|5|0|100|" + grids, false},                        // no balls
      {"1|0|3|5|10|-1|" + grids, false},
      {"1|0|3|5|10|100|1;1;1,\n0;x;0|10;10;10,\n0;20;0", false},  // a type cell that is no number
      {"1|0|3|5|10|100|1;1;1|10;10;10,\n0;20;0", false},          // row counts differ
      {"1|0|3|5|10|100|1;1;1,\n0;1|10;10;10,\n0;20", false},      // rows narrower than the columns
      {"1|0|3|5|10|100|1;1;1;1|10;10;10;10", false},              // wider
      {"1|0|3|5|10|100|1;1;1,\n   ,\n0;14;0|10;10;10,\n0;20;0", true},   // a blank row is no row
      {"1|0|3|5|10|100|1;1;1,\n   ,\n0;14;0|10;10;10,\n \n,\n0;20;0", true},  // blank rows skipped in both
      {"1|0|3|5|10|100|1;1;1,\n0;14;0,\n|10;10;10,\n0;20;0", true},      // a line feed after the last comma
      {"1|0|3|5|10|100|1;1;1,\n0;14;0,|10;10;10,\n0;20;0,", true},        // a bare trailing comma adds no row
      {"1|0|3|5|10|100|1;38;1,\n0;999;0|10;0;10,\n0;0;0", true},  // unknown codes make no piece
      {"1|0|3|5|10|100|1;1;1,\n0;14;0|10;0;10,\n0;-5;0", true},   // bricks without hit points: logged only
      // Bounds of what a board holds, and the number and colours checked.
      {"1|0|3|50|100000|100000000|" + grids, true},
      {"1|0|3|51|10|100|" + grids, false},
      {"1|0|3|2147483647|10|100|" + grids, false},
      {"1|0|3|5|10000001|100|" + grids, false},
      {"1|0|3|5|2147483647|100|" + grids, false},
      {"1|0|3|5|10|100000001|" + grids, false},
      {"1|0|3|5|10|2147483647|" + grids, false},
      {"x|0|3|5|10|100|" + grids, false},
      {"-1|0|3|5|10|100|" + grids, false},
      {"1|1|3|5|10|100|" + grids + "|FF0000;0;a1b2c3d4,\n0;00ff00;0\n", true},
      {"1|1|3|5|10|100|" + grids + "|FF0000;0;zzzzzz,\n0;00ff00;0", false},   // no colour
      {"1|1|3|5|10|100|" + grids + "|FF00;0;0,\n0;0;0", false},                // four digits
      {"1|1|3|5|10|100|" + grids + "|0;0;0", false},                            // another shape
      {"1|1|3|5|10|100|" + grids + "|0;0,\n0;0;0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lines.clear();
    std::optional<LevelInfo> record = LevelRecord::Read(c.text, "case");
    EXPECT_EQ(record.has_value(), c.accepted);
    if (record) {
      EXPECT_EQ(record->size(), 9u);
      // What passes, the board's grid reader reads.
      EXPECT_TRUE(DataLevelManager::SplitStrAndChangeToListInt((*record)[LevelRecord::TypeGrid]));
      EXPECT_TRUE(DataLevelManager::SplitStrAndChangeToListInt((*record)[LevelRecord::ValueGrid]));
    }
    EXPECT_EQ(Logged("Level record refused (case)"), !c.accepted);
  }
  lines.clear();
  ASSERT_TRUE(LevelRecord::Read("1|0|3|5|10|100|1;1;1,\n0;14;0|10;0;10,\n0;-5;0", "weak"));
  EXPECT_TRUE(Logged("Level record (weak): 2 bricks without hit points, first brick 1 at row 0, column 1 has 0"));
}

TEST_F(LevelRecordTest, GridsLongerThanABoardCanScrollAreRefused) {
  auto level = [](int gridRows) {
    std::string types, values;
    for (int r = 0; r < gridRows; ++r) {
      types += std::string(r ? ",\n" : "") + "1;0;1";
      values += std::string(r ? ",\n" : "") + "5;0;5";
    }
    return "1|0|3|12|10|100|" + types + "|" + values;
  };
  EXPECT_TRUE(LevelRecord::Read(level(LevelRecord::kMaxGridRows), "long"));
  EXPECT_FALSE(LevelRecord::Read(level(LevelRecord::kMaxGridRows + 1), "too long"));
}

TEST_F(LevelRecordTest, CellCodesAndIce) {
  struct Case {
    int code;
    int base;
    int ice;
    bool piece;
    bool brick;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, false, false},     {1, 1, 0, true, true},        {6, 6, 0, true, false},
      {38, 38, 0, false, false},   {40, 40, 0, false, false},    {70, 70, 0, false, false},
      {107, 107, 0, true, false},  {108, 108, 0, false, false},  {200, 200, 0, false, false},
      {201, 1, 1, true, true},     {207, 7, 1, true, false},     {400, 200, 1, false, false},
      {431, 31, 2, true, true},    {800, 200, 3, false, false},  {801, 801, 0, false, false},
      {93, 93, 0, true, true},     {94, 94, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int ice = -1;
    EXPECT_EQ(LevelRecord::CodeWithoutIce(c.code, &ice), c.base);
    EXPECT_EQ(ice, c.ice);
    EXPECT_EQ(LevelRecord::MakesPiece(c.code), c.piece);
    EXPECT_EQ(LevelRecord::IsBrick(c.code), c.brick);
  }
}

}  // namespace
