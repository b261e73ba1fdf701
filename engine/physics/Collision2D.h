#pragma once
// What contact callbacks and casts hand to game code. Pointers in these records are valid
// during the callback (or right after the cast) only; keep a Ref to hold on to an object.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct PhysicsMaterial2D {
  float bounciness = 0.0f;  // restitution; a pair takes the larger of the two
  float friction = 0.4f;    // a pair takes sqrt(a * b)
};

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;           // points from the other collider towards this one
  float separation = 0;  // negative when overlapping
  Vec2 relativeVelocity;
  Collider2D* collider = nullptr;       // the other object's
  Collider2D* otherCollider = nullptr;  // this object's
};

// Handed to OnCollisionEnter2D/Stay2D/Exit2D of a component on one of the two objects.
// Naming as game code expects it: `collider` and `rigidbody` belong to the other object,
// `otherCollider` and `otherRigidbody` to the receiving one.
struct Collision2D {
  static constexpr int kMaxContacts = 2;

  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  SceneObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // The other body's velocity minus the receiver's, after the step.
  Vec2 relativeVelocity;
  int contactCount = 0;
  ContactPoint2D contacts[kMaxContacts];
  bool enabled = true;

  const ContactPoint2D& GetContact(int i) const { return contacts[i < 0 ? 0 : (i >= kMaxContacts ? kMaxContacts - 1 : i)]; }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vec2 point;      // on the surface of the collider
  Vec2 normal;     // surface normal at point
  Vec2 centroid;   // centre of the cast shape when it touches (point itself for rays)
  float distance = 0;
  float fraction = 0;  // distance / the cast's maximum distance

  bool valid() const { return collider != nullptr; }
  explicit operator bool() const { return valid(); }
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };

}  // namespace engine
