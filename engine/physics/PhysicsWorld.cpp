/*
 * Keeps a Box2D world in line with the scene's bodies and colliders and turns its contacts into
 * component callbacks. A step pulls changed transforms in, picks the balls that leave Box2D for
 * the sweeper, runs both, writes poses back and finds overlaps of triggers on static and kinematic
 * bodies. Contacts of either path share touch records, which decide when a pair enters, stays or
 * exits. Events are only queued during a step; Dispatch sends them afterwards, when callbacks may
 * change the world. Casts and overlaps sync transforms first and then test the exact shapes.
 */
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
struct Pose {
  b2Vec2 p;
  float angle;  // radians
};

Pose PoseOf(const Transform& t) {
  Vec3 p = t.position();
  return {{p.x, p.y}, t.eulerAngles().z * kDeg2Rad};
}

// Gives the shortest signed turn, within half a circle either way: from 350 to 10 degrees the raw
// difference is -340, and the remainder makes it +20.
float AngleDelta(float from, float to) { return std::remainder(to - from, 2.0f * b2_pi); }

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// Gathers every fixture whose broad-phase box meets the query box; returning true keeps the query
// going. Those boxes are larger than the shapes, so callers must still test the shapes themselves.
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

// Removes one entry by moving the last into its place, so the order of the list is not kept. A
// value that is not there is ignored.
template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

}  // namespace

// Constant-time removal through the index each item stores. The moved entry gets its index before
// the item's is set to -1, so removing the last entry, where both are the same object, still ends
// with -1. An index of -1 means not listed, which makes a second removal harmless.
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
  // Every layer starts out colliding with every layer, itself included.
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
  // Runs whether or not autoSimulation is on, so events queued by hand-made steps or by removed
  // colliders still go out.
  MainLoop::AddHook(LoopPhase::PhysicsDispatch, [this] { Dispatch(); });
  MainLoop::AddHook(LoopPhase::WorldReset, [this] { Reset(); });
}

// Replaces any earlier b2World, which frees all its bodies and fixtures; engine objects must not
// keep pointers to them. The listener and filter belong to a single b2World and have to be set on
// each new one.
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
  // Leftover objects lose their pointers into the old world before it is freed. With worldIndex_
  // at -1 their later removal from the lists does nothing.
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
  for (Rigidbody2D* rb : eligibilityDirty_) rb->eligibilityDirty_ = false;
  eligibilityDirty_.clear();
  for (int& n : dynamicLayerCount_) n = 0;
  sweeper_.Clear();
  // Null stands for everything: the next step decides afresh for each body which path it takes.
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
  // Comes last because the new world takes its gravity from gravity_, which has just been set
  // back.
  CreateWorld();
}

// Bodies are destroyed through here so that the sweeper hears of it while the pointer is still
// valid.
void World::DestroyBody(b2Body* body) {
  sweeper_.BodyGone(body);
  world_->DestroyBody(body);
}

// Spreads a change as narrowly as it can. Null touches everything; a static or kinematic body only
// concerns the sweeper, as something balls hit; a dynamic body is queued for a new decision on its
// own path. A dynamic body without a Rigidbody2D behind it makes the next step decide for all.
void World::SweepInputsChanged(const b2Body* body) {
  if (!body) {
    ++eligibilityVersion_;
    sweeper_.BodyChanged(nullptr);
  } else if (body->GetType() != b2_dynamicBody) {
    sweeper_.BodyChanged(body);
  } else if (auto* rb = reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer)) {
    MarkEligibility(rb);
  } else {
    ++eligibilityVersion_;
  }
}

Vec2 World::gravity() const { return {gravity_.x, gravity_.y}; }

void World::SetGravity(Vec2 g) {
  gravity_ = {g.x, g.y};
  world_->SetGravity(gravity_);
}

// ---------------------------------------------------------------------------------------------
// Bodies

void World::EnsureBody(Rigidbody2D* rb) {
  // RigidbodyEnabled and AttachCollider both call this, so whichever runs first makes the body and
  // the other finds it.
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
  // A collider may ask for the body before the component is enabled; the body then starts disabled
  // and RefreshBodyEnabled switches it on later.
  def.enabled = rb->inWorld_ && rb->simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  rb->syncVersion_ = t.changeVersion();
  // WritePose compares with this value exactly, so a body that does not turn leaves the
  // transform's rotation alone.
  rb->writtenAngle_ = pose.angle;
  rb->worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  rb->ApplyMass();
}

// Brings the Box2D body's enabled flag in line with the component. A swept ball is live yet
// disabled in Box2D, so the two paths do not both move it. When it stops being live it leaves the
// swept list first, which also queues its exits.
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

// Makes the body, or moves the existing one to where the object is now, then takes over colliders
// below it whose nearest rigidbody has become this one. The pose has to be set before
// RefreshBodyEnabled, or the body would come back at its old place.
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
  // Set first, because FindRigidbody skips bodies with this flag; otherwise the colliders attached
  // again below would find this one.
  rb->destroying_ = true;
  rb->inWorld_ = false;
  // A copy, since DetachCollider removes entries from rb->colliders_ while the loop runs.
  std::vector<Collider2D*> held = rb->colliders_;
  for (Collider2D* c : held) DetachCollider(c);
  // Colliders that stay (only the body went) become static or join an outer body.
  for (Collider2D* c : held)
    if (c->inWorld_ && !c->destroying_ && c->gameObject() && c->gameObject()->activeInHierarchy()) AttachCollider(c);
  if (rb->swept_) DropSwept(rb);
  // The last dynamic body on a layer going may let balls that meet that layer go fast.
  const uint32_t layersBefore = DynamicLayers();
  CountDynamicLayers(rb, 0);
  if (DynamicLayers() != layersBefore) ++eligibilityVersion_;
  // The queue holds raw pointers, so the body must leave it before it goes away.
  if (rb->eligibilityDirty_) {
    rb->eligibilityDirty_ = false;
    EraseValue(eligibilityDirty_, rb);
  }
  if (rb->body_) {
    DestroyBody(rb->body_);
    rb->body_ = nullptr;
  }
  SwapRemoveIndexed(bodies_, rb);
}

// Walks from the collider's own object up through its parents; the nearest live rigidbody wins.
// Whether that body is enabled is not asked, so a switched-off body keeps its colliders instead of
// leaving them behind as static shapes.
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
  // A collider that still has fixtures counts as attached; building again would double its shapes.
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
    // The collider had a static body of its own while no rigidbody was above it. A rebuild keeps
    // that body, so it is dropped here once an owner has appeared.
    if (c->staticBody_) {
      DestroyBody(c->staticBody_);
      c->staticBody_ = nullptr;
    }
  } else {
    c->rigidbody_ = nullptr;
    Pose pose = PoseOf(c->transform());
    // After a rebuild the static body is still there and is only moved to the present pose.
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
  // A rebuilt collider kept its place in the list and must not be added twice.
  if (c->worldIndex_ < 0) {
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
  }
  BuildFixtures(c, body);
  if (rb) rb->ApplyMass();
}

// Describes the collider's frame in body space and lets the collider build its shapes from that.
// The frame is the image of the local origin and of the two unit axes, so offset, rotation, scale
// and mirroring of the whole parent chain are covered.
void World::BuildFixtures(Collider2D* c, b2Body* body) {
  const Transform& t = c->transform();
  const b2Transform& bx = body->GetTransform();
  auto map = [&](float x, float y) {
    Vec3 w = t.TransformPoint({x, y, 0});
    return b2MulT(bx, b2Vec2(w.x, w.y));
  };
  // For a collider on the body's own object, scaled by (2, 1), this gives o = (0, 0), ex = (2, 0)
  // and ey = (0, 1) at any rotation, because the body's rotation cancels out.
  b2Vec2 o = map(0, 0);
  b2Vec2 ex = map(1, 0) - o;
  b2Vec2 ey = map(0, 1) - o;
  Vec3 ls = t.lossyScale();
  Collider2D::ShapeContext ctx;
  ctx.body = body;
  ctx.origin = {o.x, o.y};
  ctx.ex = {ex.x, ex.y};
  ctx.ey = {ey.x, ey.y};
  // A single factor for radii: a scale of (2, -3) gives 3.
  ctx.radiusScale = std::max(std::fabs(ls.x), std::fabs(ls.y));
  c->cachedLayer_ = c->gameObject()->layer();
  // SyncCollider compares the transform with these values to tell whether the shapes still fit.
  c->builtScale_ = ls;
  c->builtRelPos_ = ctx.origin;
  c->builtRelAngle_ = std::atan2(ex.y, ex.x);
  c->syncVersion_ = t.changeVersion();
  c->BuildShapes(ctx);
  SweepInputsChanged(body);
}

// Takes a collider out of its body and ends its touching pairs. With forRebuild it keeps its
// static body and its slot in colliders_, so a rebuild during the loop in SyncBodies does not
// reorder the list being walked.
void World::DetachCollider(Collider2D* c, bool forRebuild) {
  // The owner has to be looked up now, as rigidbody_ and staticBody_ are cleared further down.
  if (b2Body* owner = c->rigidbody_ ? c->rigidbody_->body_ : c->staticBody_) SweepInputsChanged(owner);
  DropOverlaps(c);
  // Box2D holds no contacts for swept pairs, so destroying the fixtures would not end them; their
  // exits are queued here.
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
    // The mass depends on the remaining fixtures. A body about to be destroyed does not need it.
    if (!rb->destroying_) rb->ApplyMass();
  }
  if (forRebuild) return;
  if (c->staticBody_) {
    DestroyBody(c->staticBody_);
    c->staticBody_ = nullptr;
  }
  SwapRemoveIndexed(colliders_, c);
}

// Ends every touch of the collider, so a pair that still touches afterwards gets an exit and then
// a new enter.
void World::RebuildCollider(Collider2D* c) {
  DetachCollider(c, true);
  if (c->inWorld_ && !c->destroying_) {
    AttachCollider(c);
  } else {
    // The first call left the static body and the list entry in place; this one removes them.
    DetachCollider(c, false);
  }
}

void World::RefreshMaterial(Collider2D* c) {
  // Bounciness counts for the sweeper, and having a material of its own with friction 0 decides
  // whether a ball may be swept.
  if (!c->fixtures_.empty()) SweepInputsChanged(c->fixtures_[0]->GetBody());
  // Without a material the defaults apply: bounciness 0 and friction 0.4.
  PhysicsMaterial2D m = c->material_.value_or(PhysicsMaterial2D{});
  for (b2Fixture* f : c->fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
    // Box2D stores the mixed friction and restitution in each contact when it is made, so existing
    // contacts must be told to mix again.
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
  // Keeps the matrix symmetric: the layer's row is replaced and its bit is copied into every other
  // row. Clearing bit 5 in the mask of layer 3 also clears bit 3 in the mask of layer 5.
  // LayersCollide can then be asked in either order.
  layer &= 31;
  masks_[layer] = mask;
  for (int other = 0; other < 32; ++other) {
    uint32_t bit = 1u << layer;
    if ((mask >> other) & 1u)
      masks_[other] |= bit;
    else
      masks_[other] &= ~bit;
  }
  // Contacts that already exist were filtered with the old matrix; Refilter makes Box2D check them
  // again in its next step.
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
  // A ball may be swept only if its layer meets no dynamic body, so a new matrix can change the
  // answer for all of them.
  ++eligibilityVersion_;
}

// Changes one bit in the row of a; SetMask mirrors it into the row of b.
void World::SetPairIgnored(int a, int b, bool ignore) {
  uint32_t mask = masks_[a & 31];
  uint32_t bit = 1u << (b & 31);
  SetMask(a, ignore ? (mask & ~bit) : (mask | bit));
}

// Uses the cached layers, which change only in BuildFixtures and in SyncCollider, where the
// fixtures are refiltered too. A fixture without a collider meets nothing.
bool World::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return false;
  return w_->LayersCollide(ca->cachedLayer_, cb->cachedLayer_);
}

// ---------------------------------------------------------------------------------------------
// Contact records and events

int World::FindRecord(const Collider2D* a, const Collider2D* b) const {
  // The sides may be stored in either order, so both are compared. Each record's slot is listed
  // with both colliders, so looking through one list is enough.
  for (int slot : a->touchSlots_) {
    const TouchRecord& r = records_[slot];
    if ((r.a == a && r.b == b) || (r.a == b && r.b == a)) return slot;
  }
  return -1;
}

// Reads the contact's world points and turns the normal so that it points from a to the other
// collider. Box2D's runs from fixture A to fixture B, and a may own either.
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

// A pair of colliders has one record however many of their fixtures touch. The first contact makes
// the record and queues the enter; further ones only raise the count.
void World::OnBegin(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  int slot = FindRecord(a, b);
  // Either another fixture pair of the same two colliders, or a pair carried over from the swept
  // path that Box2D now confirms. Neither gets a second enter.
  if (slot >= 0) {
    TouchRecord& r = records_[slot];
    r.awaitBegin = false;
    // Takes the first free place. When all are taken the contact is still counted, so the exit
    // comes only after the last one ends.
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
  // The record is kept even if nobody listens to the enter, since stays, exits and IsTouching rely
  // on it.
  if (!(ListenersOf(a, b) & KindBit(Kind::Enter, r.trigger))) return;

  Event& ev = events_.emplace_back();
  ev.kind = Kind::Enter;
  ev.trigger = r.trigger;
  ev.a = Ref<Collider2D>(a);
  ev.b = Ref<Collider2D>(b);
  ev.pointCount = 0;
  // Sensor contacts carry no manifold, so triggers have no points to read.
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
  // Must come before FreeRecord, which wipes the colliders out of r.
  PushEvent(Kind::Exit, r.trigger, r.a, r.b);
  FreeRecord(slot);
}

// Slots are recycled and records_ is not compacted, so the slot numbers kept in other colliders'
// touchSlots_ stay right.
void World::FreeRecord(int slot) {
  TouchRecord& r = records_[slot];
  EraseValue(r.a->touchSlots_, slot);
  EraseValue(r.b->touchSlots_, slot);
  r = TouchRecord{};
  freeRecords_.push_back(slot);
}

// Queues an event without points. The sides are held as Refs because either object may be gone by
// the time Dispatch runs.
void World::PushEvent(Kind kind, bool trigger, Collider2D* a, Collider2D* b) {
  if (!(ListenersOf(a, b) & KindBit(kind, trigger))) return;
  Event& ev = events_.emplace_back();
  ev.kind = kind;
  ev.trigger = trigger;
  ev.a = Ref<Collider2D>(a);
  ev.b = Ref<Collider2D>(b);
  ev.pointCount = 0;
}

// Ends the overlaps found by TriggerPass that involve this collider. remove_if keeps the order of
// the rest, which TriggerPass needs for its merge.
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
  // A pending record is a trigger touch whose enter has not been queued, so it does not count as
  // touching yet.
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
  if (c->fixtures_.empty()) {
    // A shape without area (an object scaled from 0, as pieces appear) gets its fixtures as
    // soon as its scale changes; otherwise it would stay out of the world for good.
    if (c->inWorld_ && !c->destroying_ && !(c->transform().lossyScale() == c->builtScale_)) RebuildCollider(c);
    if (c->fixtures_.empty()) return;
  }
  int layer = c->gameObject()->layer();
  // The fixtures are refiltered because the filter looks at the cached layer; the owner is
  // reported because the layer also decides which balls may be swept.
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
    // The object was moved under another parent, or a rigidbody above it came or went; the shapes
    // belong on a different body.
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
      // Works out the origin and x axis the way BuildFixtures does and compares them with what was
      // built. The tolerance of 1e-5 absorbs rounding, which would otherwise rebuild the collider
      // and break its touches as the parent moves.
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
  // Box2D makes no contacts between two bodies that are both not dynamic, so triggers on such
  // bodies are listed for TriggerPass.
  if (forStep && c->isTrigger_ && !c->fixtures_.empty() &&
      c->fixtures_[0]->GetBody()->GetType() != b2_dynamicBody)
    kinematicTriggers_.push_back(c);
}

// Pulls changes made by code into Box2D, bodies before colliders, because child shapes are
// measured against their body's pose. With forStep false, as before a cast, pending moves are left
// for the next real step.
void World::SyncBodies(float dt, bool forStep) {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    // A swept ball is disabled in Box2D but still follows its transform.
    if (!body->IsEnabled() && !rb->swept_) continue;
    const Transform& t = rb->transform();
    uint64_t v = t.changeVersion();
    if (v != rb->syncVersion_) {
      rb->syncVersion_ = v;
      Pose pose = PoseOf(t);
      // A changed version does not have to mean a changed 2D pose, and the body is only moved and
      // woken when it does.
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
      // Picks the velocity that reaches the target in exactly this step: 0.1 units with dt = 0.02
      // needs 5 units per second. The real velocity is saved first and PostStep puts it back.
      body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
      body->SetAwake(true);
    }
    if (rb->rotatePending_) {
      rb->savedAngular_ = body->GetAngularVelocity();
      // Takes the shorter way round: from 350 to 10 degrees the body turns by +20, not by -340.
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

// Undoes the velocities borrowed for pending moves and writes the new poses to the transforms.
// Restoring has to come before the sleep test, so that a body that fell asleep gets its velocity
// back as well.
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

// Copies the body's pose to the transform and touches only what changed. The z position and the x
// and y rotation stay as the scene set them.
void World::WritePose(Rigidbody2D* rb) {
  b2Body* body = rb->body_;
  Transform& t = rb->transform();
  b2Vec2 p = body->GetPosition();
  float angle = body->GetAngle();
  Vec3 cur = t.position();
  if (cur.x != p.x || cur.y != p.y) t.SetPosition({p.x, p.y, cur.z});
  // Compared with the last angle synced, not with the transform's, since going through degrees and
  // back could differ by rounding and cause a write in each step.
  if (angle != rb->writtenAngle_) {
    Vec3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, angle * kRad2Deg});
    rb->writtenAngle_ = angle;
  }
  uint64_t v = t.changeVersion();
  if (v != rb->syncVersion_) {
    // Our own write: not a move by code.
    rb->syncVersion_ = v;
    // Marks the colliders as in sync too, so SyncCollider does not take this write for a move of
    // theirs.
    for (Collider2D* c : rb->colliders_) c->syncVersion_ = c->transform().changeVersion();
  }
}

// Finds the trigger pairs Box2D does not report, those with no dynamic body. It tests each listed
// trigger against nearby shapes, sorts the pairs found and compares them with the previous step's
// to get enters and exits.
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
        // Two static bodies give no trigger events; at least one side has to be kinematic.
        if (tb->GetType() == b2_staticBody && gb->GetType() == b2_staticBody) continue;
        Collider2D* o = ColliderOf(g);
        if (!o || o == t || !LayersCollide(t->cachedLayer_, o->cachedLayer_)) continue;
        if (!ShapesOverlap(*f->GetShape(), 0, tb->GetTransform(), *g->GetShape(), 0, gb->GetTransform(),
                           kOverlapMargin))
          continue;
        // Ordered by id, so a pair found from both sides, when both are triggers, gets the same
        // key and is merged into one.
        Collider2D* lo = t->id_ < o->id_ ? t : o;
        Collider2D* hi = lo == t ? o : t;
        overlapFound_.push_back({lo->id_, hi->id_, lo, hi, stepIndex_});
      }
    }
  }
  auto key = [](const OverlapPair& p) { return std::pair(p.idA, p.idB); };
  std::sort(overlapFound_.begin(), overlapFound_.end(),
            [&](const OverlapPair& x, const OverlapPair& y) { return key(x) < key(y); });
  // Colliders with several fixtures can yield the same pair more than once.
  overlapFound_.erase(std::unique(overlapFound_.begin(), overlapFound_.end(),
                                  [&](const OverlapPair& x, const OverlapPair& y) { return key(x) == key(y); }),
                      overlapFound_.end());
  // overlaps_ is kept sorted the same way: merge old and new.
  overlapsNext_.clear();
  size_t i = 0, j = 0;
  // Walks both sorted lists together. With old pairs (1,2), (3,4) and new pairs (3,4), (5,6), the
  // pair (1,2) exits, (3,4) carries on and (5,6) enters.
  while (i < overlaps_.size() || j < overlapFound_.size()) {
    if (j == overlapFound_.size() || (i < overlaps_.size() && key(overlaps_[i]) < key(overlapFound_[j]))) {
      PushEvent(Kind::Exit, true, overlaps_[i].a, overlaps_[i].b);
      ++i;
    } else if (i == overlaps_.size() || key(overlapFound_[j]) < key(overlaps_[i])) {
      PushEvent(Kind::Enter, true, overlapFound_[j].a, overlapFound_[j].b);
      overlapsNext_.push_back(overlapFound_[j]);
      ++j;
    } else {
      // Keeps the old entry with its earlier beganStep; the new one carries the current step, and
      // Dispatch would then leave out the stay.
      overlapsNext_.push_back(overlaps_[i]);
      ++i;
      ++j;
    }
  }
  overlaps_.swap(overlapsNext_);
}

void World::Step(float dt) {
  // Box2D is locked while it runs its own step and its callbacks, and must not be stepped again
  // from there.
  if (world_->IsLocked() || dt <= 0) return;
  // Counted up first, so that each record made during this step carries its number and gets no
  // stay on top of its enter.
  ++stepIndex_;
  SyncBodies(dt, true);
  world_->Step(dt, velocityIterations, positionIterations);
  // Only after Box2D's step is it known which pairs of balls handed back to it are still touching.
  EndAwaitedRecords();
  // The sweep runs after Box2D has moved the kinematic bodies, and before PostStep puts back the
  // velocities borrowed for their moves.
  sweeper_.Pass(dt);
  PostStep();
  TriggerPass();
  stepPending_ = true;
}

void World::Dispatch() {
  // A callback that calls Simulate gets here again; the list being walked must not be swapped out,
  // so the new events wait.
  if (dispatchingNow_) return;
  if (events_.empty() && !stepPending_) return;
  dispatching_.clear();
  // Swapping empties the queue for events made by callbacks and lets both lists keep their
  // capacity.
  dispatching_.swap(events_);
  // Stays come from the records as they are now, once per dispatch even after several steps, and
  // go behind the enters and exits already queued.
  if (stepPending_) {
    stepPending_ = false;
    for (const TouchRecord& r : records_) {
      // A pair that began in this step has had its enter and gets its first stay in the next.
      if (!r.inUse || r.pending || r.beganStep == stepIndex_) continue;
      // Nobody on either side handles a stay: nothing to make.
      if (!(ListenersOf(r.a, r.b) & StayBit(r.trigger))) continue;
      Event& ev = dispatching_.emplace_back();
      ev.kind = Kind::Stay;
      ev.trigger = r.trigger;
      ev.a = Ref<Collider2D>(r.a);
      ev.b = Ref<Collider2D>(r.b);
      ev.pointCount = 0;
      if (r.trigger) continue;
      // There is no Box2D contact for a swept pair, so the point and normal of its last touch are
      // used.
      if (r.swept) {
        ev.pointCount = 1;
        ev.points[0] = r.point;
        ev.separations[0] = 0;
        ev.normal = r.normal;
        continue;
      }
      // One contact is enough for the event; the first live one supplies the points.
      for (b2Contact* c : r.contacts)
        if (c) {
          FillPoints(c, r.a, &ev);
          break;
        }
    }
    for (const OverlapPair& p : overlaps_) {
      if (p.beganStep == stepIndex_ || !(ListenersOf(p.a, p.b) & detail::kTriggerStay)) continue;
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
    // The event's normal points from a to b, while each receiver expects it to point towards
    // itself. For a ball a above a brick b it is (0, -1): the ball is sent (0, 1), the brick (0,
    // -1).
    SendSide(ev, a, b, -1.0f);
    // The callbacks for the first side may have destroyed either collider.
    a = ev.a.Get();
    b = ev.b.Get();
    if (!a || !b) continue;
    SendSide(ev, b, a, 1.0f);
  }
  dispatching_.clear();
  dispatchingNow_ = false;
}

// Joins the callback bits of the collider's own object with those of its rigidbody's object, since
// SendSide calls both.
uint8_t World::ListenersOf(const Collider2D* c) {
  uint8_t m = c->gameObject()->contactHooks();
  if (c->rigidbody_) m |= c->rigidbody_->gameObject()->contactHooks();
  return m;
}

// The columns have to follow the numeric order of Kind, which is used as the index.
uint8_t World::KindBit(Kind kind, bool trigger) {
  static constexpr uint8_t kBits[2][3] = {
      {detail::kCollisionEnter, detail::kCollisionStay, detail::kCollisionExit},
      {detail::kTriggerEnter, detail::kTriggerStay, detail::kTriggerExit}};
  return kBits[trigger ? 1 : 0][static_cast<int>(kind)];
}

// Builds the record from the view of self and sends it to the components of self's object, then to
// those of its rigidbody's object if that is a different one. Triggers pass only the other
// collider, so their record stays empty.
void World::SendSide(const Event& ev, Collider2D* self, Collider2D* other, float normalSign) {
  const uint8_t bit = KindBit(ev.kind, ev.trigger);
  if (!(ListenersOf(self) & bit)) return;
  Collision2D col;
  if (!ev.trigger) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->rigidbody_;
    col.otherRigidbody = self->rigidbody_;
    col.gameObject = other->gameObject();
    col.transform = &other->transform();
    // Read when the event is sent, so velocities set by earlier callbacks show here. A collider
    // without a rigidbody counts as standing still.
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
  // Null when both are the same object, so its components are not called twice. Held as a Ref
  // because the first round of callbacks may destroy it.
  Ref<SceneObject> rbRef(rbObj != obj ? rbObj : nullptr);
  CallComponents(obj, ev, &col, self, other);
  if (rbRef && ev.a && ev.b) CallComponents(rbRef.Get(), ev, &col, self, other);
}

void World::CallComponents(SceneObject* obj, const Event& ev, Collision2D* col, Collider2D* self,
                           Collider2D* other) {
  const uint8_t bit = KindBit(ev.kind, ev.trigger);
  if (!(obj->contactHooks() & bit)) return;
  Ref<SceneObject> objRef(obj);
  // Read once, so components added by a callback are not called for this event.
  int n = obj->componentCount();
  for (int i = 0; i < n; ++i) {
    // Checked before each component: the one before may have destroyed the object or either
    // collider.
    if (!objRef || !ev.a || !ev.b) return;
    Component* comp = obj->GetComponentAt(i);
    if (!comp || !(comp->contactHooks() & bit) || !comp->IsAlive() || !comp->isActiveAndEnabled()) continue;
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
  // Works in two stages: the broad phase gives the fixtures near the cast's bounding box, then
  // each is swept exactly. Without all, out ends up with the nearest hit or empty.
  out->clear();
  if (autoSyncTransforms) SyncTransforms();
  // Cuts the default length of 1e30 to 1e6, which keeps the box and the sweep within usable float
  // range. A NaN distance passes through min and is refused by the next test.
  float reach = std::min(distance, 1e6f);
  if (!(reach >= 0)) return;
  const b2AABB box = SegmentBox(origin, origin + reach * dir, radius);
  castScratch_.clear();
  Collect collect(&castScratch_);
  world_->QueryAABB(&collect, box);
  AddSweptFixtures(&castScratch_);
  for (b2Fixture* f : castScratch_) {
    Collider2D* c = ColliderOf(f);
    if (!c) continue;
    // Looks at the object's present layer, and the mask has one bit per layer: layer 3 is tested
    // with bit 3.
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
    // A collider made of several fixtures is reported once, with its nearest hit.
    auto same = std::find_if(out->begin(), out->end(), [&](const CastHit& h) { return h.collider == c; });
    if (same == out->end())
      out->push_back({c, s.t, s.point, s.normal});
    else if (s.t < same->t)
      *same = {c, s.t, s.point, s.normal};
  }
  // Stable, so hits at equal distance keep the order in which they were found.
  if (all)
    std::stable_sort(out->begin(), out->end(), [](const CastHit& x, const CastHit& y) { return x.t < y.t; });
}

// Reports colliders that contain the point or come within the radius of it, each once. Without all
// it stops at the first match in query order, which need not be the nearest.
void World::Overlap(b2Vec2 center, float radius, uint32_t mask, bool all, bool pointOnly,
                    std::vector<Collider2D*>* out) {
  out->clear();
  if (autoSyncTransforms) SyncTransforms();
  float r = pointOnly ? 0.0f : std::max(radius, 0.0f);
  // The small margin gives a point query a box with some area.
  const b2AABB box = BoxAround(center, r + 1e-6f);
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
      // A circle that just touches the surface counts as overlapping.
      hit = inside || b2Distance(center, q) <= r;
    }
    if (!hit || std::find(out->begin(), out->end(), c) != out->end()) continue;
    out->push_back(c);
    if (!all) return;
  }
}

// ---------------------------------------------------------------------------------------------
// Swept balls: which take that path, and their contact records (the path itself is SweptBalls).

bool World::SweepEligible(const Rigidbody2D* rb, uint32_t dynamicLayers) const {
  // A collider being rebuilt or without a shape fails the tests below, so the body goes to Box2D
  // until it has exactly one fitting fixture.
  if (!sweptBalls || !rb->body_ || rb->type_ != RigidbodyType2D::Dynamic || !rb->inWorld_ || !rb->simulated_)
    return false;
  if (rb->colliders_.size() != 1) return false;
  const Collider2D* c = rb->colliders_[0];
  if (c->isTrigger_ || !c->inWorld_ || c->fixtures_.size() != 1 || &c->transform() != &rb->transform())
    return false;
  const b2Shape* shape = c->fixtures_[0]->GetShape();
  if (shape->GetType() != b2Shape::e_circle) return false;
  // Compares squared lengths: an offset of up to 1e-6 units still counts as centred.
  if (static_cast<const b2CircleShape*>(shape)->m_p.LengthSquared() > 1e-12f) return false;
  // Without friction a bounce needs no spin, so the sweep matches Box2D's answer.
  if (!c->material_ || c->material_->friction != 0) return false;
  // The ball is dynamic itself, so its own layer is among the dynamic ones. A ball on layer 8
  // passes only if row 8 has bit 8 cleared and no bit of another layer that holds a dynamic body.
  return (masks_[c->cachedLayer_ & 31] & dynamicLayers) == 0;
}

// The layers on which this body can be met as a dynamic one. Swept balls count too, since they are
// dynamic bodies like the rest.
uint32_t World::DynamicLayerBits(const Rigidbody2D* rb) const {
  if (rb->type_ != RigidbodyType2D::Dynamic || !rb->inWorld_ || !rb->simulated_ || rb->destroying_) return 0;
  uint32_t bits = 0;
  // A collider without a shape meets nothing.
  for (const Collider2D* c : rb->colliders_)
    if (c->inWorld_ && !c->fixtures_.empty()) bits |= 1u << (c->cachedLayer_ & 31);
  return bits;
}

// Applies the difference between the body's old and new layers to the counters. Going from layer 8
// to layer 9 takes one off count 8 and adds one to count 9. The bits are remembered in the body,
// so calling this twice with the same value changes nothing.
void World::CountDynamicLayers(Rigidbody2D* rb, uint32_t bits) {
  for (int i = 0; i < 32; ++i) {
    const uint32_t bit = 1u << i;
    dynamicLayerCount_[i] += ((bits & bit) != 0) - ((rb->dynamicLayers_ & bit) != 0);
  }
  rb->dynamicLayers_ = bits;
}

uint32_t World::DynamicLayers() const {
  uint32_t bits = 0;
  for (int i = 0; i < 32; ++i)
    if (dynamicLayerCount_[i] > 0) bits |= 1u << i;
  return bits;
}

// The flag keeps a body from being queued twice. A body that is not in bodies_ is left out, as it
// has no place in the decision.
void World::MarkEligibility(Rigidbody2D* rb) {
  if (rb->eligibilityDirty_ || rb->worldIndex_ < 0) return;
  rb->eligibilityDirty_ = true;
  eligibilityDirty_.push_back(rb);
}

// Decides for changed bodies, or for all of them after a global change, whether Box2D or the
// sweeper moves them. It costs almost nothing when nothing was marked.
void World::UpdateSwept() {
  const bool all = eligibilitySeen_ != eligibilityVersion_ || sweptBallsSeen_ != sweptBalls;
  if (!all && eligibilityDirty_.empty()) return;
  eligibilitySeen_ = eligibilityVersion_;
  sweptBallsSeen_ = sweptBalls;
  // Deciding may mark bodies again (a ball handed back to Box2D): those wait for the next step.
  dirtyScratch_.swap(eligibilityDirty_);
  eligibilityDirty_.clear();
  for (Rigidbody2D* rb : dirtyScratch_) rb->eligibilityDirty_ = false;
  const uint32_t before = DynamicLayers();
  // All counts are brought up to date before any decision, because each ball's answer depends on
  // the layers of every dynamic body.
  for (Rigidbody2D* rb : all ? bodies_ : dirtyScratch_) CountDynamicLayers(rb, DynamicLayerBits(rb));
  const uint32_t dynamicLayers = DynamicLayers();
  // A body on a layer no dynamic body was on (or the last one leaving it) can change every ball.
  for (Rigidbody2D* rb : all || before != dynamicLayers ? bodies_ : dirtyScratch_) {
    bool eligible = SweepEligible(rb, dynamicLayers);
    if (eligible && !rb->swept_)
      MakeSwept(rb);
    else if (!eligible && rb->swept_)
      MakeBox2D(rb);
  }
  dirtyScratch_.clear();
}

// Moves a ball from Box2D to the sweeper without a break in its touches: the records are marked as
// swept first, and OnEnd then keeps them when disabling the body ends the contacts.
void World::MakeSwept(Rigidbody2D* rb) {
  Collider2D* ball = rb->colliders_[0];
  for (int slot : ball->touchSlots_) {
    TouchRecord& r = records_[slot];
    if (r.b == ball) {
      std::swap(r.a, r.b);
      for (b2Contact* c : r.contacts)
        if (c) {
          Event tmp;
          // With the sides swapped the normal has to point away from the ball, so it is read
          // again. This must happen while the Box2D contact still exists.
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

// For a ball that leaves the world or loses its body: its records end with exits. MakeBox2D, in
// contrast, lets them carry on.
void World::DropSwept(Rigidbody2D* rb) {
  int i = rb->sweptIndex_;
  if (i >= 0) {
    swept_[i] = swept_.back();
    // Comes before rb's own index is cleared, so it also works when rb is the last entry.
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
    // A copy, because FreeRecord takes slots out of touchSlots_ during the loop.
    slotScratch_.assign(c->touchSlots_.begin(), c->touchSlots_.end());
    for (int slot : slotScratch_) {
      TouchRecord& r = records_[slot];
      if (!r.swept) continue;
      if (r.pending) {
        FreeRecord(slot);
        continue;
      }
      r.swept = false;
      // Box2D has no contacts for this pair yet. OnBegin counts from zero, and EndAwaitedRecords
      // ends the pair if the count is still zero after the next step.
      r.count = 0;
      r.awaitBegin = true;
      awaitingBegin_ = true;
    }
  }
  // With swept_ cleared this enables the Box2D body again, and its contacts can form in the coming
  // step.
  RefreshBodyEnabled(rb);
}

void World::DropSweptRecords(Collider2D* c) {
  if (c->touchSlots_.empty()) return;
  slotScratch_.assign(c->touchSlots_.begin(), c->touchSlots_.end());
  for (int slot : slotScratch_) {
    TouchRecord& r = records_[slot];
    // Also takes pairs waiting for Box2D to confirm them: they have no contact whose end would
    // close them.
    if (!r.inUse || !(r.swept || (r.awaitBegin && r.count == 0))) continue;
    // A pending pair has had no enter, so it gets no exit.
    if (!r.pending) PushEvent(Kind::Exit, r.trigger, r.a, r.b);
    FreeRecord(slot);
  }
}

// Closes the pairs of handed-back balls that Box2D's step did not confirm. The flag avoids a walk
// over all records in the other steps.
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
    // May move the whole array, so a TouchRecord reference taken before a call to NewRecord must
    // not be used after it.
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

void World::AddSweptFixtures(std::vector<b2Fixture*>* out) const {
  // Swept balls are not in Box2D's tree.
  for (Rigidbody2D* rb : swept_)
    for (Collider2D* c : rb->colliders_)
      for (b2Fixture* f : c->fixtures_) out->push_back(f);
}

// Called for a ball's touch found outside Box2D; it keeps the pair's record and queues the enter.
// The normal must point from the ball to the other collider.
void World::SweptTouch(Collider2D* ball, Collider2D* other, Touch how, b2Vec2 point, b2Vec2 normalToOther) {
  const bool trigger = how == Touch::TriggerNow || how == Touch::TriggerLater;
  int slot = FindRecord(ball, other);
  if (slot >= 0) {
    TouchRecord& r = records_[slot];
    // A trigger the ball is already in needs nothing more, and a record not marked as swept is
    // left alone.
    if (!r.swept || trigger) return;
    r.point = point;
    r.normal = r.a == ball ? normalToOther : -normalToOther;
    // Touches other than a bounce only refresh the point and normal, which the next stay event
    // uses.
    if (how != Touch::Bounce || r.pending) return;
    // Every bounce is a hit, also off a shape the ball never stopped touching.
    r.beganStep = stepIndex_;
  } else {
    slot = NewRecord(ball, other, trigger);
    TouchRecord& r = records_[slot];
    r.swept = true;
    r.pending = how == Touch::TriggerLater;
    r.point = point;
    r.normal = normalToOther;
    // The enter is held back; while pending is set, Dispatch, IsTouching and touchingPairs pass
    // over the record.
    if (r.pending) return;
    if (trigger) {
      PushEvent(Kind::Enter, true, ball, other);
      return;
    }
  }
  // Reached by new solid touches and by repeated bounces. PushEvent is not used because this event
  // carries a point and a normal.
  if (!(ListenersOf(ball, other) & detail::kCollisionEnter)) return;
  Event& ev = events_.emplace_back();
  ev.kind = Kind::Enter;
  ev.trigger = false;
  ev.a = Ref<Collider2D>(ball);
  ev.b = Ref<Collider2D>(other);
  ev.pointCount = 1;
  ev.points[0] = point;
  ev.separations[0] = 0;
  ev.normal = normalToOther;
}

}  // namespace engine::physics_detail
