#pragma once
// Internal: the Box2D world behind Physics2D, the components' bookkeeping, contact records and
// the callback queue. Game code uses Physics2D, Rigidbody2D and the colliders instead.
//
// Bodies and colliders reach Box2D only through this class. Balls that can meet no other
// dynamic body are moved by our own swept integrator instead of Box2D (SweptBalls), behind the
// same component calls.
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneGraph.h"
#include "engine/physics/BoxGrid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeSweep.h"
#include "engine/physics/SweptBalls.h"

namespace engine::physics_detail {

// Restitution applies down to this approach speed: slow grazing bounces still bounce.
constexpr float kRestitutionThreshold = 0.01f;

class World {
 public:
  static World& Get();

  b2World& box2d() { return *world_; }

  // Rigidbody2D
  void EnsureBody(Rigidbody2D* rb);
  void RigidbodyEnabled(Rigidbody2D* rb);
  void RigidbodyDisabled(Rigidbody2D* rb);
  void RigidbodyDestroyed(Rigidbody2D* rb);
  void RefreshBodyEnabled(Rigidbody2D* rb);

  // Colliders
  void AttachCollider(Collider2D* c);
  // Removes the fixtures; forRebuild keeps the collider's own body and its list slot.
  void DetachCollider(Collider2D* c, bool forRebuild = false);
  void RebuildCollider(Collider2D* c);
  void RefreshMaterial(Collider2D* c);
  // Fixtures, a layer, a material, a body type or whether a body takes part changed on body
  // (null: on any). For a dynamic body, whether it goes the fast way is decided again before
  // the next step; for a static or kinematic one, the fast path's copy of its shapes is made
  // anew. Nothing else is looked at again.
  void SweepInputsChanged(const b2Body* body);

  // Layer matrix
  bool LayersCollide(int a, int b) const { return (masks_[a & 31] >> (b & 31)) & 1u; }
  uint32_t Mask(int layer) const { return masks_[layer & 31]; }
  void SetMask(int layer, uint32_t mask);
  void SetPairIgnored(int a, int b, bool ignore);

  // Stepping
  void Step(float dt);
  void Dispatch();
  void SyncTransforms();

  // Queries (direction must be unit length)
  struct CastHit {
    Collider2D* collider;
    float t;
    b2Vec2 point, normal;
  };
  void Cast(b2Vec2 origin, b2Vec2 dir, float radius, float distance, uint32_t mask, bool all,
            std::vector<CastHit>* out);
  void Overlap(b2Vec2 center, float radius, uint32_t mask, bool all, bool pointOnly,
               std::vector<Collider2D*>* out);

  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  int touchingPairs() const;
  int bodyCount() const { return world_->GetBodyCount(); }
  int sweptCount() const { return static_cast<int>(swept_.size()); }

  // Settings
  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  bool autoSimulation = true;
  bool autoSyncTransforms = true;
  bool sweptBalls = true;
  int velocityIterations = 8;
  int positionIterations = 3;

  static Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
  }

 private:
  friend class SweptBalls;

  World();
  void Reset();
  void DestroyBody(b2Body* body);
  void CreateWorld();

  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    bool trigger;
    Ref<Collider2D> a, b;
    int pointCount;
    b2Vec2 points[2];
    float separations[2];
    b2Vec2 normal;  // from a towards b
  };

  // One touching collider pair, made of one or more Box2D contacts between their fixtures.
  struct TouchRecord {
    static constexpr int kSlots = 4;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    b2Contact* contacts[kSlots] = {};
    int count = 0;  // touching Box2D contacts, also those past the slots
    uint64_t beganStep = 0;
    bool trigger = false;
    bool inUse = false;
    // Held by the swept integrator rather than by Box2D contacts; a is the swept ball.
    bool swept = false;
    // Handed back to Box2D: ends unless Box2D reports the pair touching in the next step.
    bool awaitBegin = false;
    // A trigger a swept ball met on its path in this step. Box2D notices an overlap with a
    // trigger one step after it happens, so the enter is sent then too.
    bool pending = false;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};  // from a towards b
  };

  // A trigger overlap Box2D does not report: neither body is dynamic.
  struct OverlapPair {
    uint64_t idA, idB;
    Collider2D* a;
    Collider2D* b;
    uint64_t beganStep;
  };

  class Listener : public b2ContactListener {
   public:
    explicit Listener(World* w) : w_(w) {}
    void BeginContact(b2Contact* contact) override { w_->OnBegin(contact); }
    void EndContact(b2Contact* contact) override { w_->OnEnd(contact); }

   private:
    World* w_;
  };
  class Filter : public b2ContactFilter {
   public:
    explicit Filter(World* w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    World* w_;
  };

  void OnBegin(b2Contact* contact);
  void OnEnd(b2Contact* contact);
  int FindRecord(const Collider2D* a, const Collider2D* b) const;
  // Removes an item that keeps its own place in the list (worldIndex_), moving the last one into it.
  template <class T>
  static void SwapRemoveIndexed(std::vector<T*>& list, T* item);
  // A fresh touch record for the pair, listed on both colliders.
  int NewRecord(Collider2D* a, Collider2D* b, bool trigger);
  void FreeRecord(int slot);
  void FillPoints(b2Contact* contact, const Collider2D* a, Event* ev) const;
  void DropOverlaps(Collider2D* c);
  void PushEvent(Kind kind, bool trigger, Collider2D* a, Collider2D* b);

  void SyncBodies(float dt, bool forStep);
  void PostStep();
  void TriggerPass();
  void SyncCollider(Collider2D* c, bool forStep);
  void BuildFixtures(Collider2D* c, b2Body* body);
  Rigidbody2D* FindRigidbody(Collider2D* c) const;

  // Which balls take the swept path.
  bool SweepEligible(const Rigidbody2D* rb, uint32_t dynamicLayers) const;
  uint32_t DynamicLayerBits(const Rigidbody2D* rb) const;
  void CountDynamicLayers(Rigidbody2D* rb, uint32_t bits);
  uint32_t DynamicLayers() const;
  void MarkEligibility(Rigidbody2D* rb);
  void UpdateSwept();
  void MakeSwept(Rigidbody2D* rb);
  void MakeBox2D(Rigidbody2D* rb);
  void DropSwept(Rigidbody2D* rb);
  void DropSweptRecords(Collider2D* c);
  void AddSweptFixtures(std::vector<b2Fixture*>* out) const;
  void WritePose(Rigidbody2D* rb);
  // What the swept path found: a touch, a bounce (a fresh enter even while the pair touches),
  // or a trigger the ball is in at the start of the step or reached on its way.
  enum class Touch : uint8_t { Contact, Bounce, TriggerNow, TriggerLater };
  void SweptTouch(Collider2D* ball, Collider2D* other, Touch how, b2Vec2 point, b2Vec2 normalToOther);
  void EndAwaitedRecords();

  // Which callbacks the objects of a collider (and of its body) have anyone for: no event of
  // a kind nobody handles is made.
  static uint8_t ListenersOf(const Collider2D* c);
  static uint8_t ListenersOf(const Collider2D* a, const Collider2D* b) { return ListenersOf(a) | ListenersOf(b); }
  static uint8_t StayBit(bool trigger) { return trigger ? detail::kTriggerStay : detail::kCollisionStay; }
  static uint8_t KindBit(Kind kind, bool trigger);
  void SendSide(const Event& ev, Collider2D* self, Collider2D* other, float normalSign);
  void CallComponents(SceneObject* obj, const Event& ev, Collision2D* collision, Collider2D* self,
                      Collider2D* other);

  std::unique_ptr<b2World> world_;
  Listener listener_{this};
  Filter filter_{this};
  b2Vec2 gravity_{0.0f, -9.81f};
  uint32_t masks_[32];

  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;

  std::vector<TouchRecord> records_;
  std::vector<int> freeRecords_;
  std::vector<Event> events_;
  std::vector<Event> dispatching_;
  bool dispatchingNow_ = false;
  bool stepPending_ = false;  // a step ran whose stay callbacks are not sent yet

  std::vector<Collider2D*> kinematicTriggers_;
  std::vector<OverlapPair> overlaps_, overlapsNext_, overlapFound_;
  std::vector<b2Fixture*> queryScratch_;
  std::vector<b2Fixture*> castScratch_;
  std::vector<Rigidbody2D*> swept_;
  std::vector<int> slotScratch_;
  bool awaitingBegin_ = false;

  SweptBalls sweeper_{*this};
  // Which balls go the fast way is worked out again only for bodies something changed on, and
  // for every body when a setting, the matrix or the layers dynamic bodies are on changed.
  uint64_t eligibilityVersion_ = 1;
  uint64_t eligibilitySeen_ = 0;
  bool sweptBallsSeen_ = true;
  std::vector<Rigidbody2D*> eligibilityDirty_, dirtyScratch_;
  int dynamicLayerCount_[32] = {};

  uint64_t stepIndex_ = 0;
};

}  // namespace engine::physics_detail
