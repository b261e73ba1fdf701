/*
 * Finds in closed form where a moving circle first meets a shape, and answers closest-point and
 * overlap questions on the same geometry. ToWorldShape places a Box2D child in the world, and the
 * b2Shape overloads convert that way before using the WorldShape versions. A sweep first rules out
 * clear misses, then settles a start that already touches, then offers face and corner hits to a
 * Candidate that keeps the earliest; Finish applies the distance limit. Directions must have unit
 * length, since dot products with them are used as distances. No state is kept between calls.
 */
#include "engine/physics/ShapeSweep.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <limits>

namespace engine::physics_detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Entry distance of the ray o + t d (d unit) into the disc (c, radius); the ray starts outside.
bool RayDisc(b2Vec2 o, b2Vec2 d, b2Vec2 c, float radius, float* t) {
  b2Vec2 m = o - c;
  float b = b2Dot(m, d);
  float cc = b2Dot(m, m) - radius * radius;
  // Outside the disc and heading away from its centre: no hit ahead.
  if (cc > 0 && b > 0) return false;
  // Solves t² + 2bt + cc = 0 for the nearer root. From (-5, 0) along (1, 0) to a disc of radius 2
  // at the origin, b is -5, cc 21 and disc 4, so the entry is at 5 - 2 = 3.
  float disc = b * b - cc;
  if (disc < 0) return false;
  float tt = -b - std::sqrt(disc);
  *t = tt < 0 ? 0 : tt;
  return true;
}

b2Vec2 ClosestOnSegment(b2Vec2 a, b2Vec2 b, b2Vec2 p) {
  b2Vec2 e = b - a;
  float len2 = b2Dot(e, e);
  // A segment of no length is a point; dividing by len2 would fail.
  if (len2 <= 0) return a;
  float s = b2Dot(p - a, e) / len2;
  s = s < 0 ? 0 : (s > 1 ? 1 : s);
  return a + s * e;
}

// Earliest hit so far. An infinite t means none yet, and on a tie the first one offered stays.
struct Candidate {
  float t = kInf;
  b2Vec2 normal;
  b2Vec2 point;
  void Offer(float tt, b2Vec2 n, b2Vec2 p) {
    if (tt < t) { t = tt; normal = n; point = p; }
  }
};

// The swept circle meets the face (a, b) with outward unit normal n: the face moved out by r.
void SweepFace(b2Vec2 a, b2Vec2 b, b2Vec2 n, b2Vec2 o, b2Vec2 d, float r, Candidate* best) {
  float denom = b2Dot(n, d);
  // Moving along the face or away from its front never enters it.
  if (denom >= 0) return;
  // With the face on y = 0, normal (0, 1), and a circle of radius 1 falling from y = 5, this gives
  // (1 - 5) / -1 = 4.
  float t = (r - b2Dot(n, o - a)) / denom;
  if (t < 0 || t >= best->t) return;
  b2Vec2 x = o + t * d;
  b2Vec2 e = b - a;
  float len2 = b2Dot(e, e);
  if (len2 <= 0) return;
  float s = b2Dot(x - a, e) / len2;
  // A fraction of the face's length, not a distance. It keeps rounding from losing a hit right at
  // the joint of two faces.
  constexpr float kEdgeTol = 1e-6f;
  if (s < -kEdgeTol || s > 1 + kEdgeTol) return;
  best->Offer(t, n, x - r * n);
}

void SweepVertex(b2Vec2 v, b2Vec2 o, b2Vec2 d, float r, Candidate* best) {
  // A point has no rounded corner to meet, and its distance to the vertex at the touch would be
  // zero, leaving no normal.
  if (r <= 0) return;
  float t;
  if (!RayDisc(o, d, v, r, &t) || t >= best->t) return;
  b2Vec2 n = (o + t * d) - v;
  n.Normalize();
  best->Offer(t, n, v);
}

// Turns the edge clockwise, which points outward on a counter-clockwise outline: (2, 0) gives (0,
// -1). A segment too short to normalize gets an exact zero, which SweepCircle and FaceNormalAt
// test for.
b2Vec2 SegmentNormal(b2Vec2 v1, b2Vec2 v2) {
  b2Vec2 e = v2 - v1;
  b2Vec2 n(e.y, -e.x);
  if (n.Normalize() == 0) n.SetZero();
  return n;
}

}  // namespace

bool ToWorldShape(const b2Shape& shape, int childIndex, const b2Transform& xf, WorldShape* out) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      out->kind = WorldShape::Kind::Circle;
      out->count = 1;
      out->v[0] = b2Mul(xf, c.m_p);
      out->radius = c.m_radius;
      return true;
    }
    case b2Shape::e_polygon: {
      const auto& poly = static_cast<const b2PolygonShape&>(shape);
      out->kind = WorldShape::Kind::Polygon;
      out->count = poly.m_count;
      out->radius = 0;
      for (int i = 0; i < poly.m_count; ++i) {
        out->v[i] = b2Mul(xf, poly.m_vertices[i]);
        // Normals are only rotated; adding the position would spoil them.
        out->n[i] = b2Mul(xf.q, poly.m_normals[i]);
      }
      return true;
    }
    case b2Shape::e_edge:
    case b2Shape::e_chain: {
      // childIndex matters only for chains, where it picks one link; both kinds then share the
      // segment code.
      b2EdgeShape edge;
      if (shape.GetType() == b2Shape::e_chain)
        static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, childIndex);
      else
        edge = static_cast<const b2EdgeShape&>(shape);
      out->kind = WorldShape::Kind::Segment;
      out->count = 2;
      out->radius = 0;
      out->v[0] = b2Mul(xf, edge.m_vertex1);
      out->v[1] = b2Mul(xf, edge.m_vertex2);
      out->n[0] = SegmentNormal(out->v[0], out->v[1]);
      out->n[1] = -out->n[0];
      return true;
    }
    default:
      // Nothing has been written to out here, so the result must be checked before out is used.
      return false;
  }
}

void ComputeBounds(const WorldShape& s, b2Vec2* lower, b2Vec2* upper) {
  if (s.kind == WorldShape::Kind::Circle) {
    *lower = s.v[0] - b2Vec2(s.radius, s.radius);
    *upper = s.v[0] + b2Vec2(s.radius, s.radius);
    return;
  }
  b2Vec2 lo = s.v[0], hi = s.v[0];
  for (int i = 1; i < s.count; ++i) {
    lo = b2Min(lo, s.v[i]);
    hi = b2Max(hi, s.v[i]);
  }
  *lower = lo;
  *upper = hi;
}

b2Vec2 ClosestPoint(const WorldShape& s, b2Vec2 p, bool* inside) {
  *inside = false;
  switch (s.kind) {
    case WorldShape::Kind::Circle: {
      b2Vec2 m = p - s.v[0];
      float len = m.Length();
      if (len < s.radius) *inside = true;
      // At the exact centre every direction is equally near, so +x is taken to avoid dividing by
      // zero.
      if (len <= 0) return s.v[0] + b2Vec2(s.radius, 0);
      return s.v[0] + (s.radius / len) * m;
    }
    case WorldShape::Kind::Polygon: {
      int n = s.count;
      float maxSep = -kInf;
      int maxFace = 0;
      for (int i = 0; i < n; ++i) {
        float sep = b2Dot(s.n[i], p - s.v[i]);
        if (sep > maxSep) { maxSep = sep; maxFace = i; }
      }
      // Within every face line the nearest face is the one with the largest, least negative
      // separation. In a square from -1 to 1, the point (0.5, 0) has -0.5 to the right face and
      // projects to (1, 0). A point exactly on the outline is not inside.
      if (maxSep <= 0) {
        *inside = maxSep < 0;
        return p - maxSep * s.n[maxFace];
      }
      // Outside, the nearest point may be a corner that the projection onto a face line would
      // overshoot, so each edge is tried.
      b2Vec2 best = p;
      float bestD = kInf;
      for (int i = 0; i < n; ++i) {
        b2Vec2 q = ClosestOnSegment(s.v[i], s.v[i + 1 < n ? i + 1 : 0], p);
        float dd = b2DistanceSquared(p, q);
        if (dd < bestD) { bestD = dd; best = q; }
      }
      return best;
    }
    case WorldShape::Kind::Segment:
      // A segment encloses no area, so inside stays false.
      return ClosestOnSegment(s.v[0], s.v[1], p);
  }
  return p;
}

b2Vec2 ClosestPoint(const b2Shape& shape, int childIndex, const b2Transform& xf, b2Vec2 p,
                    bool* inside) {
  WorldShape s;
  if (!ToWorldShape(shape, childIndex, xf, &s)) {
    *inside = false;
    return p;
  }
  return ClosestPoint(s, p, inside);
}

b2Vec2 FaceNormalAt(const WorldShape& s, b2Vec2 p, b2Vec2 fallback) {
  switch (s.kind) {
    case WorldShape::Kind::Polygon: {
      float maxSep = -kInf;
      int maxFace = 0;
      for (int i = 0; i < s.count; ++i) {
        float sep = b2Dot(s.n[i], p - s.v[i]);
        if (sep > maxSep) { maxSep = sep; maxFace = i; }
      }
      return s.n[maxFace];
    }
    case WorldShape::Kind::Segment:
      if (s.n[0].x == 0 && s.n[0].y == 0) return fallback;
      // Both sides are valid, so the one facing the same way as fallback is chosen.
      return b2Dot(s.n[0], fallback) >= 0 ? s.n[0] : s.n[1];
    case WorldShape::Kind::Circle: break;
  }
  return fallback;
}

bool CircleOverlaps(const WorldShape& s, b2Vec2 center, float r, float margin) {
  bool inside = false;
  b2Vec2 q = ClosestPoint(s, center, &inside);
  // The inside test is needed because a small circle deep in a large shape is further than r from
  // the outline.
  return inside || b2Distance(center, q) < r - margin;
}

namespace {

bool StartTouch(b2Vec2 origin, b2Vec2 dir, float r, b2Vec2 q, SweepResult* out) {
  b2Vec2 m = origin - q;
  float dist = m.Length();
  if (!(dist < r)) return false;
  // The normal runs from the touched point to the centre. When they coincide there is no such
  // direction, so it points back along the motion.
  out->normal = dist > 0 ? (1.0f / dist) * m : -dir;
  out->t = 0;
  out->point = q;
  return true;
}

bool Finish(const Candidate& best, float maxDist, SweepResult* out) {
  // Without a hit best.t is infinite and fails against any finite maxDist.
  if (!(best.t <= maxDist)) return false;
  out->t = best.t;
  out->normal = best.normal;
  out->point = best.point;
  return true;
}

// Polygons get the most sweeps (every brick), so the face distances are worked out once and
// serve the early miss, the start overlap and the face hits alike.
bool SweepPolygon(const WorldShape& s, b2Vec2 o, b2Vec2 d, float r, float maxDist, SweepResult* out) {
  const int n = s.count;
  float sep[b2_maxPolygonVertices], dn[b2_maxPolygonVertices];
  float maxSep = -kInf;
  int maxFace = 0;
  for (int i = 0; i < n; ++i) {
    sep[i] = b2Dot(s.n[i], o - s.v[i]);
    dn[i] = b2Dot(s.n[i], d);
    // The whole path stays beyond r outside this face's line: a miss.
    if (sep[i] > r && sep[i] + maxDist * dn[i] > r) return false;
    if (sep[i] > maxSep) {
      maxSep = sep[i];
      maxFace = i;
    }
  }
  // The centre is strictly inside, so no face is being entered; the hit is at once and the normal
  // faces back along the path.
  if (maxSep < 0) {
    out->t = 0;
    out->normal = -d;
    out->point = o;
    return true;
  }
  // Only a centre within r of every face line can start touching.
  if (r > 0 && maxSep < r) {
    b2Vec2 q = o - maxSep * s.n[maxFace];
    // Beyond a face line the projection in q may lie past the face's end, so the nearest edge
    // point replaces it.
    if (maxSep > 0) {
      float bestD = kInf;
      for (int i = 0; i < n; ++i) {
        b2Vec2 c = ClosestOnSegment(s.v[i], s.v[i + 1 < n ? i + 1 : 0], o);
        float dd = b2DistanceSquared(o, c);
        if (dd < bestD) { bestD = dd; q = c; }
      }
    }
    // out is filled even when the return below reports a miss, so its contents count only on true.
    if (StartTouch(o, d, r, q, out)) {
      // A centre right on a face: that face's normal, not the way back.
      if (maxSep == 0) out->normal = s.n[maxFace];
      // Convex shapes: moving away from the closest point never meets the shape again.
      return b2Dot(out->normal, d) < 0;
    }
  }
  // The rounded outline is convex and the path starts outside it: a face met within its ends
  // is where the path enters, and corners only matter when no face is met.
  Candidate best;
  for (int i = 0; i < n; ++i) {
    if (!(dn[i] < 0)) continue;
    // The same formula as SweepFace, from the stored distances: separation 4, approach -1 and r 1
    // give t = 3.
    float t = (r - sep[i]) / dn[i];
    if (t < 0 || t >= best.t) continue;
    const b2Vec2 a = s.v[i], e = s.v[i + 1 < n ? i + 1 : 0] - a;
    b2Vec2 x = o + t * d;
    float len2 = b2Dot(e, e);
    // A face of no length gets -1, which fails the range test below.
    float f = len2 > 0 ? b2Dot(x - a, e) / len2 : -1;
    constexpr float kEdgeTol = 1e-6f;
    if (f >= -kEdgeTol && f <= 1 + kEdgeTol) best.Offer(t, s.n[i], x - r * s.n[i]);
  }
  if (best.t < kInf || r <= 0) return Finish(best, maxDist, out);
  // Face i runs from corner i to the next, so corner i belongs to faces i and i - 1, wrapping
  // round at zero.
  for (int i = 0; i < n; ++i) {
    // A corner is met first only while one of its faces is turned towards the mover.
    if (dn[i] < 0 || dn[i > 0 ? i - 1 : n - 1] < 0) SweepVertex(s.v[i], o, d, r, &best);
  }
  return Finish(best, maxDist, out);
}

}  // namespace

bool SweepCircle(const WorldShape& s, b2Vec2 origin, b2Vec2 dir, float r, float maxDist, SweepResult* out) {
  if (s.kind == WorldShape::Kind::Polygon) return SweepPolygon(s, origin, dir, r, maxDist, out);
  if (s.kind == WorldShape::Kind::Segment) {
    float s0 = b2Dot(s.n[0], origin - s.v[0]);
    float s1 = s0 + maxDist * b2Dot(s.n[0], dir);
    // Distance to the line changes steadily along the path, so both ends beyond r on the same side
    // mean a miss. With r 1, going from 3 to 2 is rejected, while 3 to -3 crosses and goes on.
    if ((s0 > r && s1 > r) || (s0 < -r && s1 < -r)) return false;
  }
  bool inside = false;
  b2Vec2 q = ClosestPoint(s, origin, &inside);
  if (inside) {
    out->t = 0;
    out->normal = -dir;
    out->point = origin;
    return true;
  }
  // A circle that already touches hits only when it heads inward; one that is leaving is done
  // here, since the shape is convex.
  if (r > 0 && StartTouch(origin, dir, r, q, out)) return b2Dot(out->normal, dir) < 0;

  Candidate best;
  if (s.kind == WorldShape::Kind::Circle) {
    float t;
    // Growing the target by r turns the moving circle into a ray. Radii 1 and 0.5 with centres 5
    // apart, heading straight in, meet at 5 - 1.5 = 3.5.
    if (RayDisc(origin, dir, s.v[0], s.radius + r, &t)) {
      b2Vec2 n = (origin + t * dir) - s.v[0];
      n.Normalize();
      best.Offer(t, n, s.v[0] + s.radius * n);
    }
  } else {
    // Two-sided: the face turned towards the mover; the ends only when it is missed.
    if (s.n[0].x != 0 || s.n[0].y != 0)
      SweepFace(s.v[0], s.v[1], b2Dot(s.n[0], dir) > 0 ? s.n[1] : s.n[0], origin, dir, r, &best);
    if (!(best.t < kInf)) {
      SweepVertex(s.v[0], origin, dir, r, &best);
      SweepVertex(s.v[1], origin, dir, r, &best);
    }
  }
  return Finish(best, maxDist, out);
}

bool SweepCircle(const b2Shape& shape, int childIndex, const b2Transform& xf, b2Vec2 origin,
                 b2Vec2 dir, float r, float maxDist, SweepResult* out) {
  WorldShape s;
  if (!ToWorldShape(shape, childIndex, xf, &s)) return false;
  return SweepCircle(s, origin, dir, r, maxDist, out);
}

namespace {

// Largest separation of b from the faces of a (negative: b reaches inside every face plane).
float MaxSeparation(const WorldShape& a, const WorldShape& b) {
  // For each face of a, the corner of b reaching furthest in counts; the face that keeps b out
  // best then decides.
  float best = -kInf;
  for (int i = 0; i < a.count; ++i) {
    float s = kInf;
    for (int j = 0; j < b.count; ++j) s = std::fmin(s, b2Dot(a.n[i], b.v[j] - a.v[i]));
    best = std::fmax(best, s);
  }
  return best;
}

}  // namespace

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB, float margin) {
  WorldShape sa, sb;
  if (!ToWorldShape(a, childA, xfA, &sa) || !ToWorldShape(b, childB, xfB, &sb)) return false;
  const bool circleA = sa.kind == WorldShape::Kind::Circle;
  const bool circleB = sb.kind == WorldShape::Kind::Circle;
  if (circleA && circleB) return b2Distance(sa.v[0], sb.v[0]) < sa.radius + sb.radius - margin;
  if (circleA) return CircleOverlaps(sb, sa.v[0], sa.radius, margin);
  if (circleB) return CircleOverlaps(sa, sb.v[0], sb.radius, margin);
  // Two convex outlines are apart if some face normal of either separates them, so both orders are
  // needed. Upright unit squares with centres 0.9 apart on x give -0.1 and overlap for a margin of
  // 0.01; squares sharing an edge give 0 and do not.
  return std::fmax(MaxSeparation(sa, sb), MaxSeparation(sb, sa)) < -margin;
}

}  // namespace engine::physics_detail
