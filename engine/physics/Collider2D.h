#pragma once
// 2D colliders. A collider joins the nearest Rigidbody2D on its object or its parents; without
// one it is static, held at its object's pose (moving the object moves it before the next step).
// Sizes follow the object's world scale. Disabling the component or deactivating the object
// takes the collider out of the world.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

namespace physics_detail {
class World;
class SweptBalls;
}

class Collider2D : public Component {
  ENGINE_TYPE_NAME("Collider2D")
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // Without a material of its own the collider uses the default (friction 0.4, bounciness 0).
  std::optional<PhysicsMaterial2D> sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);
  void ClearSharedMaterial();

  // The body this collider is part of, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // True while the collider takes part in the simulation.
  bool IsInWorld() const { return !fixtures_.empty(); }

  // World-space queries against this collider alone.
  bool OverlapPoint(Vec2 point) const;
  Rect bounds() const;  // empty rectangle while not in the world
  // Whether this collider currently touches the other one (a contact or a trigger overlap).
  bool IsTouching(const Collider2D* other) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider2D();
  // Maps points of this object's local space into the frame of the body the fixtures go on.
  struct ShapeContext {
    b2Body* body = nullptr;
    Vec2 origin, ex, ey;       // affine map: origin + ex * x + ey * y
    float radiusScale = 1;     // circles scale by the larger world axis
    Vec2 Map(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  };
  virtual void BuildShapes(const ShapeContext& ctx) = 0;
  // Creates one fixture for a Box2D shape with this collider's material and trigger flag.
  void AddFixture(const ShapeContext& ctx, const b2Shape& shape);
  // Call after changing a shape parameter: the fixtures are rebuilt.
  void ShapeChanged();

 private:
  friend class physics_detail::World;
  friend class physics_detail::SweptBalls;
  friend class Rigidbody2D;

  uint64_t id_;
  bool isTrigger_ = false;
  bool inWorld_ = false;    // enabled in an active object, not being destroyed
  bool destroying_ = false;
  Vec2 offset_{};
  std::optional<PhysicsMaterial2D> material_;

  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* staticBody_ = nullptr;  // own body while no rigidbody holds the collider
  std::vector<b2Fixture*> fixtures_;

  // What the fixtures were built from, to notice moves, scale and layer changes cheaply.
  uint64_t syncVersion_ = ~0ull;
  int cachedLayer_ = 0;
  Vec3 builtScale_{1, 1, 1};
  Vec2 builtRelPos_{};
  float builtRelAngle_ = 0;

  int worldIndex_ = -1;               // slot in the world's collider list
  std::vector<int> touchSlots_;       // contact records this collider is part of
  // Its shapes in the swept balls' copy: first and count are valid while sweepCopy_ is not 0.
  uint64_t sweepCopy_ = 0;
  int sweepFirst_ = 0, sweepCount_ = 0;
};

class CircleCollider2D : public Collider2D {
  ENGINE_TYPE_NAME("CircleCollider2D")
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const ShapeContext& ctx) override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  ENGINE_TYPE_NAME("BoxCollider2D")
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(const ShapeContext& ctx) override;

 private:
  Vec2 size_{1, 1};
};

// A closed outline. Convex outlines of up to 8 points are one shape; others are cut into
// triangles.
class PolygonCollider2D : public Collider2D {
  ENGINE_TYPE_NAME("PolygonCollider2D")
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const ShapeContext& ctx) override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line of two-sided segments (walls).
class EdgeCollider2D : public Collider2D {
  ENGINE_TYPE_NAME("EdgeCollider2D")
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const ShapeContext& ctx) override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
