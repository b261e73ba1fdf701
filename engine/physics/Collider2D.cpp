/*
 * Turns circle, box, polygon and edge components into Box2D fixtures. Enabling a collider attaches
 * it to the physics world; changes of shape, offset or trigger flag ask the world for a rebuild,
 * while a material change just refreshes it. Building maps local points into the body's frame,
 * refuses shapes too small for Box2D, and records the fixtures made from the rest. The point test
 * and the bounds read that same list of fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

uint64_t g_nextColliderId = 0;

// Box2D merges points closer than half a slop and needs a real area; anything smaller would
// silently turn into its fallback box.
constexpr float kMinEdge = 0.5f * b2_linearSlop;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for a counter-clockwise outline; the unit square at the origin sums to 2
// and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Refuses what Box2D would merge or replace: short edges, the closing one included, and tiny
// areas. Either winding passes, since the area is compared without its sign and Set builds the
// hull itself, so a mirroring scale is no obstacle.
bool MakePolygon(const Vec2* pts, int n, b2PolygonShape* shape) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  float area = 0;
  for (int i = 0; i < n; ++i) {
    v[i] = {pts[i].x, pts[i].y};
    Vec2 d = pts[(i + 1) % n] - pts[i];
    if (d.Length() < kMinEdge) return false;
    area += Cross(pts[i], pts[(i + 1) % n]);
  }
  if (std::fabs(area * 0.5f) < b2_linearSlop * b2_linearSlop) return false;
  shape->Set(v, n);
  return true;
}

bool IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    // Points along a straight edge turn by about zero and do not count. An outline with no real
    // turn at all passes as convex and is refused later by the area test.
    if (std::fabs(c) < 1e-12f) continue;
    if (sign == 0) sign = c;
    else if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

// Expects a counter-clockwise triangle. Points on its edges count as inside, so an ear that
// touches another corner is not cut.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple outline into triangles (counter-clockwise).
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::array<Vec2, 3>> out;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  size_t guard = 0;
  while (idx.size() > 3 && guard < 4 * p.size() * p.size()) {
    ++guard;
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      Vec2 a = p[idx[(i + idx.size() - 1) % idx.size()]];
      Vec2 b = p[idx[i]];
      Vec2 c = p[idx[(i + 1) % idx.size()]];
      // In a counter-clockwise outline a corner that turns right or runs straight cannot be an
      // ear.
      if (Cross(b - a, c - b) <= 0) continue;
      bool ear = true;
      for (int k : idx) {
        Vec2 q = p[k];
        if (q == a || q == b || q == c) continue;
        if (PointInTriangle(q, a, b, c)) {
          ear = false;
          break;
        }
      }
      if (!ear) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // With no ear left, as can happen in a self-crossing outline, the triangles cut so far are
    // kept. A simple outline of 5 points has 2 ears clipped, and its last 3 points form the third
    // triangle.
    if (!clipped) break;
  }
  if (idx.size() == 3) out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
  return out;
}

void WarnShape(const Collider2D& c, const char* what) {
  Log::Warning(std::string("Physics2D: ") + what + " on " + c.ToString() + " skipped");
}

}  // namespace

Collider2D::Collider2D() : id_(++g_nextColliderId) {}

Collider2D::~Collider2D() {
  // The derived part is already gone, so BuildShapes of the concrete collider can no longer be
  // reached from here. A collider that holds nothing in the world leaves the world alone.
  if (!fixtures_.empty() || staticBody_ || worldIndex_ >= 0) {
    inWorld_ = false;
    physics_detail::World::Get().DetachCollider(this);
  }
}

void Collider2D::OnEnable() {
  inWorld_ = true;
  physics_detail::World::Get().AttachCollider(this);
}

void Collider2D::OnDisable() {
  inWorld_ = false;
  physics_detail::World::Get().DetachCollider(this);
}

void Collider2D::OnDestroy() {
  // From here on ShapeChanged does nothing, so a setter called during destruction cannot bring
  // fixtures back.
  destroying_ = true;
  inWorld_ = false;
  if (!fixtures_.empty() || staticBody_ || worldIndex_ >= 0) physics_detail::World::Get().DetachCollider(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  // With no fixtures the value is just stored; AddFixture picks it up when they are made.
  if (IsInWorld()) physics_detail::World::Get().RefreshMaterial(this);
}

void Collider2D::ClearSharedMaterial() {
  material_.reset();
  if (IsInWorld()) physics_detail::World::Get().RefreshMaterial(this);
}

void Collider2D::ShapeChanged() {
  // Also when the old shape was degenerate and made no fixture at all.
  if (inWorld_ && !destroying_) physics_detail::World::Get().RebuildCollider(this);
}

void Collider2D::AddFixture(const ShapeContext& ctx, const b2Shape& shape) {
  PhysicsMaterial2D m = material_.value_or(PhysicsMaterial2D{});
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = isTrigger_;
  def.friction = m.friction;
  def.restitution = m.bounciness;
  def.restitutionThreshold = physics_detail::kRestitutionThreshold;
  // Mass comes from the body's own setting; density only spreads it over the shapes.
  def.density = 1.0f;
  // Leads from a fixture back to its collider, so the collider must stay at its address while the
  // fixture exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // CreateFixture copies the shape, which is why the builders can pass one from the stack.
  fixtures_.push_back(ctx.body->CreateFixture(&def));
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({point.x, point.y})) return true;
  return false;
}

Rect Collider2D::bounds() const {
  if (fixtures_.empty()) return {};
  // From the shapes: a body off Box2D's tree (a swept ball) has no proxy boxes.
  b2AABB box;
  for (size_t i = 0; i < fixtures_.size(); ++i) {
    b2AABB one;
    // The circle, polygon and edge shapes built here have a single child, hence index 0.
    fixtures_[i]->GetShape()->ComputeAABB(&one, fixtures_[i]->GetBody()->GetTransform(), 0);
    if (i == 0)
      box = one;
    else
      box.Combine(one);
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return physics_detail::World::Get().IsTouching(this, other);
}

// ---------------------------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeContext& ctx) {
  float r = radius_ * ctx.radiusScale;
  // Written this way so that NaN is refused too.
  if (!(r > 0)) {
    WarnShape(*this, "circle without radius");
    return;
  }
  b2CircleShape shape;
  Vec2 c = ctx.Map(offset());
  shape.m_p = {c.x, c.y};
  shape.m_radius = r;
  AddFixture(ctx, shape);
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeContext& ctx) {
  Vec2 h = size_ * 0.5f;
  Vec2 o = offset();
  // Corners are mapped one by one, so rotation and uneven scale reach the shape. A size of 2 by 1
  // runs from (-1, -0.5) to (1, 0.5) around the offset before mapping.
  Vec2 pts[4] = {ctx.Map(o + Vec2{-h.x, -h.y}), ctx.Map(o + Vec2{h.x, -h.y}), ctx.Map(o + Vec2{h.x, h.y}),
                 ctx.Map(o + Vec2{-h.x, h.y})};
  b2PolygonShape shape;
  if (!MakePolygon(pts, 4, &shape)) {
    WarnShape(*this, "box without area");
    return;
  }
  AddFixture(ctx, shape);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const ShapeContext& ctx) {
  if (points_.size() < 3) {
    WarnShape(*this, "polygon with fewer than 3 points");
    return;
  }
  Vec2 o = offset();
  auto addPolygon = [&](const Vec2* local, int n) {
    Vec2 mapped[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) mapped[i] = ctx.Map(o + local[i]);
    b2PolygonShape shape;
    if (!MakePolygon(mapped, n, &shape)) return false;
    AddFixture(ctx, shape);
    return true;
  };
  // Testing the local points is enough, because an affine map keeps a convex outline convex.
  if (points_.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(points_)) {
    if (!addPolygon(points_.data(), static_cast<int>(points_.size()))) WarnShape(*this, "polygon without area");
    return;
  }
  int made = 0;
  // Sliver triangles are dropped quietly; the warning comes when not one triangle could be made.
  for (const auto& tri : Triangulate(points_)) made += addPolygon(tri.data(), 3) ? 1 : 0;
  if (made == 0) WarnShape(*this, "polygon without area");
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const ShapeContext& ctx) {
  Vec2 o = offset();
  int made = 0;
  // Adding 1 to i, rather than taking 1 from the size, keeps an empty list from wrapping the
  // unsigned count.
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    Vec2 a = ctx.Map(o + points_[i]);
    Vec2 b = ctx.Map(o + points_[i + 1]);
    if ((b - a).Length() < kMinEdge) continue;
    b2EdgeShape shape;
    shape.SetTwoSided({a.x, a.y}, {b.x, b.y});
    AddFixture(ctx, shape);
    ++made;
  }
  if (made == 0) WarnShape(*this, "edge without length");
}

}  // namespace engine
