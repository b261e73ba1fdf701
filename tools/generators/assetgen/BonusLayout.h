#pragma once
// Where a bonus-level picture draws the cells of its level's colour grid: square cells, the grid
// centred on the picture, the level's last row at the top (the first row is the lowest on the
// board). Kept to this header so the game's tests can find each cell in the shipped picture.

namespace assetgen {

constexpr int kBonusPictureSize = 128;  // pixels on a side
constexpr int kBonusDrawingSize = 112;  // the widest grid side fits in this

struct BonusLayout {
    int cell = 0;  // pixels per grid cell
    float left = 0, top = 0;  // the grid's top-left corner, pixels from the picture's top left

    // The centre of grid cell (row, column), row 0 being the level's first row.
    float CentreX(int column) const { return left + (static_cast<float>(column) + 0.5f) * static_cast<float>(cell); }
    float CentreY(int row, int rows) const
    {
        return top + (static_cast<float>(rows - 1 - row) + 0.5f) * static_cast<float>(cell);
    }
};

inline BonusLayout LayOutBonusPicture(int rows, int columns)
{
    BonusLayout l;
    const int side = rows > columns ? rows : columns;
    l.cell = side > 0 ? kBonusDrawingSize / side : 0;
    l.left = static_cast<float>(kBonusPictureSize - l.cell * columns) * 0.5f;
    l.top = static_cast<float>(kBonusPictureSize - l.cell * rows) * 0.5f;
    return l;
}

}  // namespace assetgen
