#pragma once

#include "Pieces.h"
#include "Record.h"
#include "Rng.h"
#include "Shapes.h"

#include <string>
#include <vector>

namespace levelgen {

// Builds a level grid piece by piece, keeping layouts mirror-symmetric and
// every multi-cell piece anchored at its lowest, leftmost cell.
class Composer {
public:
    Composer(int rows, int cols, int boardRows);

    Grid& grid() { return grid_; }
    const Grid& grid() const { return grid_; }
    std::vector<double>& weights() { return weights_; }
    int Rows() const { return grid_.rows; }
    int Cols() const { return grid_.cols; }

    // Highest row a fixed piece may reach: rows on the board from the start, below its top row.
    int LastFixedRow() const;

    void PlaceMotif(const Motif& m, int rowOffset);

    bool IsEmpty(int r, int c) const { return grid_.Inside(r, c) && grid_.At(r, c).type == 0 && !covered_[Index(r, c)]; }
    bool IsPlain(int r, int c) const { return grid_.Inside(r, c) && grid_.At(r, c).type == 1; }
    bool IsBrickCell(int r, int c) const;

    enum class Need { Empty, Plain, EmptyOrPlain };
    // Every cell the piece would hold is inside the grid and as needed.
    bool CanPlace(int r, int c, int code, Need need) const;
    // Places one piece; its anchor weight becomes weight (the covered cells get none).
    void Place(int r, int c, int code, double weight);
    // Places a piece and its mirror image; returns the pieces placed (0, 1 or 2).
    int PlaceMirrored(int r, int c, int code, Need need, double weightFactor, bool fixedRowsOnly = false);

    double CellWeight(int r, int c) const { return weights_[Index(r, c)]; }
    // Mean motif weight over the cells a piece would hold.
    double AreaWeight(int r, int c, int code) const;

    // Empty cells that a ball can reach from below without breaking anything.
    std::vector<std::pair<int, int>> ReachableEmpty() const;
    int CountCode(int code) const;
    int CountBricks() const;

private:
    size_t Index(int r, int c) const { return static_cast<size_t>(r * grid_.cols + c); }

    Grid grid_;
    std::vector<double> weights_;
    std::vector<unsigned char> covered_;
    int boardRows_;
};

struct MainLevelInfo {
    Level level;
    double pressure = 0.0;
    long long goodScore = 0;
    int goodShots = 0;
    std::vector<std::string> shapes;
    std::vector<Family> families;
};

MainLevelInfo BuildMainLevel(int number, uint64_t seed);

// Balls and pressure of a main level; bonus levels borrow them.
int MainLevelBalls(int number);
double MainLevelPressure(int number);

} // namespace levelgen
