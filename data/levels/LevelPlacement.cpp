#include "data/levels/LevelPlacement.h"

#include <optional>

namespace {

using Cell = LevelPlacement::Cell;

// Bottom row first, left to right: the order in which the pieces list the cells they hold.
std::vector<Cell> Box(int width, int height) {
  std::vector<Cell> cells;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) cells.emplace_back(r, c);
  return cells;
}

bool IsTwoByTwo(int code) {
  switch (code) {
    case 31:                                  // big bomb
    case 34: case 35:                         // large triangles that hold their whole box
    case 41: case 42: case 47: case 48:       // rotating windmills and bars
    case 51: case 52:                         // rotating triangles
    case 88: case 101:                        // square brick and iron block
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<Cell> LevelPlacement::HeldCells(int code) {
  if (!LevelRecord::MakesPiece(code)) return {};
  const int base = LevelRecord::CodeWithoutIce(code);
  if (IsTwoByTwo(base)) return Box(2, 2);
  if (base == 32 || base == 107) return Box(3, 3);
  // The two large triangles whose slanted side leaves a corner of their box free.
  if (base == 33) return {{0, 0}, {0, 1}, {1, 1}};
  if (base == 36) return {{0, 0}, {0, 1}, {1, 0}};
  if (base >= 81 && base <= 86) return Box(1, base - 79);   // tall bricks, 2 to 7 high
  if (base == 87) return Box(2, 1);
  if (base >= 89 && base <= 93) return Box(base - 86, 1);   // wide bricks, 3 to 7 wide
  if (base >= 94 && base <= 99) return Box(1, base - 92);   // tall iron blocks
  if (base == 100) return Box(2, 1);
  if (base >= 102 && base <= 106) return Box(base - 99, 1);  // wide iron blocks
  return Box(1, 1);
}

std::vector<Cell> LevelPlacement::Refused(const LevelGridText& types, int columns) {
  const int rows = static_cast<int>(types.size());
  std::vector<std::vector<bool>> taken(types.size(), std::vector<bool>(columns > 0 ? static_cast<size_t>(columns) : 0));
  std::vector<Cell> refused;
  for (int r = 0; r < rows; ++r) {
    const auto& row = types[static_cast<size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      const std::optional<int> code = LevelRecord::ParseInt(row[static_cast<size_t>(c)]);
      if (!code) continue;
      const std::vector<Cell> held = HeldCells(*code);
      if (held.empty()) continue;
      bool fits = true;
      for (auto [dr, dc] : held) {
        const int rr = r + dr;
        const int cc = c + dc;
        if (cc < 0 || cc >= columns) fits = false;
        else if (rr < rows && taken[static_cast<size_t>(rr)][static_cast<size_t>(cc)]) fits = false;
        if (!fits) break;
      }
      if (!fits) {
        refused.emplace_back(r, c);
        continue;
      }
      for (auto [dr, dc] : held)
        if (r + dr < rows) taken[static_cast<size_t>(r + dr)][static_cast<size_t>(c + dc)] = true;
    }
  }
  return refused;
}

int LevelPlacement::RemoveRefused(LevelGridText& types, LevelGridText& values, int columns) {
  const std::vector<Cell> refused = Refused(types, columns);
  for (auto [r, c] : refused) {
    for (LevelGridText* grid : {&types, &values}) {
      if (static_cast<size_t>(r) >= grid->size()) continue;
      auto& row = (*grid)[static_cast<size_t>(r)];
      if (static_cast<size_t>(c) < row.size()) row[static_cast<size_t>(c)] = "0";
    }
  }
  return static_cast<int>(refused.size());
}
