#pragma once
// Where the pieces of a level grid can stand, by the board's own rule: a piece is anchored at its
// lowest, leftmost cell and goes where every cell it holds is inside the columns and free; the
// board places bottom row first, left to right, so a piece sees only the pieces placed before it.
// Cells above the grid's last row are not checked (the board's row above its top is free).
//
//   for (auto [row, column] : LevelPlacement::Refused(types, 11)) ...   // pieces that would overlap
#include <utility>
#include <vector>

#include "data/levels/LevelRecord.h"

class LevelPlacement {
  ENGINE_STATIC_TYPE_NAME("LevelPlacement")

  using Cell = std::pair<int, int>;  // row, column

  // The cells the piece of `code` holds, as (row, column) offsets from its anchor, the anchor
  // first; ice does not change them. Empty for a code that makes no piece.
  static std::vector<Cell> HeldCells(int code);

  // The anchors of the pieces that cannot be placed, in placing order. Cells that are no number
  // make no piece.
  static std::vector<Cell> Refused(const LevelGridText& types, int columns);

  // Refused pieces taken out of both grids ("0" in their anchor's type and value cells).
  // The number of pieces taken out.
  static int RemoveRefused(LevelGridText& types, LevelGridText& values, int columns);
};
