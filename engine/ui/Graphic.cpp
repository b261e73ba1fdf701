/*
 * Looks up a graphic's rectangle and canvas on each call, hit-tests by rectangle, and builds the
 * painter's 2D matrix.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vec2 screen) const {
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen);
}

// Transforms the origin and both unit points; subtracting the origin leaves the axis vectors, and
// z is dropped.
Affine2D UiPainter::WorldAffine(const Transform& t) {
  Vec3 o = t.TransformPoint({0, 0, 0});
  Vec3 ex = t.TransformPoint({1, 0, 0}) - o;
  Vec3 ey = t.TransformPoint({0, 1, 0}) - o;
  return {ex.x, ey.x, ex.y, ey.y, o.x, o.y};
}

}  // namespace engine
