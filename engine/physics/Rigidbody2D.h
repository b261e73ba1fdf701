#pragma once
// A 2D rigid body on its object. Colliders on the object and its children (without a nearer
// body of their own) move with it. Dynamic bodies always carry mass (1 unless set), so they
// never slip through static colliders. After each step a moving body writes its pose to the
// transform; a transform moved by code or a tween carries the body along before the next step.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

class b2Body;

namespace engine {

namespace physics_detail {
class World;
class SweptBalls;
}

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  ENGINE_TYPE_NAME("Rigidbody2D")
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  float mass() const { return mass_; }
  void SetMass(float mass);  // kept above zero
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // Off: the body and its colliders leave the simulation but keep their settings.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // Continuous collision also against other moving bodies (fast balls).
  CollisionDetectionMode2D collisionDetectionMode() const {
    return bullet_ ? CollisionDetectionMode2D::Continuous : CollisionDetectionMode2D::Discrete;
  }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode) { SetBullet(mode == CollisionDetectionMode2D::Continuous); }
  bool bullet() const { return bullet_; }
  void SetBullet(bool bullet);

  // The body's pose (world position, angle in degrees).
  Vec2 position() const;
  float rotation() const;
  // Teleports the body (and the transform) at once.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // Moves the body to p (or turns it to the angle) during the next step, sweeping through
  // what lies between: a kinematic body moved this way pushes dynamic ones.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_detail::World;
  friend class physics_detail::SweptBalls;
  friend class Collider2D;

  void ApplyMass();
  void ApplySettings();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool simulated_ = true;
  bool bullet_ = false;
  bool inWorld_ = false;
  bool destroying_ = false;

  // Values kept while the body does not exist yet (object never active).
  Vec2 pendingVelocity_{};
  float pendingAngularVelocity_ = 0;  // radians per second

  bool movePending_ = false;
  Vec2 moveTarget_{};
  bool rotatePending_ = false;
  float rotateTarget_ = 0;  // radians
  Vec2 savedVelocity_{};
  float savedAngular_ = 0;

  // Moved by the world's own swept integrator instead of Box2D (balls that meet no other
  // moving body); the Box2D body is then switched off but keeps the pose and velocity.
  bool swept_ = false;
  int sweptIndex_ = -1;
  Vec2 sweptForce_{};
  float sweptTorque_ = 0;
  const Collider2D* sweptLastHit_ = nullptr;  // what it bounced off last; compared, never read
  // Waiting for its path to be decided again; the layers it counted as a dynamic body's.
  bool eligibilityDirty_ = false;
  uint32_t dynamicLayers_ = 0;

  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  uint64_t syncVersion_ = ~0ull;
  float writtenAngle_ = 0;  // radians, the angle last written to the transform
  int worldIndex_ = -1;
};

}  // namespace engine
