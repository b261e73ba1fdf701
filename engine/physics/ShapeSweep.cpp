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
  if (cc > 0 && b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  float tt = -b - std::sqrt(disc);
  *t = tt < 0 ? 0 : tt;
  return true;
}

b2Vec2 ClosestOnSegment(b2Vec2 a, b2Vec2 b, b2Vec2 p) {
  b2Vec2 e = b - a;
  float len2 = b2Dot(e, e);
  if (len2 <= 0) return a;
  float s = b2Dot(p - a, e) / len2;
  s = s < 0 ? 0 : (s > 1 ? 1 : s);
  return a + s * e;
}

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
  if (denom >= 0) return;
  float t = (r - b2Dot(n, o - a)) / denom;
  if (t < 0) return;
  b2Vec2 x = o + t * d;
  b2Vec2 e = b - a;
  float len2 = b2Dot(e, e);
  if (len2 <= 0) return;
  float s = b2Dot(x - a, e) / len2;
  constexpr float kEdgeTol = 1e-6f;
  if (s < -kEdgeTol || s > 1 + kEdgeTol) return;
  best->Offer(t, n, x - r * n);
}

void SweepVertex(b2Vec2 v, b2Vec2 o, b2Vec2 d, float r, Candidate* best) {
  if (r <= 0) return;
  float t;
  if (!RayDisc(o, d, v, r, &t)) return;
  b2Vec2 n = (o + t * d) - v;
  n.Normalize();
  best->Offer(t, n, v);
}

void SweepSegment(b2Vec2 v1, b2Vec2 v2, b2Vec2 o, b2Vec2 d, float r, Candidate* best) {
  b2Vec2 e = v2 - v1;
  b2Vec2 n(e.y, -e.x);
  if (n.Normalize() > 0) {
    if (b2Dot(n, d) > 0) n = -n;
    SweepFace(v1, v2, n, o, d, r, best);
  }
  SweepVertex(v1, o, d, r, best);
  SweepVertex(v2, o, d, r, best);
}

}  // namespace

b2Vec2 ClosestPoint(const b2Shape& shape, int childIndex, const b2Transform& xf, b2Vec2 p,
                    bool* inside) {
  *inside = false;
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      b2Vec2 center = b2Mul(xf, c.m_p);
      b2Vec2 m = p - center;
      float len = m.Length();
      if (len < c.m_radius) *inside = true;
      if (len <= 0) return center + b2Vec2(c.m_radius, 0);
      return center + (c.m_radius / len) * m;
    }
    case b2Shape::e_polygon: {
      const auto& poly = static_cast<const b2PolygonShape&>(shape);
      int n = poly.m_count;
      float maxSep = -kInf;
      int maxFace = 0;
      for (int i = 0; i < n; ++i) {
        float s = b2Dot(b2Mul(xf.q, poly.m_normals[i]), p - b2Mul(xf, poly.m_vertices[i]));
        if (s > maxSep) { maxSep = s; maxFace = i; }
      }
      if (maxSep <= 0) {
        *inside = maxSep < 0;
        return p - maxSep * b2Mul(xf.q, poly.m_normals[maxFace]);
      }
      b2Vec2 best = p;
      float bestD = kInf;
      for (int i = 0; i < n; ++i) {
        b2Vec2 q = ClosestOnSegment(b2Mul(xf, poly.m_vertices[i]),
                                    b2Mul(xf, poly.m_vertices[(i + 1) % n]), p);
        float dd = b2DistanceSquared(p, q);
        if (dd < bestD) { bestD = dd; best = q; }
      }
      return best;
    }
    case b2Shape::e_edge: {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      return ClosestOnSegment(b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), p);
    }
    case b2Shape::e_chain: {
      b2EdgeShape edge;
      static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, childIndex);
      return ClosestOnSegment(b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), p);
    }
    default:
      return p;
  }
}

bool SweepCircle(const b2Shape& shape, int childIndex, const b2Transform& xf, b2Vec2 origin,
                 b2Vec2 dir, float r, float maxDist, SweepResult* out) {
  bool inside = false;
  b2Vec2 q = ClosestPoint(shape, childIndex, xf, origin, &inside);
  if (inside) {
    out->t = 0;
    out->normal = -dir;
    out->point = origin;
    return true;
  }
  if (r > 0) {
    b2Vec2 m = origin - q;
    float dist = m.Length();
    if (dist < r) {
      b2Vec2 n = dist > 0 ? (1.0f / dist) * m : -dir;
      // Convex shapes: moving away from the closest point never meets the shape again.
      if (b2Dot(n, dir) >= 0) return false;
      out->t = 0;
      out->normal = n;
      out->point = q;
      return true;
    }
  }

  Candidate best;
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      b2Vec2 center = b2Mul(xf, c.m_p);
      float t;
      if (RayDisc(origin, dir, center, c.m_radius + r, &t)) {
        b2Vec2 n = (origin + t * dir) - center;
        n.Normalize();
        best.Offer(t, n, center + c.m_radius * n);
      }
      break;
    }
    case b2Shape::e_polygon: {
      const auto& poly = static_cast<const b2PolygonShape&>(shape);
      int n = poly.m_count;
      for (int i = 0; i < n; ++i) {
        b2Vec2 a = b2Mul(xf, poly.m_vertices[i]);
        b2Vec2 b = b2Mul(xf, poly.m_vertices[(i + 1) % n]);
        SweepFace(a, b, b2Mul(xf.q, poly.m_normals[i]), origin, dir, r, &best);
        SweepVertex(a, origin, dir, r, &best);
      }
      break;
    }
    case b2Shape::e_edge: {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      SweepSegment(b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), origin, dir, r, &best);
      break;
    }
    case b2Shape::e_chain: {
      b2EdgeShape edge;
      static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, childIndex);
      SweepSegment(b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), origin, dir, r, &best);
      break;
    }
    default:
      break;
  }
  if (!(best.t <= maxDist)) return false;
  out->t = best.t;
  out->normal = best.normal;
  out->point = best.point;
  return true;
}

namespace {

// A shape as a convex vertex set with face normals (circles keep centre and radius).
struct Convex {
  bool circle = false;
  int n = 0;
  b2Vec2 v[b2_maxPolygonVertices];
  b2Vec2 normals[b2_maxPolygonVertices];
  float radius = 0;
};

bool ToConvex(const b2Shape& shape, int childIndex, const b2Transform& xf, Convex* c) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& s = static_cast<const b2CircleShape&>(shape);
      c->circle = true;
      c->n = 1;
      c->v[0] = b2Mul(xf, s.m_p);
      c->radius = s.m_radius;
      return true;
    }
    case b2Shape::e_polygon: {
      const auto& s = static_cast<const b2PolygonShape&>(shape);
      c->n = s.m_count;
      for (int i = 0; i < s.m_count; ++i) {
        c->v[i] = b2Mul(xf, s.m_vertices[i]);
        c->normals[i] = b2Mul(xf.q, s.m_normals[i]);
      }
      return true;
    }
    case b2Shape::e_edge:
    case b2Shape::e_chain: {
      b2EdgeShape edge;
      if (shape.GetType() == b2Shape::e_chain)
        static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, childIndex);
      else
        edge = static_cast<const b2EdgeShape&>(shape);
      c->n = 2;
      c->v[0] = b2Mul(xf, edge.m_vertex1);
      c->v[1] = b2Mul(xf, edge.m_vertex2);
      b2Vec2 e = c->v[1] - c->v[0];
      b2Vec2 nrm(e.y, -e.x);
      nrm.Normalize();
      c->normals[0] = nrm;
      c->normals[1] = -nrm;
      return true;
    }
    default:
      return false;
  }
}

// Largest separation of b from the faces of a (negative: b reaches inside every face plane).
float MaxSeparation(const Convex& a, const Convex& b) {
  float best = -kInf;
  for (int i = 0; i < a.n; ++i) {
    float s = kInf;
    for (int j = 0; j < b.n; ++j) s = std::fmin(s, b2Dot(a.normals[i], b.v[j] - a.v[i]));
    best = std::fmax(best, s);
  }
  return best;
}

}  // namespace

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB, float margin) {
  Convex ca, cb;
  if (!ToConvex(a, childA, xfA, &ca) || !ToConvex(b, childB, xfB, &cb)) return false;
  if (ca.circle && cb.circle)
    return b2Distance(ca.v[0], cb.v[0]) < ca.radius + cb.radius - margin;
  if (ca.circle || cb.circle) {
    const Convex& circle = ca.circle ? ca : cb;
    bool inside = false;
    b2Vec2 q = ca.circle ? ClosestPoint(b, childB, xfB, circle.v[0], &inside)
                         : ClosestPoint(a, childA, xfA, circle.v[0], &inside);
    return inside || b2Distance(circle.v[0], q) < circle.radius - margin;
  }
  return std::fmax(MaxSeparation(ca, cb), MaxSeparation(cb, ca)) < -margin;
}

}  // namespace engine::physics_detail
