#pragma once
// A clean world per test and small builders for the pieces the game puts in its scenes: walls,
// bricks, balls, trigger areas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {

using engine::Vec2;

constexpr int kLayerUI = 5;
constexpr int kLayerBall = 8;
constexpr int kLayerBrick = 9;
constexpr int kLayerProperty = 10;
constexpr int kLayerFallingBall = 12;
constexpr float kBallRadius = 0.039f;
constexpr float kCell = 65.0f / 128.0f;  // one board cell in world units

inline const engine::PhysicsMaterial2D kBouncy{1.0f, 0.0f};

inline Vec2 Pos(const engine::SceneObject* o) {
  engine::Vec3 p = o->transform().position();
  return {p.x, p.y};
}

// Records every contact and trigger callback its object receives.
class ContactLog : public engine::Component {
 public:
  struct Entry {
    std::string kind;  // "enter", "stay", "exit", "trigger-enter", ...
    std::string other;
    int contactCount = 0;
    Vec2 point, normal, relativeVelocity;
    Vec2 ownVelocity;  // this object's body velocity at the callback
    int64_t step = 0;
  };
  std::vector<Entry> entries;

  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries) n += e.kind == kind;
    return n;
  }
  const Entry* First(const std::string& kind) const {
    for (const auto& e : entries)
      if (e.kind == kind) return &e;
    return nullptr;
  }

  void OnCollisionEnter2D(engine::Collision2D& c) override { Add("enter", c); }
  void OnCollisionStay2D(engine::Collision2D& c) override { Add("stay", c); }
  void OnCollisionExit2D(engine::Collision2D& c) override { Add("exit", c); }
  void OnTriggerEnter2D(engine::Collider2D* o) override { AddTrigger("trigger-enter", o); }
  void OnTriggerStay2D(engine::Collider2D* o) override { AddTrigger("trigger-stay", o); }
  void OnTriggerExit2D(engine::Collider2D* o) override { AddTrigger("trigger-exit", o); }

 private:
  void Add(const char* kind, engine::Collision2D& c) {
    Entry e;
    e.kind = kind;
    e.other = c.gameObject ? c.gameObject->name() : "";
    e.contactCount = c.contactCount;
    if (c.contactCount > 0) {
      e.point = c.GetContact(0).point;
      e.normal = c.GetContact(0).normal;
    }
    e.relativeVelocity = c.relativeVelocity;
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) e.ownVelocity = rb->velocity();
    e.step = engine::Time::fixedStepCount();
    entries.push_back(e);
  }
  void AddTrigger(const char* kind, engine::Collider2D* o) {
    Entry e;
    e.kind = kind;
    e.other = o ? o->gameObject()->name() : "";
    e.step = engine::Time::fixedStepCount();
    entries.push_back(e);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainLoop::ResetWorld();
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
  }

  // Runs frames until n more fixed steps have run.
  static void Steps(int n) {
    int64_t target = engine::Time::fixedStepCount() + n;
    while (engine::Time::fixedStepCount() < target) engine::MainLoop::RunFrame();
  }

  // A box collider; static unless a body type is given.
  static engine::SceneObject* Box(const std::string& name, Vec2 center, Vec2 size, int layer,
                                  const engine::RigidbodyType2D* type = nullptr) {
    auto* o = engine::SceneObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition({center.x, center.y, 0});
    if (type) {
      auto* rb = o->AddComponent<engine::Rigidbody2D>();
      rb->SetBodyType(*type);
      rb->SetGravityScale(0);
    }
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetSharedMaterial(kBouncy);
    return o;
  }

  // Walls (layer 5) around the rectangle [x0, x1] x [y0, y1].
  static void Walls(float x0, float y0, float x1, float y1, float t = 0.2f) {
    float w = x1 - x0, h = y1 - y0;
    Box("wall-left", {x0 - t / 2, (y0 + y1) / 2}, {t, h + 2 * t}, kLayerUI);
    Box("wall-right", {x1 + t / 2, (y0 + y1) / 2}, {t, h + 2 * t}, kLayerUI);
    Box("wall-bottom", {(x0 + x1) / 2, y0 - t / 2}, {w + 2 * t, t}, kLayerUI);
    Box("wall-top", {(x0 + x1) / 2, y1 + t / 2}, {w + 2 * t, t}, kLayerUI);
  }

  // A ball as the game makes it: dynamic, no gravity, bouncy, on the ball layer.
  static engine::SceneObject* Ball(Vec2 pos, Vec2 velocity, float radius = kBallRadius, int layer = kLayerBall,
                                   const std::string& name = "ball") {
    auto* o = engine::SceneObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition({pos.x, pos.y, 0});
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity(velocity);
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetSharedMaterial(kBouncy);
    return o;
  }

  // Balls apart from each other, moved by Box2D or by the swept integrator.
  static void UseSwept(bool on) {
    engine::Physics2D::SetSweptBalls(on);
    engine::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerBall);
  }

  std::vector<std::string> logLines;
};

// Runs a test once with balls moved by Box2D and once by the swept integrator.
class PathTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    UseSwept(GetParam());
  }
  bool swept() const { return GetParam(); }
  // The ball really runs on the path under test.
  void ExpectPath() const { EXPECT_EQ(engine::Physics2D::sweptBodyCount() > 0, swept()); }
};

inline std::string PathName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Swept" : "Box2D"; }

// For tests with a parameter of their own besides the path.
template <class T>
class PathParamTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<T, bool>> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    UseSwept(swept());
  }
  const T& param() const { return std::get<0>(this->GetParam()); }
  bool swept() const { return std::get<1>(this->GetParam()); }
  void ExpectPath() const { EXPECT_EQ(engine::Physics2D::sweptBodyCount() > 0, swept()); }
};

}  // namespace physics_test
