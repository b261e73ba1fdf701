#pragma once
// Internal: the swept path for balls. Box2D's continuous collision scans every contact for each
// time-of-impact event, which grows with the square of the number of fast balls. A ball that
// can only meet static and kinematic shapes (its layer collides with no dynamic body) is moved
// here instead: an exact sweep of its circle against the shapes around its path, reflecting at
// each hit. Its Box2D body is switched off meanwhile and only carries the pose and velocity, so
// the component calls stay the same. The world (PhysicsWorld.h) decides which balls come here
// and keeps the contact records; this class keeps its own copy of the static and kinematic
// shapes, placed in world space and listed on a grid, and changes only the entries of a body
// whose shapes were added, moved or removed.
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/BoxGrid.h"
#include "engine/physics/ShapeSweep.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::physics_detail {

class World;

class SweptBalls {
 public:
  explicit SweptBalls(World& world) : w_(world) {}

  void Clear();
  // The shapes of a static or kinematic body were added, changed, switched on or off: its entries
  // are made again before the next sweep. Null: every body's.
  void BodyChanged(const b2Body* body);
  // The body is about to be destroyed.
  void BodyGone(const b2Body* body);

  // Moves every ball on the swept path through one step.
  void Pass(float dt);

  int shapeCount() const { return liveShapes_; }

 private:
  struct Body {
    const b2Body* body = nullptr;
    b2Transform xf;       // pose the shapes were placed at
    b2Vec2 v{0, 0};       // velocity of a kinematic body
    float w = 0;          // its angular velocity
    b2Vec2 center{0, 0};  // world centre it turns about
    float reach = 0;      // farthest point of its shapes from the centre
    std::vector<int> shapes;
    bool moving() const { return v.x != 0 || v.y != 0 || w != 0; }
    b2Vec2 VelocityAt(b2Vec2 x) const { return v + b2Cross(w, x - center); }
  };
  struct Shape {
    WorldShape geom;  // at the body's pose after this step's Box2D update
    b2AABB box;       // everywhere the shape is during the step
    b2AABB gridBox;   // where the grid lists it
    const b2Fixture* fixture = nullptr;
    Collider2D* collider = nullptr;
    uint32_t layerBit = 0;  // 0: a free slot, or a shape no layer sees
    int body = -1;
    bool sensor = false;
    bool listed = false;  // on the grid
    float bounciness = 0;
  };
  // One hit of the path.
  struct Hit {
    int shape = -1;
    float tau = 2;  // fraction of the remaining move
    b2Vec2 normal{0, 0}, point{0, 0};
  };

  // Shapes and grid.
  void Refresh(float dt);
  void AddBody(const b2Body* body, float dt);
  void RemoveBody(int index);
  void Place(int index, float dt);
  void List(int shape);
  void Unlist(int shape);
  void BuildGrid();
  void GatherNear(const b2AABB& box, uint32_t seenLayers);

  // One ball.
  void Sweep(Rigidbody2D* rb, float dt);
  void EndSeparated(Collider2D* ball, b2Vec2 p, float r, float dt);
  void PushOut(Collider2D* ball, b2Vec2* p, b2Vec2* v, float r, float e, float dt);
  Hit FirstHit(b2Vec2 p, b2Vec2 disp, float h, float r) const;
  b2Vec2 SurfaceVelocity(const Shape& s, b2Vec2 x) const;
  bool Bounce(b2Vec2 n, b2Vec2 surfaceVelocity, float e, b2Vec2* v) const;

  World& w_;
  std::vector<Body> bodies_;
  std::vector<int> freeBodies_;
  std::unordered_map<const b2Body*, int> bodyIndex_;
  std::vector<const b2Body*> changed_;
  bool allChanged_ = true;
  std::vector<Shape> shapes_;
  std::vector<int> freeShapes_;
  int liveShapes_ = 0;
  std::vector<b2AABB> gridBoxes_;
  BoxGrid grid_;
  bool regrid_ = false;
  std::vector<int> near_;  // shapes around the ball being swept
  std::vector<int> skip_;  // shapes the current move does not meet (left behind, pinched)
  std::vector<int> slots_;
};

}  // namespace engine::physics_detail
