/*
 * Forwards the static physics calls to the one World, turning engine vectors and signed masks into
 * Box2D vectors and unsigned bit masks, and World's hits back into RaycastHit2D records. Casts
 * normalise the direction first, so distances are in world units however long the caller's vector
 * was. Layer numbers outside 0 to 31 are refused here, because World::SetMask wraps them and would
 * change another layer's row. The settings live in World, so a world reset puts them back to their
 * defaults.
 */
#include "engine/physics/Physics2D.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using physics_detail::World;

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// dir must be the unit vector the cast used, or the centroid would not match h.t. The collider is
// not null, since World::Cast skips fixtures without one.
RaycastHit2D ToHit(const World::CastHit& h, Vec2 origin, Vec2 dir, float distance) {
  RaycastHit2D hit;
  hit.collider = h.collider;
  hit.rigidbody = h.collider->attachedRigidbody();
  hit.transform = &h.collider->transform();
  hit.point = {h.point.x, h.point.y};
  hit.normal = {h.normal.x, h.normal.y};
  // A circle of radius 0.5 cast from (0, 0) along +x at a wall at x = 3 has t = 2.5: the centroid
  // is (2.5, 0), the point (3, 0).
  hit.centroid = origin + dir * h.t;
  hit.distance = h.t;
  // A cast of length 0 is allowed, hence the guard. World cuts the reach at 1e6 but the fraction
  // uses the caller's distance, so it is close to 0 for the default 1e30.
  hit.fraction = distance > 0 ? h.t / distance : 0;
  return hit;
}

std::vector<RaycastHit2D> CastImpl(Vec2 origin, float radius, Vec2 direction, float distance, int32_t mask,
                                   bool all) {
  std::vector<RaycastHit2D> out;
  Vec2 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (dir.SqrLength() == 0 || !(distance >= 0)) return out;
  // Keeps its capacity between calls on the same thread; World::Cast clears it first.
  static thread_local std::vector<World::CastHit> hits;
  World::Get().Cast({origin.x, origin.y}, {dir.x, dir.y}, radius > 0 ? radius : 0, distance,
                    static_cast<uint32_t>(mask), all, &hits);
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(ToHit(h, origin, dir, distance));
  return out;
}

// Asks World for the nearest hit alone, so the list holds at most one entry and no result vector
// is built.
RaycastHit2D CastFirst(Vec2 origin, float radius, Vec2 direction, float distance, int32_t mask) {
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !(distance >= 0)) return {};
  static thread_local std::vector<World::CastHit> hits;
  World::Get().Cast({origin.x, origin.y}, {dir.x, dir.y}, radius > 0 ? radius : 0, distance,
                    static_cast<uint32_t>(mask), false, &hits);
  if (hits.empty()) return {};
  return ToHit(hits.front(), origin, dir, distance);
}

}  // namespace

Vec2 Physics2D::gravity() { return World::Get().gravity(); }
void Physics2D::SetGravity(Vec2 g) { World::Get().SetGravity(g); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  World::Get().SetPairIgnored(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return !World::Get().LayersCollide(layerA, layerB);
}

int32_t Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer)) return 0;
  return static_cast<int32_t>(World::Get().Mask(layer));
}

void Physics2D::SetLayerCollisionMask(int layer, int32_t mask) {
  if (!ValidLayer(layer)) return;
  World::Get().SetMask(layer, static_cast<uint32_t>(mask));
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
  return CastFirst(origin, 0, direction, distance, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   int32_t layerMask) {
  return CastFirst(origin, radius, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
  return CastImpl(origin, 0, direction, distance, layerMask, true);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   int32_t layerMask) {
  return CastImpl(origin, radius, direction, distance, layerMask, true);
}

// Returns the first collider the query comes to, which is not a choice by distance or depth.
Collider2D* Physics2D::OverlapPoint(Vec2 point, int32_t layerMask) {
  static thread_local std::vector<Collider2D*> found;
  World::Get().Overlap({point.x, point.y}, 0, static_cast<uint32_t>(layerMask), false, true, &found);
  return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int32_t layerMask) {
  static thread_local std::vector<Collider2D*> found;
  World::Get().Overlap({center.x, center.y}, radius, static_cast<uint32_t>(layerMask), false, false, &found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int32_t layerMask) {
  // A local list, not a shared scratch one, because it is handed to the caller.
  std::vector<Collider2D*> found;
  World::Get().Overlap({center.x, center.y}, radius, static_cast<uint32_t>(layerMask), true, false, &found);
  return found;
}

bool Physics2D::queriesHitTriggers() { return World::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { World::Get().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return World::Get().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool hit) { World::Get().queriesStartInColliders = hit; }

int Physics2D::velocityIterations() { return World::Get().velocityIterations; }
int Physics2D::positionIterations() { return World::Get().positionIterations; }
void Physics2D::SetIterations(int velocityIterations, int positionIterations) {
  // Zero and negative counts become 1, so the solver runs at least once.
  World::Get().velocityIterations = velocityIterations > 0 ? velocityIterations : 1;
  World::Get().positionIterations = positionIterations > 0 ? positionIterations : 1;
}

bool Physics2D::autoSimulation() { return World::Get().autoSimulation; }
void Physics2D::SetAutoSimulation(bool on) { World::Get().autoSimulation = on; }

// Works with autoSimulation off. When called from inside a contact callback the step runs, but
// Dispatch returns at once and the new events wait for the next dispatch.
void Physics2D::Simulate(float step) {
  World& w = World::Get();
  w.Step(step);
  w.Dispatch();
}

void Physics2D::SyncTransforms() { World::Get().SyncTransforms(); }

bool Physics2D::sweptBalls() { return World::Get().sweptBalls; }
void Physics2D::SetSweptBalls(bool on) { World::Get().sweptBalls = on; }
int Physics2D::sweptBodyCount() { return World::Get().sweptCount(); }

int Physics2D::bodyCount() { return World::Get().bodyCount(); }
int Physics2D::contactCount() { return World::Get().touchingPairs(); }

}  // namespace engine
