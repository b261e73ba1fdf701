#pragma once
// The 2D physics world: one per run, made on first use. It steps in every fixed step of the main
// loop (Time::fixedDeltaTime) and then sends the contact and trigger callbacks of that step.
//
// Gravity is (0, -9.81) by default; bodies the game drives by velocity (balls) set their
// gravity scale to 0. Layers 0-31 collide with each other unless a pair is switched off with
// IgnoreLayerCollision; the same matrix filters contacts and triggers, and casts take a mask.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Physics2D {
 public:
  static constexpr int32_t kAllLayers = -1;
  static constexpr int32_t kIgnoreRaycastLayer = 1 << 2;
  static constexpr int32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

  static Vec2 gravity();
  static void SetGravity(Vec2 g);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static int32_t GetLayerCollisionMask(int layer);  // bit i: the layer collides with layer i
  static void SetLayerCollisionMask(int layer, int32_t mask);

  // First hit along the ray or the swept circle, within distance; an invalid hit when none.
  // A circle that starts touching a collider it moves away from does not see it, so a cast
  // from a bounce point finds the next surface.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e30f,
                              int32_t layerMask = kDefaultRaycastLayers);
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = 1e30f,
                                 int32_t layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = 1e30f,
                                              int32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = 1e30f,
                                                 int32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vec2 point, int32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, int32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   int32_t layerMask = kDefaultRaycastLayers);

  // Whether casts and overlaps report triggers (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Whether a cast that starts inside a collider reports it at distance 0 (default true).
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool hit);

  static int velocityIterations();
  static int positionIterations();
  static void SetIterations(int velocityIterations, int positionIterations);

  // Off: the main loop no longer steps the world; Simulate still does.
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);
  // One step of the given length followed by its callbacks.
  static void Simulate(float step);
  // Brings bodies to transforms moved since the last step (casts do this themselves).
  static void SyncTransforms();

  // The fast path for balls: instead of Box2D's solver, a ball is swept along its velocity
  // against the static and kinematic shapes its layer sees, bouncing off each with the larger
  // of the two bouncinesses and no friction (relative to the surface where it touches, for a
  // moving or turning body), up to 8 bounces a step. Hundreds of balls cost little and the
  // cost grows linearly with their number.
  // A body goes this way when it is dynamic and simulated, has exactly one collider, a circle
  // centred on the body and not a trigger, with a material of its own whose friction is 0
  // (frictionless bounces give no spin, so the result is Box2D's), on a layer that collides
  // with no dynamic body (balls on a layer that ignores itself). This is checked before every
  // step, so a material the ball code sets later, a layer, body type or collision matrix
  // change takes effect at the next step. Every other body stays with Box2D.
  // Callbacks are those Box2D's path gives: the same steps and order, normals and velocities.
  // Box2D keeps a skin of 0.01 around polygons and edges: points differ by about that much,
  // and a slow ball that ends a step inside the skin is told of the contact one step earlier
  // here. A trigger the ball passes through within a single step still gets its enter and
  // exit (in the next step, when Box2D reports overlaps), where Box2D reports nothing.
  // Where the two paths differ on purpose, the swept one decides so:
  //  - Seams: shapes reached at the same moment, within Box2D's contact distance of each other
  //    (both bricks of a seam for a ball landing within about 0.035 of it, a stacked wall),
  //    each get a contact in that step, and the ball reflects once, off the combined surface
  //    (a flat underside stays flat; Box2D turns a slanted ball off the other brick's corner).
  //  - Every bounce is a hit: a ball that keeps touching a shape (a narrow gap between facing
  //    bricks) gets a new enter for every bounce off it, not one while the pair touches.
  //    Bounces off one collider in a row (the corners of an outline) are one touch.
  //  - A ball pinched between a kinematic body and a static shape never leaves the field nor
  //    gains speed: it goes on with the mover's speed at the mover's surface, and a static
  //    shape always has the last word on where the ball may be.
  //  - A moving body that meets a resting or receding ball does so at the moment of touch, not
  //    at its pose at the end of the step.
  //  - A ball whose centre lies exactly on a face is pushed out along that face's normal.
  //  - A trigger the ball is inside when a step starts is entered in that step (as Box2D does
  //    for a ball made inside it).
  //  - Corner normals are exact (from the corner to the centre at the touch), as the aim line's
  //    casts give them; Box2D's skin rounds the corner and tilts them by a few degrees.
  // On by default; off sends every ball through Box2D, for comparison.
  static bool sweptBalls();
  static void SetSweptBalls(bool on);
  static int sweptBodyCount();  // balls on the fast path after the last step

  // Bodies and colliders currently in the world (for tests and diagnostics).
  static int bodyCount();
  static int contactCount();  // touching contact pairs
};

}  // namespace engine
