/*
 * Supplies the geometry of the triangle bricks: the corner points and the place of the number
 * within them.
 */
#include "pieces/TriangleBrick.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace pieces {

// The origin is the anchor cell's centre, not the box's. With h as half a cell, one cell spans -h
// to h and two cells span -h to 3h.
std::vector<engine::Vec2> TriangleOutline(int kind, int cells) {
  const float h = NewParent::kCellSize / 2;
  const float l = -h, b = -h;
  const float r = l + NewParent::kCellSize * cells, t = b + NewParent::kCellSize * cells;
  switch (kind) {
    case 1:
      return {{l, b}, {r, b}, {r, t}};
    case 2:
      return {{r, b}, {r, t}, {l, t}};
    case 3:
      return {{l, b}, {r, t}, {l, t}};
    default:
      return {{l, b}, {r, b}, {l, t}};
  }
}

engine::SceneObject* FinishTriangleTemplate(engine::SceneObject* root, NewBrickParent* brick, int kind, int cells) {
  // The number sits inside the triangle, at its centroid, a little smaller on one cell.
  engine::Vec2 centroid{};
  // The centroid is the mean of the three corners. For kind 1 on one cell it is (h/3, -h/3),
  // toward the right angle.
  for (engine::Vec2 p : TriangleOutline(kind, cells)) centroid = centroid + p * (1.0f / 3);
  if (brick->mRankText) {
    brick->mRankText->transform().SetLocalPosition({centroid.x, centroid.y, 0});
    if (cells == 1) brick->mRankText->SetFontSize(20);
  }
  return root;
}

}  // namespace pieces
