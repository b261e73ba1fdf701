#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ShapeSweep.h"

namespace engine::physics_detail {
namespace {

// Pieces that only touch (a brick resting on the dead line's edge) do not count as inside.
constexpr float kOverlapMargin = 1e-4f;
// A swept ball still touches a collider this close to it (Box2D keeps contacts about as long).
constexpr float kTouchSlop = b2_linearSlop;
// Overlaps smaller than this are rounding, not something that moved onto the ball.
constexpr float kPushSlop = 1e-4f;
// Bounces one swept ball may take in one step; the rest of the step is dropped after that.
constexpr int kMaxSweeps = 8;
// How far from its path a swept ball looks for shapes: touching and trigger tests reach this.
constexpr float kNearMargin = std::max(kTouchSlop, b2_polygonRadius);

struct Pose {
  b2Vec2 p;
  float angle;  // radians
};

Pose PoseOf(const Transform& t) {
  Vec3 p = t.position();
  return {{p.x, p.y}, t.eulerAngles().z * kDeg2Rad};
}

float AngleDelta(float from, float to) { return std::remainder(to - from, 2.0f * b2_pi); }

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

class Collect : public b2QueryCallback {
 public:
  explicit Collect(std::vector<b2Fixture*>* out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    out_->push_back(f);
    return true;
  }

 private:
  std::vector<b2Fixture*>* out_;
};

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

}  // namespace

template <class T>
void World::SwapRemoveIndexed(std::vector<T*>& list, T* item) {
  if (item->worldIndex_ < 0) return;
  const int i = item->worldIndex_;
  list[i] = list.back();
  list[i]->worldIndex_ = i;
  list.pop_back();
  item->worldIndex_ = -1;
}

World& World::Get() {
  // Never destroyed: components may be torn down after static destruction has begun.
  static World* world = new World();
  return *world;
}

World::World() {
  for (auto& m : masks_) m = 0xffffffffu;
  records_.reserve(256);
  events_.reserve(256);
  dispatching_.reserve(256);
  overlaps_.reserve(64);
  overlapsNext_.reserve(64);
  overlapFound_.reserve(64);
  queryScratch_.reserve(64);
  CreateWorld();
  MainLoop::AddHook(LoopPhase::PhysicsStep, [this] {
    if (autoSimulation) Step(Time::fixedDeltaTime());
  });
  MainLoop::AddHook(LoopPhase::PhysicsDispatch, [this] { Dispatch(); });
  MainLoop::AddHook(LoopPhase::WorldReset, [this] { Reset(); });
}

void World::CreateWorld() {
  world_ = std::make_unique<b2World>(gravity_);
  world_->SetContactListener(&listener_);
  world_->SetContactFilter(&filter_);
  world_->SetAllowSleeping(true);
  world_->SetContinuousPhysics(true);
}

void World::Reset() {
  // Every object is gone by now; anything still listed lost its object without telling us.
  if (!bodies_.empty() || !colliders_.empty())
    Log::Warning("Physics2D: bodies left at world reset; dropping them");
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->worldIndex_ = -1;
  }
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->staticBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->touchSlots_.clear();
    c->worldIndex_ = -1;
  }
  for (Rigidbody2D* rb : swept_) {
    rb->swept_ = false;
    rb->sweptIndex_ = -1;
  }
  swept_.clear();
  awaitingBegin_ = false;
  sweepBodies_.clear();
  sweepShapes_.clear();
  sweepGrid_.Clear();
  SweepInputsChanged(nullptr);
  bodies_.clear();
  colliders_.clear();
  records_.clear();
  freeRecords_.clear();
  events_.clear();
  dispatching_.clear();
  overlaps_.clear();
  kinematicTriggers_.clear();
  stepPending_ = false;
  stepIndex_ = 0;
  for (auto& m : masks_) m = 0xffffffffu;
  gravity_ = {0.0f, -9.81f};
  queriesHitTriggers = true;
  queriesStartInColliders = true;
  autoSimulation = true;
  autoSyncTransforms = true;
  sweptBalls = true;
  velocityIterations = 8;
  positionIterations = 3;
  CreateWorld();
}

Vec2 World::gravity() const { return {gravity_.x, gravity_.y}; }

void World::SetGravity(Vec2 g) {
  gravity_ = {g.x, g.y};
  world_->SetGravity(gravity_);
}

// ---------------------------------------------------------------------------------------------
// Bodies

void World::EnsureBody(Rigidbody2D* rb) {
  if (rb->body_) return;
  const Transform& t = rb->transform();
  Pose pose = PoseOf(t);
  b2BodyDef def;
  def.type = ToBox2D(rb->type_);
  def.position = pose.p;
  def.angle = pose.angle;
  def.linearVelocity = {rb->pendingVelocity_.x, rb->pendingVelocity_.y};
  def.angularVelocity = rb->pendingAngularVelocity_;
  def.gravityScale = rb->gravityScale_;
  def.fixedRotation = rb->freezeRotation_;
  def.bullet = rb->bullet_;
  def.linearDamping = rb->drag_;
  def.angularDamping = rb->angularDrag_;
  def.enabled = rb->inWorld_ && rb->simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  rb->syncVersion_ = t.changeVersion();
  rb->writtenAngle_ = pose.angle;
  rb->worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  rb->ApplyMass();
}

void World::RefreshBodyEnabled(Rigidbody2D* rb) {
  if (!rb->body_) return;
  bool live = rb->inWorld_ && rb->simulated_;
  if (!live && rb->swept_) DropSwept(rb);
  bool want = live && !rb->swept_;
  if (rb->body_->IsEnabled() != want) {
    rb->body_->SetEnabled(want);
    SweepInputsChanged(rb->body_);
  }
}

void World::RigidbodyEnabled(Rigidbody2D* rb) {
  rb->inWorld_ = true;
  bool created = rb->body_ == nullptr;
  EnsureBody(rb);
  if (!created) {
    // The object may have moved while it was switched off.
    Pose pose = PoseOf(rb->transform());
    rb->body_->SetTransform(pose.p, pose.angle);
    rb->writtenAngle_ = pose.angle;
    rb->syncVersion_ = rb->transform().changeVersion();
  }
  RefreshBodyEnabled(rb);
  // Colliders that were static (or on an outer body) until this body came.
  for (Collider2D* c : rb->GetComponentsInChildren<Collider2D>()) {
    if (c->inWorld_ && !c->destroying_ && c->rigidbody_ != rb && FindRigidbody(c) == rb) RebuildCollider(c);
  }
}

void World::RigidbodyDisabled(Rigidbody2D* rb) {
  rb->inWorld_ = false;
  RefreshBodyEnabled(rb);
}

void World::RigidbodyDestroyed(Rigidbody2D* rb) {
  rb->destroying_ = true;
  rb->inWorld_ = false;
  std::vector<Collider2D*> held = rb->colliders_;
  for (Collider2D* c : held) DetachCollider(c);
  // Colliders that stay (only the body went) become static or join an outer body.
  for (Collider2D* c : held)
    if (c->inWorld_ && !c->destroying_ && c->gameObject() && c->gameObject()->activeInHierarchy()) AttachCollider(c);
  if (rb->swept_) DropSwept(rb);
  if (rb->body_) {
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
  }
  SwapRemoveIndexed(bodies_, rb);
}

Rigidbody2D* World::FindRigidbody(Collider2D* c) const {
  for (const Transform* t = &c->transform(); t; t = t->parent()) {
    SceneObject* o = t->gameObject();
    for (int i = 0, n = o->componentCount(); i < n; ++i) {
      auto* rb = dynamic_cast<Rigidbody2D*>(o->GetComponentAt(i));
      if (rb && !rb->destroying_ && rb->IsAlive()) return rb;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Colliders

void World::AttachCollider(Collider2D* c) {
  if (!c->inWorld_ || c->destroying_ || !c->fixtures_.empty()) return;
  Rigidbody2D* rb = FindRigidbody(c);
  b2Body* body;
  if (rb) {
    EnsureBody(rb);
    body = rb->body_;
    // Shapes are placed relative to the body's pose: a body whose transform moved since the
    // last sync goes there first, or its new shapes would sit off its centre by the move.
    if (rb->transform().changeVersion() != rb->syncVersion_) {
      Pose pose = PoseOf(rb->transform());
      if (!(pose.p == body->GetPosition()) || std::fabs(AngleDelta(body->GetAngle(), pose.angle)) > 1e-6f)
        body->SetTransform(pose.p, pose.angle);
    }
    c->rigidbody_ = rb;
    rb->colliders_.push_back(c);
    if (c->staticBody_) {
      world_->DestroyBody(c->staticBody_);
      c->staticBody_ = nullptr;
    }
  } else {
    c->rigidbody_ = nullptr;
    Pose pose = PoseOf(c->transform());
    if (!c->staticBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = pose.p;
      def.angle = pose.angle;
      c->staticBody_ = world_->CreateBody(&def);
    } else {
      c->staticBody_->SetTransform(pose.p, pose.angle);
    }
    body = c->staticBody_;
  }
  if (c->worldIndex_ < 0) {
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
  }
  BuildFixtures(c, body);
  if (rb) rb->ApplyMass();
}

void World::BuildFixtures(Collider2D* c, b2Body* body) {
  const Transform& t = c->transform();
  const b2Transform& bx = body->GetTransform();
  auto map = [&](float x, float y) {
    Vec3 w = t.TransformPoint({x, y, 0});
    return b2MulT(bx, b2Vec2(w.x, w.y));
  };
  b2Vec2 o = map(0, 0);
  b2Vec2 ex = map(1, 0) - o;
  b2Vec2 ey = map(0, 1) - o;
  Vec3 ls = t.lossyScale();
  Collider2D::ShapeContext ctx;
  ctx.body = body;
  ctx.origin = {o.x, o.y};
  ctx.ex = {ex.x, ex.y};
  ctx.ey = {ey.x, ey.y};
  ctx.radiusScale = std::max(std::fabs(ls.x), std::fabs(ls.y));
  c->cachedLayer_ = c->gameObject()->layer();
  c->builtScale_ = ls;
  c->builtRelPos_ = ctx.origin;
  c->builtRelAngle_ = std::atan2(ex.y, ex.x);
  c->syncVersion_ = t.changeVersion();
  c->BuildShapes(ctx);
  SweepInputsChanged(body);
}

void World::DetachCollider(Collider2D* c, bool forRebuild) {
  SweepInputsChanged(c->rigidbody_ ? c->rigidbody_->body_ : nullptr);
  DropOverlaps(c);
  DropSweptRecords(c);
  Rigidbody2D* rb = c->rigidbody_;
  b2Body* body = rb ? rb->body_ : c->staticBody_;
  // Destroying fixtures ends their touching contacts, which queues the exit callbacks.
  if (body)
    for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);
  c->fixtures_.clear();
  if (rb) {
    EraseValue(rb->colliders_, c);
    c->rigidbody_ = nullptr;
    if (!rb->destroying_) rb->ApplyMass();
  }
  if (forRebuild) return;
  if (c->staticBody_) {
    world_->DestroyBody(c->staticBody_);
    c->staticBody_ = nullptr;
  }
  SwapRemoveIndexed(colliders_, c);
}

void World::RebuildCollider(Collider2D* c) {
  DetachCollider(c, true);
  if (c->inWorld_ && !c->destroying_) {
    AttachCollider(c);
  } else {
    DetachCollider(c, false);
  }
}

void World::RefreshMaterial(Collider2D* c) {
  SweepInputsChanged(c->fixtures_.empty() ? nullptr : c->fixtures_[0]->GetBody());
  PhysicsMaterial2D m = c->material_.value_or(PhysicsMaterial2D{});
  for (b2Fixture* f : c->fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Layers

void World::SetMask(int layer, uint32_t mask) {
  layer &= 31;
  masks_[layer] = mask;
  for (int other = 0; other < 32; ++other) {
    uint32_t bit = 1u << layer;
    if ((mask >> other) & 1u)
      masks_[other] |= bit;
    else
      masks_[other] &= ~bit;
  }
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
  ++eligibilityVersion_;
}

void World::SetPairIgnored(int a, int b, bool ignore) {
  uint32_t mask = masks_[a & 31];
  uint32_t bit = 1u << (b & 31);
  SetMask(a, ignore ? (mask & ~bit) : (mask | bit));
}

bool World::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return false;
  return w_->LayersCollide(ca->cachedLayer_, cb->cachedLayer_);
}

// ---------------------------------------------------------------------------------------------
// Contact records and events

int World::FindRecord(const Collider2D* a, const Collider2D* b) const {
  for (int slot : a->touchSlots_) {
    const TouchRecord& r = records_[slot];
    if ((r.a == a && r.b == b) || (r.a == b && r.b == a)) return slot;
  }
  return -1;
}

void World::FillPoints(b2Contact* contact, const Collider2D* a, Event* ev) const {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  bool flip = ColliderOf(contact->GetFixtureA()) != a;
  ev->normal = flip ? -wm.normal : wm.normal;
  ev->pointCount = n;
  for (int i = 0; i < n && i < 2; ++i) {
    ev->points[i] = wm.points[i];
    ev->separations[i] = wm.separations[i];
  }
}

void World::OnBegin(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  int slot = FindRecord(a, b);
  if (slot >= 0) {
    TouchRecord& r = records_[slot];
    r.awaitBegin = false;
    for (auto& s : r.contacts)
      if (!s) {
        s = contact;
        break;
      }
    ++r.count;
    return;
  }
  slot = NewRecord(a, b, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor());
  TouchRecord& r = records_[slot];
  r.contacts[0] = contact;
  r.count = 1;

  Event& ev = events_.emplace_back();
  ev.kind = Kind::Enter;
  ev.trigger = r.trigger;
  ev.a = Ref<Collider2D>(a);
  ev.b = Ref<Collider2D>(b);
  ev.pointCount = 0;
  if (!r.trigger) FillPoints(contact, a, &ev);
}

void World::OnEnd(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  int slot = FindRecord(a, b);
  if (slot < 0) return;
  TouchRecord& r = records_[slot];
  for (auto& s : r.contacts)
    if (s == contact) s = nullptr;
  // A ball handed to the swept integrator keeps its touching pairs.
  if (--r.count > 0 || r.swept) return;
  PushEvent(Kind::Exit, r.trigger, r.a, r.b);
  FreeRecord(slot);
}

void World::FreeRecord(int slot) {
  TouchRecord& r = records_[slot];
  EraseValue(r.a->touchSlots_, slot);
  EraseValue(r.b->touchSlots_, slot);
  r = TouchRecord{};
  freeRecords_.push_back(slot);
}

void World::PushEvent(Kind kind, bool trigger, Collider2D* a, Collider2D* b) {
  Event& ev = events_.emplace_back();
  ev.kind = kind;
  ev.trigger = trigger;
  ev.a = Ref<Collider2D>(a);
  ev.b = Ref<Collider2D>(b);
  ev.pointCount = 0;
}

void World::DropOverlaps(Collider2D* c) {
  auto it = std::remove_if(overlaps_.begin(), overlaps_.end(), [&](const OverlapPair& p) {
    if (p.a != c && p.b != c) return false;
    PushEvent(Kind::Exit, true, p.a, p.b);
    return true;
  });
  overlaps_.erase(it, overlaps_.end());
}

bool World::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  int slot = FindRecord(a, b);
  if (slot >= 0 && !records_[slot].pending) return true;
  for (const OverlapPair& p : overlaps_)
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return true;
  return false;
}

int World::touchingPairs() const {
  int n = static_cast<int>(overlaps_.size());
  for (const TouchRecord& r : records_) n += r.inUse && !r.pending;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void World::SyncCollider(Collider2D* c, bool forStep) {
  if (c->fixtures_.empty()) return;
  int layer = c->gameObject()->layer();
  if (layer != c->cachedLayer_) {
    c->cachedLayer_ = layer;
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    SweepInputsChanged(c->fixtures_[0]->GetBody());
  }
  const Transform& t = c->transform();
  uint64_t v = t.changeVersion();
  if (v != c->syncVersion_) {
    c->syncVersion_ = v;
    Rigidbody2D* owner = FindRigidbody(c);
    if (owner != c->rigidbody_) {
      RebuildCollider(c);
    } else if (!owner) {
      Pose pose = PoseOf(t);
      const b2Transform& cur = c->staticBody_->GetTransform();
      if (!(pose.p == cur.p) || std::fabs(AngleDelta(c->staticBody_->GetAngle(), pose.angle)) > 1e-6f)
        c->staticBody_->SetTransform(pose.p, pose.angle);
      if (!(t.lossyScale() == c->builtScale_)) RebuildCollider(c);
    } else if (&t == &owner->transform()) {
      if (!(t.lossyScale() == c->builtScale_)) RebuildCollider(c);
    } else {
      // A child collider: rebuild when it moved, turned or scaled relative to its body.
      const b2Transform& bx = owner->body_->GetTransform();
      Vec3 w0 = t.TransformPoint({0, 0, 0});
      Vec3 w1 = t.TransformPoint({1, 0, 0});
      b2Vec2 o = b2MulT(bx, b2Vec2(w0.x, w0.y));
      b2Vec2 ex = b2MulT(bx, b2Vec2(w1.x, w1.y)) - o;
      constexpr float kEps = 1e-5f;
      if (std::fabs(o.x - c->builtRelPos_.x) > kEps || std::fabs(o.y - c->builtRelPos_.y) > kEps ||
          std::fabs(AngleDelta(c->builtRelAngle_, std::atan2(ex.y, ex.x))) > kEps ||
          !(t.lossyScale() == c->builtScale_))
        RebuildCollider(c);
    }
  }
  if (forStep && c->isTrigger_ && !c->fixtures_.empty() &&
      c->fixtures_[0]->GetBody()->GetType() != b2_dynamicBody)
    kinematicTriggers_.push_back(c);
}

void World::SyncBodies(float dt, bool forStep) {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body->IsEnabled() && !rb->swept_) continue;
    const Transform& t = rb->transform();
    uint64_t v = t.changeVersion();
    if (v != rb->syncVersion_) {
      rb->syncVersion_ = v;
      Pose pose = PoseOf(t);
      if (!(pose.p == body->GetPosition()) ||
          std::fabs(AngleDelta(body->GetAngle(), pose.angle)) > 1e-6f) {
        body->SetTransform(pose.p, pose.angle);
        rb->writtenAngle_ = pose.angle;
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
      }
    }
    if (!forStep || dt <= 0) continue;
    if (rb->movePending_) {
      rb->savedVelocity_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
      b2Vec2 target(rb->moveTarget_.x, rb->moveTarget_.y);
      body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
      body->SetAwake(true);
    }
    if (rb->rotatePending_) {
      rb->savedAngular_ = body->GetAngularVelocity();
      body->SetAngularVelocity(AngleDelta(body->GetAngle(), rb->rotateTarget_) / dt);
      body->SetAwake(true);
    }
  }
  kinematicTriggers_.clear();
  // Syncing may rebuild a collider, which never adds or drops entries of this list.
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i], forStep);
  // After the colliders, so that a layer changed by code counts in this step.
  if (forStep) UpdateSwept();
}

void World::SyncTransforms() { SyncBodies(0, false); }

void World::PostStep() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body->IsEnabled() && !rb->swept_) continue;
    if (rb->movePending_) {
      body->SetLinearVelocity({rb->savedVelocity_.x, rb->savedVelocity_.y});
      rb->movePending_ = false;
    }
    if (rb->rotatePending_) {
      body->SetAngularVelocity(rb->savedAngular_);
      rb->rotatePending_ = false;
    }
    // Swept balls wrote theirs already.
    if (rb->swept_ || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    WritePose(rb);
  }
}

void World::WritePose(Rigidbody2D* rb) {
  b2Body* body = rb->body_;
  Transform& t = rb->transform();
  b2Vec2 p = body->GetPosition();
  float angle = body->GetAngle();
  Vec3 cur = t.position();
  if (cur.x != p.x || cur.y != p.y) t.SetPosition({p.x, p.y, cur.z});
  if (angle != rb->writtenAngle_) {
    Vec3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, angle * kRad2Deg});
    rb->writtenAngle_ = angle;
  }
  uint64_t v = t.changeVersion();
  if (v != rb->syncVersion_) {
    // Our own write: not a move by code.
    rb->syncVersion_ = v;
    for (Collider2D* c : rb->colliders_) c->syncVersion_ = c->transform().changeVersion();
  }
}

void World::TriggerPass() {
  overlapFound_.clear();
  for (Collider2D* t : kinematicTriggers_) {
    if (t->fixtures_.empty()) continue;
    b2Body* tb = t->fixtures_[0]->GetBody();
    if (!tb->IsEnabled()) continue;
    for (b2Fixture* f : t->fixtures_) {
      queryScratch_.clear();
      Collect collect(&queryScratch_);
      world_->QueryAABB(&collect, f->GetAABB(0));
      for (b2Fixture* g : queryScratch_) {
        b2Body* gb = g->GetBody();
        if (gb == tb || gb->GetType() == b2_dynamicBody) continue;  // Box2D reports those itself
        if (tb->GetType() == b2_staticBody && gb->GetType() == b2_staticBody) continue;
        Collider2D* o = ColliderOf(g);
        if (!o || o == t || !LayersCollide(t->cachedLayer_, o->cachedLayer_)) continue;
        if (!ShapesOverlap(*f->GetShape(), 0, tb->GetTransform(), *g->GetShape(), 0, gb->GetTransform(),
                           kOverlapMargin))
          continue;
        Collider2D* lo = t->id_ < o->id_ ? t : o;
        Collider2D* hi = lo == t ? o : t;
        overlapFound_.push_back({lo->id_, hi->id_, lo, hi, stepIndex_});
      }
    }
  }
  auto key = [](const OverlapPair& p) { return std::pair(p.idA, p.idB); };
  std::sort(overlapFound_.begin(), overlapFound_.end(),
            [&](const OverlapPair& x, const OverlapPair& y) { return key(x) < key(y); });
  overlapFound_.erase(std::unique(overlapFound_.begin(), overlapFound_.end(),
                                  [&](const OverlapPair& x, const OverlapPair& y) { return key(x) == key(y); }),
                      overlapFound_.end());
  // overlaps_ is kept sorted the same way: merge old and new.
  overlapsNext_.clear();
  size_t i = 0, j = 0;
  while (i < overlaps_.size() || j < overlapFound_.size()) {
    if (j == overlapFound_.size() || (i < overlaps_.size() && key(overlaps_[i]) < key(overlapFound_[j]))) {
      PushEvent(Kind::Exit, true, overlaps_[i].a, overlaps_[i].b);
      ++i;
    } else if (i == overlaps_.size() || key(overlapFound_[j]) < key(overlaps_[i])) {
      PushEvent(Kind::Enter, true, overlapFound_[j].a, overlapFound_[j].b);
      overlapsNext_.push_back(overlapFound_[j]);
      ++j;
    } else {
      overlapsNext_.push_back(overlaps_[i]);
      ++i;
      ++j;
    }
  }
  overlaps_.swap(overlapsNext_);
}

void World::Step(float dt) {
  if (world_->IsLocked() || dt <= 0) return;
  ++stepIndex_;
  SyncBodies(dt, true);
  world_->Step(dt, velocityIterations, positionIterations);
  EndAwaitedRecords();
  SweptPass(dt);
  PostStep();
  TriggerPass();
  stepPending_ = true;
}

void World::Dispatch() {
  if (dispatchingNow_) return;
  if (events_.empty() && !stepPending_) return;
  dispatching_.clear();
  dispatching_.swap(events_);
  if (stepPending_) {
    stepPending_ = false;
    for (const TouchRecord& r : records_) {
      if (!r.inUse || r.pending || r.beganStep == stepIndex_) continue;
      Event& ev = dispatching_.emplace_back();
      ev.kind = Kind::Stay;
      ev.trigger = r.trigger;
      ev.a = Ref<Collider2D>(r.a);
      ev.b = Ref<Collider2D>(r.b);
      ev.pointCount = 0;
      if (r.trigger) continue;
      if (r.swept) {
        ev.pointCount = 1;
        ev.points[0] = r.point;
        ev.separations[0] = 0;
        ev.normal = r.normal;
        continue;
      }
      for (b2Contact* c : r.contacts)
        if (c) {
          FillPoints(c, r.a, &ev);
          break;
        }
    }
    for (const OverlapPair& p : overlaps_) {
      if (p.beganStep == stepIndex_) continue;
      Event& ev = dispatching_.emplace_back();
      ev.kind = Kind::Stay;
      ev.trigger = true;
      ev.a = Ref<Collider2D>(p.a);
      ev.b = Ref<Collider2D>(p.b);
      ev.pointCount = 0;
    }
  }
  dispatchingNow_ = true;
  // Callbacks may destroy or create anything: new events go to events_, and every pointer is
  // checked through its Ref before use.
  for (const Event& ev : dispatching_) {
    Collider2D* a = ev.a.Get();
    Collider2D* b = ev.b.Get();
    if (!a || !b) continue;
    SendSide(ev, a, b, -1.0f);
    a = ev.a.Get();
    b = ev.b.Get();
    if (!a || !b) continue;
    SendSide(ev, b, a, 1.0f);
  }
  dispatching_.clear();
  dispatchingNow_ = false;
}

void World::SendSide(const Event& ev, Collider2D* self, Collider2D* other, float normalSign) {
  Collision2D col;
  if (!ev.trigger) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->rigidbody_;
    col.otherRigidbody = self->rigidbody_;
    col.gameObject = other->gameObject();
    col.transform = &other->transform();
    Vec2 vo = other->rigidbody_ ? other->rigidbody_->velocity() : Vec2{};
    Vec2 vs = self->rigidbody_ ? self->rigidbody_->velocity() : Vec2{};
    col.relativeVelocity = vo - vs;
    col.contactCount = ev.pointCount;
    for (int i = 0; i < ev.pointCount && i < Collision2D::kMaxContacts; ++i) {
      ContactPoint2D& cp = col.contacts[i];
      cp.point = {ev.points[i].x, ev.points[i].y};
      cp.normal = Vec2{ev.normal.x, ev.normal.y} * normalSign;
      cp.separation = ev.separations[i];
      cp.relativeVelocity = col.relativeVelocity;
      cp.collider = other;
      cp.otherCollider = self;
    }
  }
  SceneObject* obj = self->gameObject();
  SceneObject* rbObj = self->rigidbody_ ? self->rigidbody_->gameObject() : nullptr;
  Ref<SceneObject> rbRef(rbObj != obj ? rbObj : nullptr);
  CallComponents(obj, ev, &col, self, other);
  if (rbRef && ev.a && ev.b) CallComponents(rbRef.Get(), ev, &col, self, other);
}

void World::CallComponents(SceneObject* obj, const Event& ev, Collision2D* col, Collider2D* self,
                           Collider2D* other) {
  Ref<SceneObject> objRef(obj);
  int n = obj->componentCount();
  for (int i = 0; i < n; ++i) {
    if (!objRef || !ev.a || !ev.b) return;
    Component* comp = obj->GetComponentAt(i);
    if (!comp || !comp->IsAlive() || !comp->isActiveAndEnabled()) continue;
    // An earlier callback may have removed either body.
    col->rigidbody = ev.trigger ? nullptr : other->rigidbody_;
    col->otherRigidbody = ev.trigger ? nullptr : self->rigidbody_;
    if (ev.trigger) {
      switch (ev.kind) {
        case Kind::Enter: comp->OnTriggerEnter2D(other); break;
        case Kind::Stay: comp->OnTriggerStay2D(other); break;
        case Kind::Exit: comp->OnTriggerExit2D(other); break;
      }
    } else {
      switch (ev.kind) {
        case Kind::Enter: comp->OnCollisionEnter2D(*col); break;
        case Kind::Stay: comp->OnCollisionStay2D(*col); break;
        case Kind::Exit: comp->OnCollisionExit2D(*col); break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

void World::Cast(b2Vec2 origin, b2Vec2 dir, float radius, float distance, uint32_t mask, bool all,
                 std::vector<CastHit>* out) {
  out->clear();
  if (autoSyncTransforms) SyncTransforms();
  float reach = std::min(distance, 1e6f);
  if (!(reach >= 0)) return;
  b2Vec2 end = origin + reach * dir;
  b2AABB box;
  box.lowerBound = b2Min(origin, end) - b2Vec2(radius, radius);
  box.upperBound = b2Max(origin, end) + b2Vec2(radius, radius);
  castScratch_.clear();
  Collect collect(&castScratch_);
  world_->QueryAABB(&collect, box);
  AddSweptFixtures(&castScratch_);
  for (b2Fixture* f : castScratch_) {
    Collider2D* c = ColliderOf(f);
    if (!c) continue;
    if (!((mask >> (c->gameObject()->layer() & 31)) & 1u)) continue;
    if (c->isTrigger_ && !queriesHitTriggers) continue;
    SweepResult s;
    if (!SweepCircle(*f->GetShape(), 0, f->GetBody()->GetTransform(), origin, dir, radius, reach, &s)) continue;
    if (s.t == 0 && !queriesStartInColliders) continue;
    if (!all) {
      if (out->empty())
        out->push_back({c, s.t, s.point, s.normal});
      else if (s.t < out->front().t)
        out->front() = {c, s.t, s.point, s.normal};
      continue;
    }
    auto same = std::find_if(out->begin(), out->end(), [&](const CastHit& h) { return h.collider == c; });
    if (same == out->end())
      out->push_back({c, s.t, s.point, s.normal});
    else if (s.t < same->t)
      *same = {c, s.t, s.point, s.normal};
  }
  if (all)
    std::stable_sort(out->begin(), out->end(), [](const CastHit& x, const CastHit& y) { return x.t < y.t; });
}

void World::Overlap(b2Vec2 center, float radius, uint32_t mask, bool all, bool pointOnly,
                    std::vector<Collider2D*>* out) {
  out->clear();
  if (autoSyncTransforms) SyncTransforms();
  float r = pointOnly ? 0.0f : std::max(radius, 0.0f);
  b2AABB box;
  box.lowerBound = center - b2Vec2(r + 1e-6f, r + 1e-6f);
  box.upperBound = center + b2Vec2(r + 1e-6f, r + 1e-6f);
  castScratch_.clear();
  Collect collect(&castScratch_);
  world_->QueryAABB(&collect, box);
  AddSweptFixtures(&castScratch_);
  for (b2Fixture* f : castScratch_) {
    Collider2D* c = ColliderOf(f);
    if (!c) continue;
    if (!((mask >> (c->gameObject()->layer() & 31)) & 1u)) continue;
    if (c->isTrigger_ && !queriesHitTriggers) continue;
    bool hit;
    if (pointOnly) {
      hit = f->TestPoint(center);
    } else {
      bool inside = false;
      b2Vec2 q = ClosestPoint(*f->GetShape(), 0, f->GetBody()->GetTransform(), center, &inside);
      hit = inside || b2Distance(center, q) <= r;
    }
    if (!hit || std::find(out->begin(), out->end(), c) != out->end()) continue;
    out->push_back(c);
    if (!all) return;
  }
}

// ---------------------------------------------------------------------------------------------
// Swept balls
//
// Box2D's continuous collision scans every contact for each time-of-impact event, which grows
// with the square of the number of fast balls. A ball that can only meet static and kinematic
// shapes (its layer collides with no dynamic body) is instead moved here: an exact sweep of its
// circle against the shapes around its path, reflecting at each hit. Its Box2D body is switched
// off meanwhile and only carries the pose and velocity, so the component calls stay the same.
// The static and kinematic shapes are copied into world space once and listed on a grid of
// cells (see SweepShape): a ball then costs one grid lookup a step and no tree walk.

bool World::SweepEligible(const Rigidbody2D* rb, uint32_t dynamicLayers) const {
  if (!sweptBalls || !rb->body_ || rb->type_ != RigidbodyType2D::Dynamic || !rb->inWorld_ || !rb->simulated_)
    return false;
  if (rb->colliders_.size() != 1) return false;
  const Collider2D* c = rb->colliders_[0];
  if (c->isTrigger_ || !c->inWorld_ || c->fixtures_.size() != 1 || &c->transform() != &rb->transform())
    return false;
  const b2Shape* shape = c->fixtures_[0]->GetShape();
  if (shape->GetType() != b2Shape::e_circle) return false;
  if (static_cast<const b2CircleShape*>(shape)->m_p.LengthSquared() > 1e-12f) return false;
  // Without friction a bounce needs no spin, so the sweep matches Box2D's answer.
  if (!c->material_ || c->material_->friction != 0) return false;
  return (masks_[c->cachedLayer_ & 31] & dynamicLayers) == 0;
}

void World::UpdateSwept() {
  if (eligibilitySeen_ == eligibilityVersion_ && sweptBallsSeen_ == sweptBalls) return;
  eligibilitySeen_ = eligibilityVersion_;
  sweptBallsSeen_ = sweptBalls;
  uint32_t dynamicLayers = 0;
  for (Rigidbody2D* rb : bodies_) {
    if (rb->type_ != RigidbodyType2D::Dynamic || !rb->inWorld_ || !rb->simulated_) continue;
    // A collider without a shape meets nothing.
    for (Collider2D* c : rb->colliders_)
      if (c->inWorld_ && !c->fixtures_.empty()) dynamicLayers |= 1u << (c->cachedLayer_ & 31);
  }
  for (Rigidbody2D* rb : bodies_) {
    bool eligible = SweepEligible(rb, dynamicLayers);
    if (eligible && !rb->swept_)
      MakeSwept(rb);
    else if (!eligible && rb->swept_)
      MakeBox2D(rb);
  }
}

void World::MakeSwept(Rigidbody2D* rb) {
  Collider2D* ball = rb->colliders_[0];
  for (int slot : ball->touchSlots_) {
    TouchRecord& r = records_[slot];
    if (r.b == ball) {
      std::swap(r.a, r.b);
      for (b2Contact* c : r.contacts)
        if (c) {
          Event tmp;
          FillPoints(c, r.a, &tmp);
          r.point = tmp.pointCount > 0 ? tmp.points[0] : b2Vec2(0, 0);
          r.normal = tmp.normal;
          break;
        }
    }
    r.swept = true;
    r.awaitBegin = false;
  }
  rb->swept_ = true;
  rb->sweptIndex_ = static_cast<int>(swept_.size());
  rb->sweptForce_ = {};
  rb->sweptTorque_ = 0;
  swept_.push_back(rb);
  // Ends the Box2D contacts quietly: the records above carry on.
  rb->body_->SetEnabled(false);
}

void World::DropSwept(Rigidbody2D* rb) {
  int i = rb->sweptIndex_;
  if (i >= 0) {
    swept_[i] = swept_.back();
    swept_[i]->sweptIndex_ = i;
    swept_.pop_back();
  }
  rb->sweptIndex_ = -1;
  rb->swept_ = false;
  for (Collider2D* c : rb->colliders_) DropSweptRecords(c);
}

void World::MakeBox2D(Rigidbody2D* rb) {
  int i = rb->sweptIndex_;
  if (i >= 0) {
    swept_[i] = swept_.back();
    swept_[i]->sweptIndex_ = i;
    swept_.pop_back();
  }
  rb->sweptIndex_ = -1;
  rb->swept_ = false;
  // Pairs Box2D confirms in its next step continue without a second enter; triggers not
  // announced yet are Box2D's to find.
  for (Collider2D* c : rb->colliders_) {
    slotScratch_.assign(c->touchSlots_.begin(), c->touchSlots_.end());
    for (int slot : slotScratch_) {
      TouchRecord& r = records_[slot];
      if (!r.swept) continue;
      if (r.pending) {
        FreeRecord(slot);
        continue;
      }
      r.swept = false;
      r.count = 0;
      r.awaitBegin = true;
      awaitingBegin_ = true;
    }
  }
  RefreshBodyEnabled(rb);
}

void World::DropSweptRecords(Collider2D* c) {
  if (c->touchSlots_.empty()) return;
  slotScratch_.assign(c->touchSlots_.begin(), c->touchSlots_.end());
  for (int slot : slotScratch_) {
    TouchRecord& r = records_[slot];
    if (!r.inUse || !(r.swept || (r.awaitBegin && r.count == 0))) continue;
    if (!r.pending) PushEvent(Kind::Exit, r.trigger, r.a, r.b);
    FreeRecord(slot);
  }
}

void World::EndAwaitedRecords() {
  if (!awaitingBegin_) return;
  awaitingBegin_ = false;
  for (int slot = 0; slot < static_cast<int>(records_.size()); ++slot) {
    TouchRecord& r = records_[slot];
    if (!r.inUse || !r.awaitBegin) continue;
    r.awaitBegin = false;
    if (r.count > 0) continue;
    PushEvent(Kind::Exit, r.trigger, r.a, r.b);
    FreeRecord(slot);
  }
}

int World::NewRecord(Collider2D* a, Collider2D* b, bool trigger) {
  int slot;
  if (!freeRecords_.empty()) {
    slot = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    slot = static_cast<int>(records_.size());
    records_.emplace_back();
  }
  TouchRecord& r = records_[slot];
  r = TouchRecord{};
  r.a = a;
  r.b = b;
  r.beganStep = stepIndex_;
  r.trigger = trigger;
  r.inUse = true;
  a->touchSlots_.push_back(slot);
  b->touchSlots_.push_back(slot);
  return slot;
}

void World::SweptTouch(Collider2D* ball, Collider2D* other, bool trigger, b2Vec2 point, b2Vec2 normalToOther) {
  int slot = FindRecord(ball, other);
  if (slot >= 0) {
    TouchRecord& r = records_[slot];
    if (r.swept && !trigger) {
      r.point = point;
      r.normal = r.a == ball ? normalToOther : -normalToOther;
    }
    return;
  }
  slot = NewRecord(ball, other, trigger);
  TouchRecord& r = records_[slot];
  r.swept = true;
  r.pending = trigger;
  r.point = point;
  r.normal = normalToOther;
  if (trigger) return;

  Event& ev = events_.emplace_back();
  ev.kind = Kind::Enter;
  ev.trigger = trigger;
  ev.a = Ref<Collider2D>(ball);
  ev.b = Ref<Collider2D>(other);
  ev.pointCount = 1;
  ev.points[0] = point;
  ev.separations[0] = 0;
  ev.normal = normalToOther;
}

namespace {

// Room a listed shape has to move in before the grid of shapes is rebuilt.
constexpr float kGridRoom = 0.1f;

// Box2D keeps polygons and edges this far out when it tests overlaps.
float SkinOf(const WorldShape& s) { return s.kind == WorldShape::Kind::Circle ? 0.0f : b2_polygonRadius; }

bool Contains(const b2AABB& outer, const b2AABB& inner) {
  return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
         outer.upperBound.x >= inner.upperBound.x && outer.upperBound.y >= inner.upperBound.y;
}

b2AABB Grow(const b2AABB& box, float by) {
  b2AABB out;
  out.lowerBound = box.lowerBound - b2Vec2(by, by);
  out.upperBound = box.upperBound + b2Vec2(by, by);
  return out;
}

b2AABB Union(const b2AABB& a, const b2AABB& b) {
  b2AABB out;
  out.lowerBound = b2Min(a.lowerBound, b.lowerBound);
  out.upperBound = b2Max(a.upperBound, b.upperBound);
  return out;
}

b2AABB BoxAround(b2Vec2 p, float r) {
  b2AABB out;
  out.lowerBound = p - b2Vec2(r, r);
  out.upperBound = p + b2Vec2(r, r);
  return out;
}

b2AABB SegmentBox(b2Vec2 a, b2Vec2 b, float r) {
  b2AABB out;
  out.lowerBound = b2Min(a, b) - b2Vec2(r, r);
  out.upperBound = b2Max(a, b) + b2Vec2(r, r);
  return out;
}

}  // namespace

void World::SweptPass(float dt) {
  if (swept_.empty()) return;
  RefreshSweepShapes(dt);
  for (size_t i = 0; i < swept_.size(); ++i) {
    Rigidbody2D* rb = swept_[i];
    if (rb->colliders_.size() == 1 && rb->colliders_[0]->fixtures_.size() == 1) SweepBall(rb, dt);
  }
}

void World::AddSweptFixtures(std::vector<b2Fixture*>* out) const {
  // Swept balls are not in Box2D's tree.
  for (Rigidbody2D* rb : swept_)
    for (Collider2D* c : rb->colliders_)
      for (b2Fixture* f : c->fixtures_) out->push_back(f);
}

void World::CollectSweepShapes() {
  sweepBodies_.clear();
  sweepShapes_.clear();
  auto add = [&](b2Body* body, Collider2D* const* colliders, size_t n) {
    SweepBody& sb = sweepBodies_.emplace_back();
    sb.body = body;
    sb.first = static_cast<int>(sweepShapes_.size());
    for (size_t i = 0; i < n; ++i) {
      Collider2D* c = colliders[i];
      const float bounciness = c->material_ ? c->material_->bounciness : 0.0f;
      c->sweepCopy_ = sweepShapesVersion_;
      c->sweepFirst_ = static_cast<int>(sweepShapes_.size());
      c->sweepCount_ = static_cast<int>(c->fixtures_.size());
      for (b2Fixture* f : c->fixtures_) {
        SweepShape& s = sweepShapes_.emplace_back();
        s.fixture = f;
        s.collider = c;
        s.layerBit = 1u << (c->cachedLayer_ & 31);
        s.body = static_cast<int>(sweepBodies_.size()) - 1;
        s.sensor = f->IsSensor();
        s.bounciness = bounciness;
      }
    }
    sb.count = static_cast<int>(sweepShapes_.size()) - sb.first;
    if (sb.count == 0) sweepBodies_.pop_back();
  };
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_ && rb->type_ != RigidbodyType2D::Dynamic && rb->body_->IsEnabled())
      add(rb->body_, rb->colliders_.data(), rb->colliders_.size());
  for (Collider2D* c : colliders_)
    if (!c->rigidbody_ && c->staticBody_) add(c->staticBody_, &c, 1);
}

void World::PlaceSweepBody(int index, float dt) {
  SweepBody& sb = sweepBodies_[index];
  b2Body* body = sb.body;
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
  for (int k = sb.first; k < sb.first + sb.count; ++k) {
    SweepShape& s = sweepShapes_[k];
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
  for (int k = sb.first; k < sb.first + sb.count; ++k) {
    SweepShape& s = sweepShapes_[k];
    b2AABB start = s.box;
    start.lowerBound += back;
    start.upperBound += back;
    s.box = Grow(Union(s.box, start), arc);
  }
}

void World::RefreshSweepShapes(float dt) {
  bool regrid = false;
  if (sweepShapesBuilt_ != sweepShapesVersion_) {
    CollectSweepShapes();
    sweepShapesBuilt_ = sweepShapesVersion_;
    for (int i = 0; i < static_cast<int>(sweepBodies_.size()); ++i) PlaceSweepBody(i, dt);
    regrid = true;
  } else {
    for (int i = 0; i < static_cast<int>(sweepBodies_.size()); ++i) {
      SweepBody& sb = sweepBodies_[i];
      const b2Transform& xf = sb.body->GetTransform();
      bool moved = !(xf.p == sb.xf.p) || xf.q.s != sb.xf.q.s || xf.q.c != sb.xf.q.c;
      bool hasVelocity = sb.body->GetType() == b2_kinematicBody &&
                         (sb.body->GetLinearVelocity().LengthSquared() > 0 || sb.body->GetAngularVelocity() != 0);
      if (!moved && !hasVelocity && !sb.moving()) continue;
      PlaceSweepBody(i, dt);
      for (int k = sb.first; k < sb.first + sb.count && !regrid; ++k)
        regrid = !Contains(sweepShapes_[k].gridBox, sweepShapes_[k].box);
    }
  }
  if (!regrid) return;
  sweepGridBoxes_.resize(sweepShapes_.size());
  for (size_t k = 0; k < sweepShapes_.size(); ++k) {
    SweepShape& s = sweepShapes_[k];
    const SweepBody& sb = sweepBodies_[s.body];
    b2AABB box = s.box;
    // A turning body stays within its reach of the centre whatever angle it gets to.
    if (sb.w != 0) box = Union(box, BoxAround(sb.center, sb.reach + std::fabs(sb.w) * dt * sb.reach));
    s.gridBox = Grow(box, kGridRoom);
    sweepGridBoxes_[k] = s.gridBox;
  }
  sweepGrid_.Build(sweepGridBoxes_.data(), static_cast<int>(sweepGridBoxes_.size()));
}

void World::GatherNearShapes(const b2AABB& box, uint32_t seenLayers) {
  sweepNear_.clear();
  sweepGrid_.Query(box, &sweepNear_);
  size_t kept = 0;
  for (int i : sweepNear_) {
    const SweepShape& s = sweepShapes_[i];
    if ((s.layerBit & seenLayers) && b2TestOverlap(s.box, box)) sweepNear_[kept++] = i;
  }
  sweepNear_.resize(kept);
}

void World::SweepBall(Rigidbody2D* rb, float dt) {
  b2Body* body = rb->body_;
  Collider2D* ball = rb->colliders_[0];
  const auto* circle = static_cast<const b2CircleShape*>(ball->fixtures_[0]->GetShape());
  const float r = circle->m_radius;
  const int layer = ball->cachedLayer_;
  const uint32_t seen = masks_[layer & 31];
  const float bounciness = ball->material_->bounciness;
  b2Vec2 p = body->GetPosition();
  b2Vec2 v = body->GetLinearVelocity();

  auto bounce = [&](b2Vec2 n, b2Vec2 vb, float otherBounciness) {
    b2Vec2 vr = v - vb;
    float vn = b2Dot(vr, n);
    if (vn >= 0) return;
    float e = -vn > kRestitutionThreshold ? std::max(bounciness, otherBounciness) : 0.0f;
    v = vb + vr - (1 + e) * vn * n;
  };

  // Pairs that came apart since the last step end now, as Box2D ends them at its next update.
  if (!ball->touchSlots_.empty()) {
    slotScratch_.assign(ball->touchSlots_.begin(), ball->touchSlots_.end());
    for (int slot : slotScratch_) {
      TouchRecord& rec = records_[slot];
      if (!rec.inUse || !rec.swept) continue;
      if (rec.pending) {
        rec.pending = false;
        rec.beganStep = stepIndex_;
        PushEvent(Kind::Enter, true, rec.a, rec.b);
      }
      Collider2D* o = rec.a == ball ? rec.b : rec.a;
      bool touching = false;
      auto check = [&](const WorldShape& s) {
        if (rec.trigger) {
          touching = touching || CircleOverlaps(s, p, r + SkinOf(s), 0);
          return;
        }
        bool inside = false;
        b2Vec2 q = ClosestPoint(s, p, &inside);
        float d = inside ? 0 : b2Distance(p, q);
        if (d <= r + kTouchSlop) {
          touching = true;
          if (d > 0) {
            b2Vec2 n = (1.0f / d) * (q - p);
            rec.point = q;
            rec.normal = rec.a == ball ? n : -n;
          }
        }
      };
      if (LayersCollide(layer, o->cachedLayer_)) {
        if (o->sweepCopy_ == sweepShapesBuilt_) {
          for (int k = o->sweepFirst_; k < o->sweepFirst_ + o->sweepCount_; ++k) check(sweepShapes_[k].geom);
        } else {
          for (b2Fixture* f : o->fixtures_) {
            WorldShape s;
            if (ToWorldShape(*f->GetShape(), 0, f->GetBody()->GetTransform(), &s)) check(s);
          }
        }
      }
      if (!touching) {
        PushEvent(Kind::Exit, rec.trigger, rec.a, rec.b);
        FreeRecord(slot);
      }
    }
  }

  // Forces and damping, in Box2D's order.
  v += dt * (rb->gravityScale_ * gravity_ + (1.0f / rb->mass_) * b2Vec2(rb->sweptForce_.x, rb->sweptForce_.y));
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
  GatherNearShapes(near, seen);

  // Something moved onto the ball (a teleported piece): put it back outside.
  for (int k : sweepNear_) {
    const SweepShape& s = sweepShapes_[k];
    if (s.sensor || !b2TestOverlap(s.box, BoxAround(p, r))) continue;
    bool inside = false;
    b2Vec2 q = ClosestPoint(s.geom, p, &inside);
    b2Vec2 n = p - q;
    float d = n.Normalize();
    if (inside) {
      n = -n;
    } else if (d >= r - kPushSlop) {
      continue;
    }
    if (d == 0) {
      n = -v;
      if (n.Normalize() == 0) n.Set(0, 1);
    }
    p = q + r * n;
    const SweepBody& sb = sweepBodies_[s.body];
    bounce(n, sb.moving() ? sb.VelocityAt(q) : b2Vec2(0, 0), s.bounciness);
    SweptTouch(ball, s.collider, false, q, -n);
  }

  // The path of this step, bounce by bounce.
  b2Vec2 segStart[kMaxSweeps + 1], segEnd[kMaxSweeps + 1];
  int segments = 0;
  float remaining = 1;
  int leaving = -1;  // the shape just bounced off, while the ball moves away from it
  for (int iter = 0; iter < kMaxSweeps && remaining > 1e-6f; ++iter) {
    const float h = dt * remaining;
    const b2Vec2 disp = h * v;
    const b2AABB path = SegmentBox(p, p + disp, r + kNearMargin);
    if (!Contains(near, path)) {
      near = Union(near, path);
      GatherNearShapes(near, seen);
    }
    const float dispLen = disp.Length();
    const b2Vec2 dispDir = dispLen > 0 ? (1.0f / dispLen) * disp : b2Vec2(0, 0);

    float bestTau = 2;
    b2Vec2 bestN(0, 0), bestPoint(0, 0);
    int best = -1;
    for (int k : sweepNear_) {
      const SweepShape& s = sweepShapes_[k];
      // A convex shape the ball leaves is not met again on a straight path.
      if (s.sensor || k == leaving || !b2TestOverlap(s.box, path)) continue;
      const SweepBody& sb = sweepBodies_[s.body];
      SweepResult hit;
      float tau;
      if (!sb.moving()) {
        if (dispLen < 1e-9f || !SweepCircle(s.geom, p, dispDir, r, dispLen, &hit)) continue;
        tau = hit.t / dispLen;
        if (tau >= bestTau) continue;
        bestPoint = hit.point;
      } else {
        // Kinematic bodies have moved already: sweep in their frame, from where they were.
        b2Vec2 bodyDisp = h * sb.VelocityAt(p);
        b2Vec2 rel = disp - bodyDisp;
        float len = rel.Length();
        if (len < 1e-9f || !SweepCircle(s.geom, p + bodyDisp, (1.0f / len) * rel, r, len, &hit)) continue;
        tau = hit.t / len;
        if (tau >= bestTau) continue;
        // Back from the body's pose at the end of the step to where it was at the touch.
        const float lateBy = (1 - tau) * h;
        const b2Rot turn(-lateBy * sb.w);
        bestPoint = sb.center - lateBy * sb.v + b2Mul(turn, hit.point - sb.center);
        hit.normal = b2Mul(turn, hit.normal);
      }
      bestTau = tau;
      bestN = hit.normal;
      best = k;
    }
    segStart[segments] = p;
    if (best < 0) {
      p += disp;
      segEnd[segments++] = p;
      remaining = 0;
      break;
    }
    p += bestTau * disp;
    segEnd[segments++] = p;
    remaining *= 1 - bestTau;
    const SweepShape& s = sweepShapes_[best];
    const SweepBody& sb = sweepBodies_[s.body];
    // Against a moving surface the bounce is relative to the surface where it is touched.
    bounce(bestN, sb.moving() ? sb.VelocityAt(bestPoint) : b2Vec2(0, 0), s.bounciness);
    SweptTouch(ball, s.collider, false, bestPoint, -bestN);
    leaving = b2Dot(v - (sb.moving() ? sb.VelocityAt(p) : b2Vec2(0, 0)), bestN) >= 0 ? best : -1;
  }

  // Shapes it ends up touching without running into them (sliding along a wall it was put
  // against): Box2D counts those as touching too.
  const b2AABB touchBox = BoxAround(p, r + kTouchSlop);
  for (int k : sweepNear_) {
    const SweepShape& s = sweepShapes_[k];
    if (s.sensor || !b2TestOverlap(s.box, touchBox) || FindRecord(ball, s.collider) >= 0) continue;
    bool inside = false;
    b2Vec2 q = ClosestPoint(s.geom, p, &inside);
    b2Vec2 n = q - p;
    float d = n.Normalize();
    if (inside || d > r + kTouchSlop || d == 0) continue;
    // Still closing in: next step's sweep meets it and bounces in the same step.
    const SweepBody& sb = sweepBodies_[s.body];
    if (b2Dot(v - (sb.moving() ? sb.VelocityAt(q) : b2Vec2(0, 0)), n) > 0) continue;
    SweptTouch(ball, s.collider, false, q, n);
  }

  // Trigger areas the path went through, even ones it crossed within the step.
  for (int k : sweepNear_) {
    const SweepShape& s = sweepShapes_[k];
    if (!s.sensor) continue;
    // Box2D's overlap test counts the polygon skin.
    const float reach = r + SkinOf(s.geom);
    for (int i = 0; i < segments; ++i) {
      if (!b2TestOverlap(s.box, SegmentBox(segStart[i], segEnd[i], reach))) continue;
      bool inside = false;
      b2Vec2 q = ClosestPoint(s.geom, segStart[i], &inside);
      bool touched = inside || b2Distance(segStart[i], q) < reach;
      if (!touched) {
        b2Vec2 d = segEnd[i] - segStart[i];
        float len = d.Normalize();
        SweepResult hit;
        touched = len > 0 && SweepCircle(s.geom, segStart[i], d, reach, len, &hit);
      }
      if (touched) {
        SweptTouch(ball, s.collider, true, q, b2Vec2(0, 0));
        break;
      }
    }
  }

  body->SetTransform(p, body->GetAngle() + dt * w);
  body->SetLinearVelocity(v);
  body->SetAngularVelocity(w);
  // While its objects are at hand.
  WritePose(rb);
}

}  // namespace engine::physics_detail
