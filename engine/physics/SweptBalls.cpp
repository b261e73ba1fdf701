#include "engine/physics/SweptBalls.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_detail {
namespace {

// A swept ball still touches a collider this close to it (Box2D keeps contacts about as long).
constexpr float kTouchSlop = b2_linearSlop;
// Overlaps smaller than this are rounding, not something that moved onto the ball.
constexpr float kPushSlop = 1e-4f;
// Bounces one swept ball may take in one step; the rest of the step is dropped after that.
constexpr int kMaxSweeps = 8;
// How far from its path a swept ball looks for shapes: touching and trigger tests reach this.
constexpr float kNearMargin = std::max(kTouchSlop, b2_polygonRadius);
// Shapes this close to a ball where it hits something are reached at the same moment: Box2D
// stops a ball a slop inside the skin of what it hits and counts whatever lies within the
// skin of it, so it reports both bricks of a seam.
constexpr float kSeamReach = b2_polygonRadius + b2_linearSlop;
// Shapes touched this exactly together make one surface to reflect off (an inner corner).
constexpr float kSameMoment = 1e-5f;
// Room a listed shape has to move in before it is listed again.
constexpr float kGridRoom = 0.1f;

// Box2D keeps polygons and edges this far out when it tests overlaps.
float SkinOf(const WorldShape& s) { return s.kind == WorldShape::Kind::Circle ? 0.0f : b2_polygonRadius; }

float DistanceTo(const WorldShape& s, b2Vec2 p, b2Vec2* closest) {
  bool inside = false;
  *closest = ClosestPoint(s, p, &inside);
  return inside ? 0.0f : b2Distance(p, *closest);
}

}  // namespace

void SweptBalls::Clear() {
  bodies_.clear();
  freeBodies_.clear();
  bodyIndex_.clear();
  changed_.clear();
  shapes_.clear();
  freeShapes_.clear();
  liveShapes_ = 0;
  grid_.Clear();
  regrid_ = false;
  allChanged_ = true;
}

void SweptBalls::BodyChanged(const b2Body* body) {
  if (allChanged_) return;
  if (!body) {
    allChanged_ = true;
    return;
  }
  auto it = bodyIndex_.find(body);
  if (it != bodyIndex_.end()) RemoveBody(it->second);
  if (std::find(changed_.begin(), changed_.end(), body) == changed_.end()) changed_.push_back(body);
}

void SweptBalls::BodyGone(const b2Body* body) {
  if (allChanged_) return;
  auto it = bodyIndex_.find(body);
  if (it != bodyIndex_.end()) RemoveBody(it->second);
  auto c = std::find(changed_.begin(), changed_.end(), body);
  if (c != changed_.end()) {
    *c = changed_.back();
    changed_.pop_back();
  }
}

void SweptBalls::RemoveBody(int index) {
  Body& b = bodies_[index];
  for (int k : b.shapes) {
    Shape& s = shapes_[k];
    Unlist(k);
    if (s.collider) s.collider->sweepCopy_ = 0;
    s = Shape{};
    freeShapes_.push_back(k);
    --liveShapes_;
  }
  bodyIndex_.erase(b.body);
  b = Body{};
  freeBodies_.push_back(index);
}

void SweptBalls::AddBody(const b2Body* body, float dt) {
  if (bodyIndex_.count(body) || !body->IsEnabled() || body->GetType() == b2_dynamicBody) return;
  // A rigidbody's body lists its colliders; a static body made for one collider has only its.
  auto* rb = reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
  Collider2D* single = nullptr;
  Collider2D* const* colliders;
  size_t n;
  if (rb) {
    colliders = rb->colliders_.data();
    n = rb->colliders_.size();
  } else {
    const b2Fixture* f = body->GetFixtureList();
    single = f ? World::ColliderOf(const_cast<b2Fixture*>(f)) : nullptr;
    colliders = &single;
    n = single ? 1 : 0;
  }
  int index;
  if (!freeBodies_.empty()) {
    index = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    index = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  Body& b = bodies_[index];
  b.body = body;
  for (size_t i = 0; i < n; ++i) {
    Collider2D* c = colliders[i];
    const int count = static_cast<int>(c->fixtures_.size());
    if (count == 0) continue;
    // A collider's shapes sit side by side: one free slot serves a single shape.
    int first;
    if (count == 1 && !freeShapes_.empty()) {
      first = freeShapes_.back();
      freeShapes_.pop_back();
    } else {
      first = static_cast<int>(shapes_.size());
      shapes_.resize(shapes_.size() + count);
    }
    c->sweepCopy_ = 1;
    c->sweepFirst_ = first;
    c->sweepCount_ = count;
    const float bounciness = c->material_ ? c->material_->bounciness : 0.0f;
    for (int j = 0; j < count; ++j) {
      Shape& s = shapes_[first + j];
      s = Shape{};
      s.fixture = c->fixtures_[j];
      s.collider = c;
      s.layerBit = 1u << (c->cachedLayer_ & 31);
      s.body = index;
      s.sensor = c->fixtures_[j]->IsSensor();
      s.bounciness = bounciness;
      b.shapes.push_back(first + j);
      ++liveShapes_;
    }
  }
  if (b.shapes.empty()) {
    b = Body{};
    freeBodies_.push_back(index);
    return;
  }
  bodyIndex_[body] = index;
  Place(index, dt);
  for (int k : b.shapes) List(k);
}

void SweptBalls::Place(int index, float dt) {
  Body& sb = bodies_[index];
  const b2Body* body = sb.body;
  sb.xf = body->GetTransform();
  if (body->GetType() == b2_kinematicBody) {
    sb.v = body->GetLinearVelocity();
    sb.w = body->GetAngularVelocity();
    sb.center = body->GetWorldCenter();
  } else {
    sb.v.SetZero();
    sb.w = 0;
    sb.center = sb.xf.p;
  }
  float reach2 = 0;
  for (int k : sb.shapes) {
    Shape& s = shapes_[k];
    if (!ToWorldShape(*s.fixture->GetShape(), 0, sb.xf, &s.geom)) {
      // Not a kind of shape we sweep against: no layer sees it.
      s.geom.kind = WorldShape::Kind::Circle;
      s.geom.count = 1;
      s.geom.v[0] = sb.xf.p;
      s.geom.radius = 0;
      s.layerBit = 0;
    }
    ComputeBounds(s.geom, &s.box.lowerBound, &s.box.upperBound);
    if (s.geom.kind == WorldShape::Kind::Circle) {
      float d = b2Distance(s.geom.v[0], sb.center) + s.geom.radius;
      reach2 = std::max(reach2, d * d);
    } else {
      for (int i = 0; i < s.geom.count; ++i) reach2 = std::max(reach2, b2DistanceSquared(s.geom.v[i], sb.center));
    }
  }
  sb.reach = std::sqrt(reach2);
  if (!sb.moving()) return;
  // Where the shapes were at the start of the step, and the arc a turn sweeps on the way.
  const b2Vec2 back = -dt * sb.v;
  const float arc = std::fabs(sb.w) * dt * sb.reach;
  for (int k : sb.shapes) {
    Shape& s = shapes_[k];
    b2AABB start = s.box;
    start.lowerBound += back;
    start.upperBound += back;
    s.box = Grow(Union(s.box, start), arc);
  }
}

void SweptBalls::List(int k) {
  Shape& s = shapes_[k];
  const Body& sb = bodies_[s.body];
  b2AABB box = s.box;
  // A turning body stays within its reach of the centre whatever angle it gets to.
  if (sb.w != 0) box = Union(box, BoxAround(sb.center, sb.reach * (1 + std::fabs(sb.w) * 0.1f)));
  // Only a moving body needs room (a shape at rest listed tight keeps cells short); one that
  // starts moving leaves its box and is listed again with room.
  s.gridBox = sb.moving() ? Grow(box, kGridRoom) : box;
  s.listed = true;
  if (!regrid_ && !grid_.Insert(k, s.gridBox)) regrid_ = true;
}

void SweptBalls::Unlist(int k) {
  Shape& s = shapes_[k];
  if (!s.listed) return;
  s.listed = false;
  if (!regrid_) grid_.Remove(k, s.gridBox);
}

void SweptBalls::BuildGrid() {
  regrid_ = false;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  gridBoxes_.resize(shapes_.size());
  for (size_t k = 0; k < shapes_.size(); ++k)
    gridBoxes_[k] = shapes_[k].listed ? shapes_[k].gridBox : b2AABB{{nan, nan}, {nan, nan}};
  grid_.Build(gridBoxes_.data(), static_cast<int>(gridBoxes_.size()));
}

void SweptBalls::Refresh(float dt) {
  if (allChanged_) {
    Clear();
    allChanged_ = false;
    regrid_ = true;
    for (Rigidbody2D* rb : w_.bodies_)
      if (rb->body_ && rb->type_ != RigidbodyType2D::Dynamic) AddBody(rb->body_, dt);
    for (Collider2D* c : w_.colliders_)
      if (!c->rigidbody_ && c->staticBody_) AddBody(c->staticBody_, dt);
  } else {
    for (const b2Body* body : changed_) AddBody(body, dt);
    changed_.clear();
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i) {
      Body& sb = bodies_[i];
      if (!sb.body) continue;
      const b2Transform& xf = sb.body->GetTransform();
      bool moved = !(xf.p == sb.xf.p) || xf.q.s != sb.xf.q.s || xf.q.c != sb.xf.q.c;
      bool hasVelocity = sb.body->GetType() == b2_kinematicBody &&
                         (sb.body->GetLinearVelocity().LengthSquared() > 0 || sb.body->GetAngularVelocity() != 0);
      if (!moved && !hasVelocity && !sb.moving()) continue;
      Place(i, dt);
      for (int k : sb.shapes) {
        if (Contains(shapes_[k].gridBox, shapes_[k].box)) continue;
        Unlist(k);
        List(k);
      }
    }
  }
  if (regrid_) BuildGrid();
}

void SweptBalls::GatherNear(const b2AABB& box, uint32_t seenLayers) {
  near_.clear();
  grid_.Query(box, &near_);
  size_t kept = 0;
  for (int i : near_) {
    const Shape& s = shapes_[i];
    if ((s.layerBit & seenLayers) && b2TestOverlap(s.box, box)) near_[kept++] = i;
  }
  near_.resize(kept);
}

void SweptBalls::Pass(float dt) {
  if (w_.swept_.empty()) return;
  Refresh(dt);
  for (size_t i = 0; i < w_.swept_.size(); ++i) {
    Rigidbody2D* rb = w_.swept_[i];
    if (rb->colliders_.size() == 1 && rb->colliders_[0]->fixtures_.size() == 1) Sweep(rb, dt);
  }
}

b2Vec2 SweptBalls::SurfaceVelocity(const Shape& s, b2Vec2 x) const {
  const Body& sb = bodies_[s.body];
  return sb.moving() ? sb.VelocityAt(x) : b2Vec2(0, 0);
}

bool SweptBalls::Bounce(b2Vec2 n, b2Vec2 vb, float e, b2Vec2* v) const {
  b2Vec2 vr = *v - vb;
  float vn = b2Dot(vr, n);
  if (vn >= 0) return false;
  float bounce = -vn > kRestitutionThreshold ? e : 0.0f;
  *v = vb + vr - (1 + bounce) * vn * n;
  // Only a ball that comes off again bounced; one that stops against the surface touches it.
  return bounce > 0;
}

// Pairs that came apart since the last step end now, as Box2D ends them at its next update.
void SweptBalls::EndSeparated(Collider2D* ball, b2Vec2 p, float r, float dt) {
  if (ball->touchSlots_.empty()) return;
  const int layer = ball->cachedLayer_;
  slots_.assign(ball->touchSlots_.begin(), ball->touchSlots_.end());
  for (int slot : slots_) {
    World::TouchRecord& rec = w_.records_[slot];
    if (!rec.inUse || !rec.swept) continue;
    if (rec.pending) {
      rec.pending = false;
      rec.beganStep = w_.stepIndex_;
      w_.PushEvent(World::Kind::Enter, true, rec.a, rec.b);
    }
    Collider2D* o = rec.a == ball ? rec.b : rec.a;
    bool touching = false;
    // Box2D tells this from the poses the step starts with; a kinematic body's shapes here
    // are at the end of the step: look from where the ball is relative to them then.
    b2Vec2 shift(0, 0);
    auto check = [&](const WorldShape& s) {
      if (rec.trigger) {
        touching = touching || CircleOverlaps(s, p + shift, r + SkinOf(s), 0);
        return;
      }
      b2Vec2 q;
      float d = DistanceTo(s, p + shift, &q);
      q -= shift;
      if (d <= r + kSeamReach) {
        touching = true;
        if (d > 0) {
          b2Vec2 n = (1.0f / d) * (q - p);
          rec.point = q;
          rec.normal = rec.a == ball ? n : -n;
        }
      }
    };
    if (w_.LayersCollide(layer, o->cachedLayer_)) {
      if (o->sweepCopy_ != 0) {
        for (int k = o->sweepFirst_; k < o->sweepFirst_ + o->sweepCount_; ++k) {
          const Body& sb = bodies_[shapes_[k].body];
          shift = sb.moving() ? dt * sb.VelocityAt(p) : b2Vec2(0, 0);
          check(shapes_[k].geom);
        }
      } else {
        for (b2Fixture* f : o->fixtures_) {
          WorldShape s;
          if (ToWorldShape(*f->GetShape(), 0, f->GetBody()->GetTransform(), &s)) check(s);
        }
      }
    }
    if (!touching) {
      w_.PushEvent(World::Kind::Exit, rec.trigger, rec.a, rec.b);
      w_.FreeRecord(slot);
    }
  }
}

// Something moved onto the ball (a teleported piece): put it back outside. Kinematic bodies
// first and static shapes last, so the ball never ends up on the far side of a wall; a ball
// pushed by a kinematic body into a static shape is pinched and goes on with that body's speed.
void SweptBalls::PushOut(Collider2D* ball, b2Vec2* p, b2Vec2* v, float r, float e, float dt) {
  int mover = -1;
  for (int pass = 0; pass < 2; ++pass) {
    for (int k : near_) {
      const Shape& s = shapes_[k];
      const Body& sb = bodies_[s.body];
      const bool kinematic = sb.body->GetType() == b2_kinematicBody;
      if (s.sensor || kinematic != (pass == 0) || !b2TestOverlap(s.box, BoxAround(*p, r))) continue;
      bool inside = false;
      b2Vec2 q = ClosestPoint(s.geom, *p, &inside);
      b2Vec2 n = *p - q;
      float d = n.Normalize();
      if (inside) {
        n = -n;
      } else if (d >= r - kPushSlop) {
        continue;
      }
      // A body that came onto the ball by its own velocity is met by the sweep, at the moment
      // of touch: only one that was there at the start of the step pushes.
      if (sb.moving() && !CircleOverlaps(s.geom, *p + dt * sb.VelocityAt(*p), r, kPushSlop)) continue;
      if (d == 0) {
        b2Vec2 back = -*v;
        if (back.Normalize() == 0) back.Set(0, 1);
        n = FaceNormalAt(s.geom, *p, back);
      }
      *p = q + r * n;
      const b2Vec2 vb = SurfaceVelocity(s, q);
      if (pass == 0) {
        mover = s.body;
      } else if (mover >= 0) {
        *v = bodies_[mover].VelocityAt(*p);
        skip_.push_back(-1 - mover);
      }
      bool bounced = Bounce(n, vb, std::max(e, s.bounciness), v);
      w_.SweptTouch(ball, s.collider, bounced ? World::Touch::Bounce : World::Touch::Contact, q, -n);
    }
  }
}

SweptBalls::Hit SweptBalls::FirstHit(b2Vec2 p, b2Vec2 disp, float h, float r) const {
  const b2AABB path = SegmentBox(p, p + disp, r + kNearMargin);
  const float dispLen = disp.Length();
  const b2Vec2 dispDir = dispLen > 0 ? (1.0f / dispLen) * disp : b2Vec2(0, 0);
  Hit best;
  for (int k : near_) {
    const Shape& s = shapes_[k];
    if (s.sensor || !b2TestOverlap(s.box, path)) continue;
    if (std::find(skip_.begin(), skip_.end(), k) != skip_.end() ||
        std::find(skip_.begin(), skip_.end(), -1 - s.body) != skip_.end())
      continue;
    const Body& sb = bodies_[s.body];
    SweepResult hit;
    float tau;
    b2Vec2 point;
    if (!sb.moving()) {
      if (dispLen < 1e-9f || !SweepCircle(s.geom, p, dispDir, r, dispLen, &hit)) continue;
      tau = hit.t / dispLen;
      if (tau >= best.tau) continue;
      point = hit.point;
    } else {
      // Kinematic bodies have moved already: sweep in their frame, from where they were.
      b2Vec2 bodyDisp = h * sb.VelocityAt(p);
      b2Vec2 rel = disp - bodyDisp;
      float len = rel.Length();
      if (len < 1e-9f || !SweepCircle(s.geom, p + bodyDisp, (1.0f / len) * rel, r, len, &hit)) continue;
      tau = hit.t / len;
      if (tau >= best.tau) continue;
      // Back from the body's pose at the end of the step to where it was at the touch.
      const float lateBy = (1 - tau) * h;
      const b2Rot turn(-lateBy * sb.w);
      point = sb.center - lateBy * sb.v + b2Mul(turn, hit.point - sb.center);
      hit.normal = b2Mul(turn, hit.normal);
    }
    best.tau = tau;
    best.normal = hit.normal;
    best.point = point;
    best.shape = k;
  }
  return best;
}

void SweptBalls::Sweep(Rigidbody2D* rb, float dt) {
  b2Body* body = rb->body_;
  Collider2D* ball = rb->colliders_[0];
  const auto* circle = static_cast<const b2CircleShape*>(ball->fixtures_[0]->GetShape());
  const float r = circle->m_radius;
  const uint32_t seen = w_.masks_[ball->cachedLayer_ & 31];
  const float bounciness = ball->material_->bounciness;
  b2Vec2 p = body->GetPosition();
  b2Vec2 v = body->GetLinearVelocity();

  EndSeparated(ball, p, r, dt);

  // Forces and damping, in Box2D's order.
  v += dt * (rb->gravityScale_ * w_.gravity_ + (1.0f / rb->mass_) * b2Vec2(rb->sweptForce_.x, rb->sweptForce_.y));
  v *= 1.0f / (1.0f + dt * rb->drag_);
  float w = rb->freezeRotation_ ? 0.0f : body->GetAngularVelocity();
  if (!rb->freezeRotation_ && rb->sweptTorque_ != 0) {
    b2MassData md;
    body->GetMassData(&md);
    float inertia = md.I - md.mass * b2Dot(md.center, md.center);
    if (inertia > 0) w += dt * rb->sweptTorque_ / inertia;
  }
  w *= 1.0f / (1.0f + dt * rb->angularDrag_);
  rb->sweptForce_ = {};
  rb->sweptTorque_ = 0;

  // One grid lookup for the whole step: every shape the ball can reach in it. A bounce off a
  // moving body may send it further; the lookup then widens.
  b2AABB near = BoxAround(p, v.Length() * dt + r + kNearMargin);
  GatherNear(near, seen);

  skip_.clear();
  PushOut(ball, &p, &v, r, bounciness, dt);
  // A mover the ball is pinched by stays skipped for the whole step; shapes left behind only
  // for the next move.
  const size_t pinned = skip_.size();

  // The path of this step, bounce by bounce.
  b2Vec2 segStart[kMaxSweeps + 1], segEnd[kMaxSweeps + 1];
  int segments = 0;
  float remaining = 1;
  bool hitMover[kMaxSweeps];
  int lastMover = -1;
  for (int iter = 0; iter < kMaxSweeps && remaining > 1e-6f; ++iter) {
    const float h = dt * remaining;
    const b2Vec2 disp = h * v;
    const b2AABB path = SegmentBox(p, p + disp, r + kNearMargin);
    if (!Contains(near, path)) {
      near = Union(near, path);
      GatherNear(near, seen);
    }
    const Hit hit = FirstHit(p, disp, h, r);
    segStart[segments] = p;
    if (hit.shape < 0) {
      p += disp;
      segEnd[segments++] = p;
      remaining = 0;
      break;
    }
    p += hit.tau * disp;
    segEnd[segments++] = p;
    remaining *= 1 - hit.tau;
    const float late = remaining * dt;  // moving bodies are this far ahead of the touch

    // Everything reached at this moment: the shape hit, and whatever lies within Box2D's
    // contact distance of the ball here (the other brick of a seam). Shapes touched exactly
    // together make one surface: the ball reflects once, off the sum of their normals.
    b2Vec2 n = hit.normal;
    const Shape& first = shapes_[hit.shape];
    b2Vec2 vb = SurfaceVelocity(first, hit.point);
    float e = std::max(bounciness, first.bounciness);
    struct Reached {
      int shape;
      b2Vec2 point, normal;
    };
    Reached reached[8];
    int reachedCount = 0;
    for (int k : near_) {
      const Shape& s = shapes_[k];
      if (k == hit.shape || s.sensor || reachedCount == 8) continue;
      const Body& sb = bodies_[s.body];
      // A moving body's shapes are at the end of the step: look from where the ball is then.
      const b2Vec2 shift = sb.moving() ? late * sb.VelocityAt(p) : b2Vec2(0, 0);
      if (!b2TestOverlap(s.box, BoxAround(p + shift, r + kSeamReach))) continue;
      b2Vec2 q;
      const float d = DistanceTo(s.geom, p + shift, &q);
      if (d >= r + kSeamReach || d == 0) continue;
      b2Vec2 toward = (1.0f / d) * (q - p - shift);
      // One touch per collider: the shapes of one outline meet at its corners.
      bool sameCollider = s.collider == first.collider;
      for (int i = 0; i < reachedCount && !sameCollider; ++i)
        sameCollider = shapes_[reached[i].shape].collider == s.collider;
      if (!sameCollider) reached[reachedCount++] = {k, q - shift, toward};
      if (d - r <= kSameMoment && b2Dot(v - SurfaceVelocity(s, q), toward) > 0) {
        n -= toward;
        e = std::max(e, s.bounciness);
      }
    }
    if (n.Normalize() == 0) n = hit.normal;
    const bool bounced = Bounce(n, vb, e, &v);
    // Bounces off one collider in a row are one touch of its outline (its corners); off
    // another in between (a narrow gap), each is a hit.
    const bool again = first.collider == rb->sweptLastHit_;
    if (bounced) rb->sweptLastHit_ = first.collider;
    w_.SweptTouch(ball, first.collider, bounced && !again ? World::Touch::Bounce : World::Touch::Contact,
                  hit.point, -hit.normal);
    // The others are touched: a first touch enters, one that goes on is no new hit.
    for (int i = 0; i < reachedCount; ++i)
      w_.SweptTouch(ball, shapes_[reached[i].shape].collider, World::Touch::Contact, reached[i].point,
                    reached[i].normal);

    // Pinched: a mover and a fixed shape in turn, a third time. The ball would gain speed with
    // every bounce and be pushed through the fixed one; it goes on with the mover instead.
    hitMover[iter] = bodies_[first.body].moving();
    if (hitMover[iter]) lastMover = first.body;
    if (iter >= 2 && hitMover[iter] != hitMover[iter - 1] && hitMover[iter - 1] != hitMover[iter - 2]) {
      v = bodies_[lastMover].VelocityAt(p);
      remaining = 0;
      break;
    }
    // A convex shape the ball leaves is not met again on a straight path.
    skip_.resize(pinned);
    if (b2Dot(v - SurfaceVelocity(first, p), hit.normal) >= 0) skip_.push_back(hit.shape);
    for (int i = 0; i < reachedCount; ++i)
      if (b2Dot(v - SurfaceVelocity(shapes_[reached[i].shape], p), reached[i].normal) <= 0)
        skip_.push_back(reached[i].shape);
  }

  // Shapes it ends up touching without running into them (sliding along a wall it was put
  // against): Box2D counts those as touching too.
  const b2AABB touchBox = BoxAround(p, r + kTouchSlop);
  for (int k : near_) {
    const Shape& s = shapes_[k];
    if (s.sensor || !b2TestOverlap(s.box, touchBox) || w_.FindRecord(ball, s.collider) >= 0) continue;
    bool inside = false;
    b2Vec2 q = ClosestPoint(s.geom, p, &inside);
    b2Vec2 n = q - p;
    float d = n.Normalize();
    if (inside || d > r + kTouchSlop || d == 0) continue;
    // Still closing in: next step's sweep meets it and bounces in the same step.
    if (b2Dot(v - SurfaceVelocity(s, q), n) > 0) continue;
    w_.SweptTouch(ball, s.collider, World::Touch::Contact, q, n);
  }

  // Trigger areas the path went through, even ones it crossed within the step. One the ball
  // is in when the step starts is entered now, as Box2D does; one it reaches on the way, in
  // the next step, when Box2D would see the overlap.
  for (int k : near_) {
    const Shape& s = shapes_[k];
    if (!s.sensor) continue;
    // Box2D's overlap test counts the polygon skin.
    const float reach = r + SkinOf(s.geom);
    for (int i = 0; i < segments; ++i) {
      if (!b2TestOverlap(s.box, SegmentBox(segStart[i], segEnd[i], reach))) continue;
      bool inside = false;
      b2Vec2 q = ClosestPoint(s.geom, segStart[i], &inside);
      bool touched = inside || b2Distance(segStart[i], q) < reach;
      const bool atStart = touched && i == 0;
      if (!touched) {
        b2Vec2 d = segEnd[i] - segStart[i];
        float len = d.Normalize();
        SweepResult sweep;
        touched = len > 0 && SweepCircle(s.geom, segStart[i], d, reach, len, &sweep);
      }
      if (touched) {
        w_.SweptTouch(ball, s.collider, atStart ? World::Touch::TriggerNow : World::Touch::TriggerLater, q,
                      b2Vec2(0, 0));
        break;
      }
    }
  }

  body->SetTransform(p, body->GetAngle() + dt * w);
  body->SetLinearVelocity(v);
  body->SetAngularVelocity(w);
  // While its objects are at hand.
  w_.WritePose(rb);
}

}  // namespace engine::physics_detail
