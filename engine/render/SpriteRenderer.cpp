/*
 * Turns a sprite with its colour, flips and draw mode into one quad for the draw list, and
 * computes a world-space box from the same size and pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
  if (drawMode_ == SpriteDrawMode::Sliced) return size_;
  return sprite_ ? sprite_->size() : Vec2{};
}

Rect SpriteRenderer::bounds() const {
  Affine2D m = WorldMatrix(transform());
  if (!sprite_) return {m.tx, m.ty, 0, 0};
  Vec2 s = size(), pv = sprite_->pivot();
  // The sprite's lower-left corner relative to its pivot: size 2x1 with pivot (0.5, 0.5) gives
  // (-1, -0.5). All four corners are transformed because a rotation can make a different one the
  // extreme on each side.
  float x0 = -pv.x * s.x, y0 = -pv.y * s.y;
  Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x0 + s.x, y0}), m.Apply({x0, y0 + s.y}), m.Apply({x0 + s.x, y0 + s.y})};
  float l = c[0].x, r = c[0].x, b = c[0].y, t = c[0].y;
  for (const Vec2& p : c) {
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    b = std::min(b, p.y);
    t = std::max(t, p.y);
  }
  return {l, b, r - l, t - b};
}

void SpriteRenderer::Submit(DrawList& list) {
  if (!sprite_ || color_.a <= 0) return;
  QuadDraw q;
  q.sprite = sprite_.get();
  q.size = size();
  q.pivot = sprite_->pivot();
  q.transform = WorldMatrix(transform());
  q.color = color_;
  q.flipX = flipX_;
  q.flipY = flipY_;
  if (drawMode_ == SpriteDrawMode::Sliced) {
    q.sliced = true;
    q.borderScale = 1.0f / sprite_->pixelsPerUnit();
  }
  list.Quad(WorldState(), q);
}

}  // namespace engine
