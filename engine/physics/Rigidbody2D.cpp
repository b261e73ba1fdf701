/*
 * Holds a rigid body's settings in its own fields and mirrors them into a Box2D body while one
 * exists. Setters store the value and then forward it, so a value set without a body stays in the
 * field; pose and velocity getters read the body and fall back to the transform or the pending
 * fields. The world singleton is told when the component is enabled, disabled or destroyed.
 * Setting a pose updates transform, body and recorded change versions together. While swept_ is
 * set, forces are gathered here or turned into velocity instead of going to Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  // Any one of the three shows that the world may still refer to this object.
  if (body_ || !colliders_.empty() || worldIndex_ >= 0) {
    // Only reached when OnDestroy never ran; the colliders go with the object as well.
    destroying_ = true;
    physics_detail::World& w = physics_detail::World::Get();
    // Iterates over a copy, so the loop stays valid even if detaching edits colliders_.
    std::vector<Collider2D*> held = colliders_;
    for (Collider2D* c : held) w.DetachCollider(c);
    w.RigidbodyDestroyed(this);
  }
}

void Rigidbody2D::OnEnable() { physics_detail::World::Get().RigidbodyEnabled(this); }
void Rigidbody2D::OnDisable() { physics_detail::World::Get().RigidbodyDisabled(this); }
void Rigidbody2D::OnDestroy() { physics_detail::World::Get().RigidbodyDestroyed(this); }

// Scales the mass data Box2D derives from the fixtures to mass_. The centre is kept and the
// inertia follows the mass: fixtures giving mass 4 and I 2, with mass_ 1, end at mass 1 and I 0.5.
void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  // Box2D gives a body whose shapes have no density no mass at all, and such a body passes
  // through static colliders: the body's mass is always set here.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0) {
    md.I *= mass_ / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  physics_detail::World::RestIfStill(body_);
  // Box2D's SetType recomputes the mass from the fixtures, so mass_ has to be put back afterwards.
  ApplyMass();
  // The swept balls keep shape copies of non-dynamic bodies only, so a type change alters which
  // bodies belong there.
  physics_detail::World::Get().SweepInputsChanged(nullptr);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  pendingVelocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

// Radians are used inside and degrees outside, for the live body and the pending value alike.
float Rigidbody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a fixed-rotation body that is given a spin.
  pendingAngularVelocity_ = freezeRotation_ ? 0.0f : degreesPerSecond * kDeg2Rad;
  if (body_) body_->SetAngularVelocity(pendingAngularVelocity_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  // Changing the fixed-rotation flag makes Box2D reset the mass data, which would drop mass_.
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative and NaN all fail the comparison and become 1e-6, which keeps the divisions by
  // mass_ finite.
  mass_ = mass > 1e-6f ? mass : 1e-6f;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  physics_detail::World::Get().RefreshBodyEnabled(this);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) {
    Vec3 p = transform().position();
    return {p.x, p.y};
  }
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vec2 p) {
  Transform& t = transform();
  Vec3 cur = t.position();
  t.SetPosition({p.x, p.y, cur.z});
  if (!body_) return;
  body_->SetTransform({p.x, p.y}, body_->GetAngle());
  // SetTransform does not wake a sleeping body, which would then hang where it was put.
  if (type_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
  // Read after the transform was written, so this change counts as already carried to the body.
  // Colliders can sit on child objects, whose transforms have versions of their own.
  syncVersion_ = t.changeVersion();
  for (Collider2D* c : colliders_) c->syncVersion_ = c->transform().changeVersion();
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  Vec3 e = t.eulerAngles();
  t.SetEulerAngles({e.x, e.y, degrees});
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  writtenAngle_ = degrees * kDeg2Rad;
  if (type_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
  syncVersion_ = t.changeVersion();
  for (Collider2D* c : colliders_) c->syncVersion_ = c->transform().changeVersion();
}

// Only records the target; a second call before the step replaces the first. The turn has its own
// flag, so a move and a turn can both be pending.
void Rigidbody2D::MovePosition(Vec2 p) {
  movePending_ = true;
  moveTarget_ = p;
  physics_detail::World::Get().QueueMove(this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  rotatePending_ = true;
  rotateTarget_ = degrees * kDeg2Rad;
  physics_detail::World::Get().QueueMove(this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  // The Box2D body of a swept ball is switched off, so an impulse changes the velocity here (3 on
  // mass 2 adds 1.5), while a force waits in sweptForce_ until the sweep uses and clears it.
  if (swept_) {
    if (mode == ForceMode2D::Impulse)
      body_->SetLinearVelocity(body_->GetLinearVelocity() + (1.0f / mass_) * b2Vec2(force.x, force.y));
    else
      sweptForce_ += force;
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (swept_) {
    if (freezeRotation_) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D reports inertia about the body origin; taking off mass times squared centre distance
    // gives it about the centre of mass. With I 5, mass 2 and centre (1, 0) that is 3, so an
    // angular impulse of 6 adds 2 radians per second.
    float inertia = md.I - md.mass * b2Dot(md.center, md.center);
    if (inertia <= 0) return;
    if (mode == ForceMode2D::Impulse)
      body_->SetAngularVelocity(body_->GetAngularVelocity() + torque / inertia);
    else
      sweptTorque_ += torque;
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

// A swept ball counts as awake whatever its switched-off body says; without a body the answer is
// false.
bool Rigidbody2D::IsAwake() const { return body_ && (swept_ || body_->IsAwake()); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
