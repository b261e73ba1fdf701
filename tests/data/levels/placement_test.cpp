/*
 * Checks which grid cells a piece code occupies, which pieces are refused because a cell is taken
 * or lies outside the columns, and how refused pieces are cleared from a level. Grids are written
 * as short strings that the Grid helper cuts into cells, with the bottom row first. Cells are
 * pairs of row and column, and a piece's cells are counted from the one its code stands in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/levels/LevelPlacement.h"

namespace {

using Cells = std::vector<LevelPlacement::Cell>;

// Rows bottom first, cells separated by spaces.
LevelGridText Grid(const std::vector<std::string>& rows) {
  LevelGridText grid;
  for (const std::string& row : rows) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (start < row.size()) {
      size_t end = row.find(' ', start);
      // The last cell has no space after it, so it runs to the end of the row; start then passes
      // the row's size and ends the loop. Two spaces in a row would make an empty cell.
      if (end == std::string::npos) end = row.size();
      cells.push_back(row.substr(start, end - start));
      start = end + 1;
    }
    grid.push_back(cells);
  }
  return grid;
}

TEST(LevelPlacement, CellsEachPieceHolds) {
  struct Case {
    int code;
    Cells held;
  };
  const std::vector<Case> cases = {
      {0, {}},
      {38, {}},                                           // no piece
      {200, {}},
      {1, {{0, 0}}},
      {24, {{0, 0}}},
      {82, {{0, 0}, {1, 0}, {2, 0}}},                     // tall brick, three high
      {87, {{0, 0}, {0, 1}}},
      {287, {{0, 0}, {0, 1}}},                            // ice does not change the cells
      {91, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {88, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {31, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {33, {{0, 0}, {0, 1}, {1, 1}}},                     // upper left cut away
      {36, {{0, 0}, {0, 1}, {1, 0}}},                     // upper right cut away
      {35, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {47, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {49, {{0, 0}}},
      {99, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}},
      {100, {{0, 0}, {0, 1}}},
      {106, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
      {32, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
      {107, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
  };
  // The lists are compared in order, so HeldCells has to give its cells row by row from the
  // bottom, each row from the left.
  for (const Case& c : cases) EXPECT_EQ(LevelPlacement::HeldCells(c.code), c.held) << c.code;
}

TEST(LevelPlacement, APieceGoesOnlyWhereAllItsCellsAreFreeAndInside) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // bottom first
    int columns;
    Cells refused;
  };
  // The grid is worked through from the bottom row up and from left to right, and the earlier
  // piece keeps its cells. In the case of two squares, the 88 at row 1, column 0 holds columns 0
  // and 1 of rows 1 and 2, so the 88 at row 2, column 1 is refused. The columns are a hard limit,
  // while a piece may reach above the top row.
  const std::vector<Case> cases = {
      {"plain bricks side by side", {"1 1 1", "1 1 1"}, 3, {}},
      {"a brick on the second cell of a wide one", {"87 1 1"}, 3, {{0, 1}}},
      {"a wide brick reaching past the edge", {"1 89 0"}, 3, {{0, 1}}},
      {"an iced wide brick holds its cells too", {"287 5 0"}, 3, {{0, 1}}},
      {"a brick inside a tall one", {"82 0", "1 0", "1 0", "1 0"}, 2, {{1, 0}, {2, 0}}},
      {"a tall brick at the top reaches above the grid", {"1 0", "84 0"}, 2, {}},
      {"a brick in a rotating square", {"41 0 0", "0 6 1"}, 3, {{1, 1}}},
      {"the free corner of a large triangle", {"33 0", "1 0"}, 2, {}},
      {"the held corner of a large triangle", {"33 0", "0 1"}, 2, {{1, 1}}},
      {"the other triangle leaves the other corner", {"36 0", "0 1"}, 2, {}},
      {"two squares overlapping: the lower one stays", {"0 0 0", "88 0 0", "0 88 0"}, 3, {{2, 1}}},
      {"first in the row wins", {"87 87 0"}, 3, {{0, 1}}},
      {"the iron block of nine", {"107 0 0", "0 0 0", "0 0 14"}, 3, {{2, 2}}},
      {"cells that make no piece stay", {"87 38", "x 200"}, 2, {}},
      {"a brick past the columns", {"1 1 1"}, 2, {{0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LevelPlacement::Refused(Grid(c.rows), c.columns), c.refused);
  }
}

TEST(LevelPlacement, RefusedPiecesLeaveBothGrids) {
  LevelGridText types = Grid({"87 1 1", "0 0 1"});
  LevelGridText values = Grid({"50 9 8", "0 0 7"});
  // Returns how many pieces were taken out. The 1 at row 0, column 1 and its value 9 both become
  // 0, so the two grids stay in step.
  EXPECT_EQ(LevelPlacement::RemoveRefused(types, values, 3), 1);
  EXPECT_EQ(types, Grid({"87 0 1", "0 0 1"}));
  EXPECT_EQ(values, Grid({"50 0 8", "0 0 7"}));
  // A second pass finds nothing to remove, since clearing the piece ended the overlap.
  EXPECT_EQ(LevelPlacement::RemoveRefused(types, values, 3), 0);
}

}  // namespace
