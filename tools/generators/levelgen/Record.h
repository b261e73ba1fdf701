#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct Cell {
    int type = 0;
    int value = 0;
    std::string colour = "0";
};

// Row 0 is the first level row, the one that is lowest on the board.
struct Grid {
    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;

    Grid() = default;
    Grid(int r, int c) : rows(r), cols(c), cells(static_cast<size_t>(r) * static_cast<size_t>(c)) {}

    bool Inside(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    Cell& At(int r, int c) { return cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)]; }
    const Cell& At(int r, int c) const
    {
        return cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
    }
};

struct Level {
    int number = 0;
    int colorful = 0;
    int columns = 11;
    int rows = 13; // the board's row count R
    int balls = 0;
    int target = 0;
    Grid grid;
};

// The board height that fits the screen for a column count.
int BoardRowsFor(int columns);

// Rows laid out at the start: the rest enter one per turn.
inline int InitialRows(int gridRows, int boardRows)
{
    return gridRows < boardRows - 2 ? gridRows : boardRows - 2;
}

std::string WriteLevelText(const Level& level);
std::string WriteBlockText(const Grid& grid);

// What the validating reader makes of a record.
struct ParsedLevel {
    int number = 0;
    int colorful = 0;
    int columns = 0;
    int rows = 0;
    int balls = 0;
    int target = 0;
    std::vector<std::vector<int>> types;
    std::vector<std::vector<int>> values;
    std::vector<std::vector<std::string>> colours;
};

// The record rules every level source must pass before the game uses it:
// nine fields (a missing trailing colour field reads as empty), fields 0..5
// integers, 1 <= C <= 25, R >= 3, integer type and value grids of equal shape.
std::optional<ParsedLevel> ReadLevelRecord(std::string_view text, std::string& error);

struct ParsedBlock {
    std::vector<std::vector<int>> types;
    std::vector<std::vector<int>> values;
};

// A building block: type grid, "|", value grid.
std::optional<ParsedBlock> ReadBlock(std::string_view text, std::string& error);

// Grid readers with the game's semantics.
std::optional<std::vector<std::vector<int>>> ReadIntGrid(std::string_view text, std::string& error);
std::vector<std::vector<std::string>> ReadTextGrid(std::string_view text);

} // namespace levelgen
