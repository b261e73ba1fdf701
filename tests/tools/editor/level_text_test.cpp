// The editor's level texts without a scene: sizes, names, pages cut and joined, the files it
// writes, the target-score estimate, the random mode's draws and picture levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelRecord.h"
#include "engine/core/Random.h"
#include "tests/support/GameTest.h"
#include "tools/editor/EditorLevelText.h"

namespace {

using T = EditorLevelText;

// Rows are joined by a comma and a line break, with no separator after the last one. A count of 0
// gives an empty text, which the "empty" paging case relies on.
std::string Rows(int count, const std::string& row) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? ",\n" : "") + row;
  return text;
}

// The first cell is written before the loop, so only the following cells bring a semicolon: 3
// columns give "0;0;0".
std::string ZeroRow(int columns) {
  std::string row = "0";
  for (int c = 1; c < columns; ++c) row += ";0";
  return row;
}

// A row of 11 cells with `code` in its first cell.
std::string RowWith(int code) { return std::to_string(code) + ";0;0;0;0;0;0;0;0;0;0"; }

// Counting goes through the game's own grid reader, so the tests measure the rows the game would
// see and not the line breaks in the text.
size_t RowCount(const std::string& grid) { return DataLevelManager::SplitStrAndChangeToListString(grid).size(); }

// The fixture supplies `Logged`, which several tests use to check a message as well as a result.
class EditorLevelTextTest : public testsupport::WorldTest {};

TEST_F(EditorLevelTextTest, SizesAndNames) {
  // Widths 12 and 9 are no board widths and fall back to index 0, the same index that 11 columns
  // get.
  const std::vector<std::pair<int, int>> columnsToIndex = {{11, 0}, {12, 0}, {13, 1}, {15, 2}, {17, 3},
                                                           {19, 4}, {21, 5}, {23, 6}, {25, 7}, {9, 0}};
  for (auto [columns, index] : columnsToIndex) EXPECT_EQ(T::GetBoardSizeIndex(columns), index) << columns;
  EXPECT_EQ(T::GetColNRow(11).rows, 13);
  EXPECT_EQ(T::GetColNRow(25).rows, 31);
  // An unsupported width yields 0 columns here. Index 0 alone cannot tell 11 from 12 columns, so
  // this is the lookup that shows a width is unknown.
  EXPECT_EQ(T::GetColNRow(12).columns, 0);
  EXPECT_EQ(T::LevelNumberOf("Level12"), 12);
  EXPECT_EQ(T::LevelNumberOf("Level007"), 7);
  EXPECT_EQ(T::LevelNumberOf("Level"), std::nullopt);
  // Eleven digits exceed a 32-bit int, whose largest value is 2147483647. The result must be
  // empty, not a wrapped or clamped number.
  EXPECT_EQ(T::LevelNumberOf("Level99999999999"), std::nullopt);
  // A trailing letter refuses the whole text instead of yielding the leading 12, while the spaces
  // around 40 in the next check are tolerated.
  EXPECT_EQ(T::ReadInt("12a"), std::nullopt);
  EXPECT_EQ(T::ReadInt(" 40 "), 40);
}

// Page 0 is filled up to 11 rows even for an empty level, but later pages keep just the rows left
// over: 12 rows give 11 and 1, and 29 rows give 11, 13 and 5.
TEST_F(EditorLevelTextTest, CuttingALevelIntoPages) {
  struct Case {
    const char* name;
    int typeRows;
    std::vector<size_t> rowsPerPage;
  };
  // On the 13 by 11 board page 0 holds 11 rows, later pages 13.
  const std::vector<Case> cases = {{"empty", 0, {11}}, {"exactly page 0", 11, {11}}, {"one more", 12, {11, 1}},
                                   {"thirteen", 13, {11, 2}}, {"short", 4, {11}}, {"three pages", 11 + 13 + 5, {11, 13, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string grid = Rows(c.typeRows, RowWith(1));
    // Starting at -1 shows that the call really sets the count. With 0 the "empty" case would pass
    // even if nothing were written.
    int typeRows = -1;
    // The same grid serves as types and values, and the colour text is empty, so every colour row
    // on the pages has to be filled in by the cut.
    const auto pages = T::CutIntoPages(grid, grid, "", 13, 11, &typeRows);
    EXPECT_EQ(typeRows, c.typeRows);
    // This must stop the test on a mismatch, because the loop below indexes `rowsPerPage` by page.
    ASSERT_EQ(pages.size(), c.rowsPerPage.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(RowCount(pages[p].type), c.rowsPerPage[p]);
      EXPECT_EQ(RowCount(pages[p].color), c.rowsPerPage[p]) << "missing colour rows are filled with 0 cells";
    }
  }
  // Both messages fit the "thirteen" case, whose 13 rows spread over two pages as 11 and 2.
  EXPECT_TRUE(Logged("rowcount 13"));
  EXPECT_TRUE(Logged("pagecount 2"));
  // A short level sits at the top of page 0: 7 filler rows first.
  const auto shortPages = T::CutIntoPages(Rows(4, RowWith(5)), Rows(4, RowWith(3)), "", 13, 11);
  const LevelGridText rows = DataLevelManager::SplitStrAndChangeToListString(shortPages[0].type);
  ASSERT_EQ(rows.size(), 11u);
  // With 11 - 4 = 7 filler rows, index 6 is the last filler and index 7 the first row of the
  // level.
  EXPECT_EQ(rows[6][0], "0");
  EXPECT_EQ(rows[7][0], "5");
}

TEST_F(EditorLevelTextTest, JoiningPagesGivesTheLevelTextTheGameReads) {
  std::vector<std::vector<EditorHeldCell>> board(13, std::vector<EditorHeldCell>(11));
  // Page 0 leaves out board rows 0 and 1, so a piece in row 2 becomes the first row of the text.
  // That is how 13 board rows become the 11 counted below.
  board[2][0] = {true, 1, 5, "0"};
  const auto page = T::RecordPage(board, true);
  ASSERT_TRUE(page);
  const std::string text = T::JoinLevelText(false, 11, 13, 50, "1000", {*page});
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // check.
  EXPECT_EQ(text.rfind("1|0|11|13|50|1000|\n\n1;0;0;0;0;0;0;0;0;0;0,\n", 0), 0u) << text;
  const auto fields = LevelRecord::Read(text, "joined");
  ASSERT_TRUE(fields);
  EXPECT_EQ(RowCount((*fields)[LevelRecord::TypeGrid]), 11u);
  // The first two characters come before the row. The 21 after them are eleven digits and ten
  // semicolons, one full row.
  EXPECT_EQ((*fields)[LevelRecord::ValueGrid].substr(2, 21), "5;0;0;0;0;0;0;0;0;0;0");
  // A score typed as no number is written as typed; the record checks then refuse it.
  EXPECT_FALSE(LevelRecord::Read(T::JoinLevelText(false, 11, 13, 50, "12x", {*page}), "typed"));
}

TEST_F(EditorLevelTextTest, RecordingALaterPageDropsRowsWithoutAHeldPiece) {
  std::vector<std::vector<EditorHeldCell>> board(13, std::vector<EditorHeldCell>(11));
  EXPECT_FALSE(T::RecordPage(board, false)) << "an empty later page is not recorded";
  EXPECT_TRUE(T::RecordPage(board, true)) << "page 0 always is";
  board[0][1] = {true, 88, 7, "0"};  // a 2 x 2 brick: its upper row holds nothing
  board[5][3] = {true, 1, 2, "0"};
  const auto page = T::RecordPage(board, false);
  ASSERT_TRUE(page);
  // Only board rows 0 and 5 hold a piece, so they end up next to each other and the four empty
  // rows between them are lost.
  EXPECT_EQ(page->type, "0;88;0;0;0;0;0;0;0;0;0,\n0;0;0;1;0;0;0;0;0;0;0");
  EXPECT_EQ(page->value, "0;7;0;0;0;0;0;0;0;0;0,\n0;0;0;2;0;0;0;0;0;0;0");
  EXPECT_EQ(page->color.substr(page->color.size() - 2), ",\n") << "the colour text keeps its separator";
}

TEST_F(EditorLevelTextTest, OutputAndModeFiles) {
  const std::string cache = "1|0|11|13|50|1000|\n\n" + Rows(20, RowWith(1)) + "|\n\n" + Rows(20, RowWith(4)) + "|\n\n|";
  // Only the leading level number changes, from 1 to 12; the rest of the header is carried over.
  EXPECT_EQ(T::OutputLevelText(cache, 12).rfind("12|0|11|13|50|1000|", 0), 0u);
  const std::optional<std::string> mode = T::ModeText(cache, 12);
  ASSERT_TRUE(mode);
  const LevelInfo parts = LevelRecord::Split(*mode);
  ASSERT_EQ(parts.size(), 2u);
  // The mode text starts after the 11 rows of page 0, so 20 rows leave 9 in each grid.
  EXPECT_EQ(RowCount(parts[0]), 9u);
  EXPECT_EQ(RowCount(parts[1]), 9u);
  // The value rows were built with 4 and the type rows with 1, so a 4 here proves that the second
  // part is the value grid.
  EXPECT_EQ(parts[1].substr(2, 1), "4");
  const std::string shortCache = "1|0|11|13|50|1000|\n\n" + Rows(11, RowWith(1)) + "|\n\n" + Rows(11, RowWith(4)) + "|";
  EXPECT_FALSE(T::ModeText(shortCache, 3)) << "nothing follows the first 11 rows";
}

TEST_F(EditorLevelTextTest, TargetScoreEstimates) {
  // 100 cells with a value: ten rows of ten.
  std::string row = "3;3;3;3;3;3;3;3;3;3;0";
  const std::string cache = "1|0|11|13|50|1000|\n\n" + Rows(10, RowWith(1)) + "|\n\n" + Rows(10, row) + "|\n\n|";
  // Difficulties outside 1 to 5, here 0, 6 and -3, are estimated like difficulty 1.
  const std::vector<std::pair<int, int>> expected = {{1, 3153}, {2, 4567}, {3, 5734}, {4, 6641}, {5, 7255}, {0, 3153}, {6, 3153}, {-3, 3153}};
  for (auto [difficulty, estimate] : expected) EXPECT_EQ(T::GetTargetScore(difficulty, cache), estimate) << difficulty;
  EXPECT_TRUE(Logged("targetscore 4 = 6641"));
  const std::string empty = "1|0|11|13|50|1000|\n\n" + Rows(10, RowWith(0)) + "|\n\n" + Rows(10, ZeroRow(11)) + "|";
  EXPECT_EQ(T::GetTargetScore(3, empty), 0);
}

TEST_F(EditorLevelTextTest, RandomModeDrawsFromItsKindsBag) {
  // Both tables are indexed by kind, so a further kind needs an entry in each of them.
  const std::vector<size_t> sizes = {11, 12, 14, 14, 19};
  const std::vector<int> empties = {1, 2, 1, 4, 5};
  for (int kind = 0; kind < T::kRandomKinds; ++kind) {
    const std::vector<int>& bag = T::RandomBag(kind);
    EXPECT_EQ(bag.size(), sizes[static_cast<size_t>(kind)]);
    EXPECT_EQ(std::count(bag.begin(), bag.end(), 0), empties[static_cast<size_t>(kind)]);
    // Codes 2 to 6 occur once in every bag. For the last kind, 19 entries less 5 empties and these
    // 5 leave 9 for other codes.
    for (int code = 2; code <= 6; ++code) EXPECT_EQ(std::count(bag.begin(), bag.end(), code), 1);
  }
  for (uint32_t seed : {1u, 7u, 42u}) {
    engine::Random::InitState(seed);
    const EditorPageText page = T::RandomPage(4, 13, 11);
    const LevelGridText types = DataLevelManager::SplitStrAndChangeToListString(page.type);
    const LevelGridText values = DataLevelManager::SplitStrAndChangeToListString(page.value);
    // A random page fills all 13 rows, unlike the empty first page checked at the end, which has
    // 11.
    ASSERT_EQ(types.size(), 13u);
    std::set<int> distinct;
    for (size_t r = 0; r < types.size(); ++r)
      for (size_t c = 0; c < types[r].size(); ++c) {
        const int code = std::stoi(types[r][c]);
        const int value = std::stoi(values[r][c]);
        EXPECT_TRUE(code >= 0 && code <= 6);
        // Empty cells and code 6 carry no value; every other code drawn must have one between 43
        // and 57.
        if (code == 0 || code == 6) {
          EXPECT_EQ(value, 0);
          continue;
        }
        EXPECT_TRUE(value >= 43 && value <= 57) << value;
        distinct.insert(value);
      }
    // That range allows 15 different values, yet one page may use no more than five of them.
    EXPECT_LE(distinct.size(), 5u);
    EXPECT_EQ(page.color.find_first_not_of("0;,\n"), std::string::npos);
  }
  const EditorPageText first = T::EmptyFirstPage(13, 11);
  EXPECT_EQ(RowCount(first.type), 11u);
  EXPECT_EQ(first.type.find_first_not_of("0;,\n"), std::string::npos);
}

TEST_F(EditorLevelTextTest, PictureLevels) {
  // 11 pixels wide, 3 high: the bottom row red, a half-transparent pixel, one blue above.
  const int w = 11, h = 3;
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
  auto set = [&](int x, int yFromBottom, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The bytes run from the top row down with four per pixel, so the height is flipped: x 2, one
    // row above the bottom, is pixel (3 - 1 - 1) * 11 + 2 = 13, at byte 52.
    const size_t at = (static_cast<size_t>(h - 1 - yFromBottom) * w + static_cast<size_t>(x)) * 4;
    rgba[at] = r, rgba[at + 1] = g, rgba[at + 2] = b, rgba[at + 3] = a;
  };
  set(0, 0, 255, 0, 0, 255);
  set(4, 0, 255, 0, 0, 255);
  set(5, 0, 0, 255, 0, 128);
  set(2, 1, 0, 0, 255, 255);
  const std::optional<std::string> text = T::PictureLevelText(w, h, rgba);
  ASSERT_TRUE(text);
  const auto fields = LevelRecord::Read(*text, "picture");
  ASSERT_TRUE(fields);
  EXPECT_EQ((*fields)[LevelRecord::Colorful], "1");
  EXPECT_EQ((*fields)[LevelRecord::Rows], "13");
  const LevelGridText types = DataLevelManager::SplitStrAndChangeToListString((*fields)[LevelRecord::TypeGrid]);
  const LevelGridText values = DataLevelManager::SplitStrAndChangeToListString((*fields)[LevelRecord::ValueGrid]);
  const LevelGridText colors = DataLevelManager::SplitStrAndChangeToListString((*fields)[LevelRecord::ColorGrid]);
  ASSERT_EQ(types.size(), 11u);
  // The picture's bottom row lands in grid row 2, above two empty rows, so picture row y is read
  // from grid row y + 2.
  EXPECT_TRUE(T::CheckEmptyRow(types[0]) && T::CheckEmptyRow(types[1]));
  EXPECT_EQ(types[2][0], "1");
  EXPECT_EQ(colors[2][0], "FF0000");
  EXPECT_EQ(values[2][0], values[2][4]) << "one colour, one value";
  EXPECT_EQ(types[2][5], "0") << "alpha 0.5 is empty";
  EXPECT_EQ(colors[3][2], "0000FF");
  const int v = std::stoi(values[2][0]);
  EXPECT_TRUE(v % 5 == 0 && v >= 10 && v <= 30);
  // The byte count fits 12 by 3, so it is the width of 12, which no board has, that gets the
  // picture refused.
  EXPECT_FALSE(T::PictureLevelText(12, 3, std::vector<uint8_t>(12 * 3 * 4)));
  EXPECT_TRUE(Logged("图片大小不匹配"));
}

TEST_F(EditorLevelTextTest, OldCodesAndEmptyRows) {
  // Old codes are mapped one by one: -4 to 2, 2 to 6, 15 to 14, 18 to 17, and 99 to an empty cell.
  // Line breaks disappear and each row ends in a comma.
  EXPECT_EQ(T::ReplaceBrickType("-4;2;15,\n99;0;18"), "2;6;14,0;0;17,");
  EXPECT_TRUE(T::CheckEmptyRow({"0", " 0", "0"}));
  EXPECT_FALSE(T::CheckEmptyRow({"0", "1"}));
  // Half intensity is 127.5 of 255 and must round up to 128, which is 80 in hex.
  EXPECT_EQ(T::HexOf(1, 0.5f, 0), "FF8000");
}

}  // namespace
