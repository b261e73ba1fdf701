#pragma once
// Exact sweeps of a circle (or a point, radius 0) against one Box2D shape child.
// Casts use these instead of b2ShapeCast: GJK stops within a tolerance and counts the
// polygon skin, while the aim line needs the point where the ball really touches.
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

#include <cstdint>

class b2Shape;

namespace engine::physics_detail {

struct SweepResult {
  float t = 0;         // distance travelled along the unit direction
  b2Vec2 normal;       // outward surface normal at the touch
  b2Vec2 point;        // touch point on the shape's surface
};

// One shape child placed in the world, ready for many sweeps (the swept balls keep these for
// every static and kinematic shape instead of transforming the shape on each query).
struct WorldShape {
  enum class Kind : uint8_t { Circle, Polygon, Segment };
  Kind kind = Kind::Polygon;
  int count = 0;                        // polygon corners; 2 for a segment; 1 for a circle
  b2Vec2 v[b2_maxPolygonVertices];      // corners (counter-clockwise), segment ends, circle centre
  b2Vec2 n[b2_maxPolygonVertices];      // outward face normals; a segment has n[0] and n[1] = -n[0]
  float radius = 0;                     // circles only
};

// False for shape kinds we do not sweep against.
bool ToWorldShape(const b2Shape& shape, int childIndex, const b2Transform& xf, WorldShape* out);
void ComputeBounds(const WorldShape& s, b2Vec2* lower, b2Vec2* upper);

// Sweeps a circle of radius r from origin along the unit direction dir up to maxDist.
// A circle that starts overlapping the shape hits at t = 0 only when it moves into the
// shape: a circle leaving a surface it touches (a bounce just computed) does not see it.
bool SweepCircle(const WorldShape& s, b2Vec2 origin, b2Vec2 dir, float r, float maxDist, SweepResult* out);
bool SweepCircle(const b2Shape& shape, int childIndex, const b2Transform& xf, b2Vec2 origin,
                 b2Vec2 dir, float r, float maxDist, SweepResult* out);

// Closest point of the shape's surface to p (the core geometry, without the polygon skin);
// inside is set when p lies inside a solid shape.
b2Vec2 ClosestPoint(const WorldShape& s, b2Vec2 p, bool* inside);
b2Vec2 ClosestPoint(const b2Shape& shape, int childIndex, const b2Transform& xf, b2Vec2 p,
                    bool* inside);

// The outward normal of the face a point on or inside the shape lies nearest to (a polygon's);
// for a segment the side fallback points to, for a circle fallback itself.
b2Vec2 FaceNormalAt(const WorldShape& s, b2Vec2 p, b2Vec2 fallback);

// Whether a circle overlaps the shape by more than margin (core geometry, as above).
bool CircleOverlaps(const WorldShape& s, b2Vec2 center, float r, float margin);

// Whether two shapes overlap by more than margin (cores only: the polygon skin does not count,
// so pieces that merely touch, side by side, do not overlap).
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB, float margin);

// Boxes around what the casts and the swept balls look for.
inline b2AABB BoxAround(b2Vec2 p, float r) {
  b2AABB out;
  out.lowerBound = p - b2Vec2(r, r);
  out.upperBound = p + b2Vec2(r, r);
  return out;
}
// Everything a circle of radius r touches on its way from a to b.
inline b2AABB SegmentBox(b2Vec2 a, b2Vec2 b, float r) {
  b2AABB out;
  out.lowerBound = b2Min(a, b) - b2Vec2(r, r);
  out.upperBound = b2Max(a, b) + b2Vec2(r, r);
  return out;
}
inline b2AABB Grow(const b2AABB& box, float by) {
  b2AABB out;
  out.lowerBound = box.lowerBound - b2Vec2(by, by);
  out.upperBound = box.upperBound + b2Vec2(by, by);
  return out;
}
inline b2AABB Union(const b2AABB& a, const b2AABB& b) {
  b2AABB out;
  out.lowerBound = b2Min(a.lowerBound, b.lowerBound);
  out.upperBound = b2Max(a.upperBound, b.upperBound);
  return out;
}
inline bool Contains(const b2AABB& outer, const b2AABB& inner) {
  return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
         outer.upperBound.x >= inner.upperBound.x && outer.upperBound.y >= inner.upperBound.y;
}

}  // namespace engine::physics_detail
