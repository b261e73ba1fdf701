#pragma once
// The enumerations every piece and the board share; stored as plain integers.
#include <cstdint>

class Define {
 public:
  // The kind of a piece and of a board cell.
  enum CellType : int32_t { None = 0, Prop = 1, Brick = 2 };
  // The family of a brick. Random picks never take lightning or bigBoom; picks for turning
  // bricks into special bricks take common only.
  enum BrickType : int32_t { common = 0, big = 1, lightning = 2, rocket = 3, ice = 4, laser = 5, iron = 6, bigBoom = 7 };
  enum GameMode : int32_t { normal = 0, daily = 1, rotate = 2 };
};
