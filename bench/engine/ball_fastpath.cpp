// One fixed step with many balls in flight, through the ball fast path and through Box2D's
// general path, on the same scenes: the cost of a step as a share of the 20 ms budget for each,
// and the ratio fast / Box2D.
//
// Scenes (11 x 20 cells inside walls, balls at 12 units per second that never meet each other):
//   board:    a kinematic brick in every cell, 0.6 of a cell wide, so balls fly in the channels
//             between them and hit bricks all the time.
//   spinning: static triangles and kinematic boxes in turn, a quarter of the boxes turning at
//             90 degrees per second like the rotating obstacles of the game.
//
// Each run times the fast path in the benchmark loop and then the Box2D path on the same
// scene built anew (at least 5 steps and 0.3 s), so one line carries both and the ratio.
//   fast_budget:  fast path, cost of a step / 20 ms
//   box2d_budget: Box2D path, the same
//   fast_over_box2d: fast_budget / box2d_budget
//   fast_ns_per_ball: fast path, cost of a step / balls (flat when the cost grows linearly)
//   contacts: touching pairs on the fast path after its last step
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 11;
constexpr int kRows = 20;
constexpr float kCell = 65.0f / 128.0f;
constexpr float kBrick = 0.6f * kCell;
constexpr float kRadius = 0.039f;
constexpr float kSpeed = 12.0f;
constexpr float kStep = 0.02f;
constexpr int kLayerUI = 5, kLayerBall = 8, kLayerBrick = 9;
constexpr float kWidth = kColumns * kCell;
constexpr float kHeight = kRows * kCell;
constexpr float kWall = 0.2f;

enum Scene { kBoard = 0, kSpinning = 1 };

struct Lcg {
  uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

// What a ball component does on every hit in the game: look at its velocity.
class BallHits : public engine::Component {
 public:
  int hits = 0;
  void OnCollisionEnter2D(engine::Collision2D& c) override {
    if (c.otherRigidbody) hits += c.otherRigidbody->velocity().SqrLength() > 0;
  }
};

const engine::PhysicsMaterial2D kBouncy{1, 0};

engine::SceneObject* Piece(const char* name, int layer, Vec2 at) {
  auto* o = engine::SceneObject::Create(name);
  o->SetLayer(layer);
  o->transform().SetPosition({at.x, at.y, 0});
  return o;
}

void AddBox(engine::SceneObject* o, Vec2 size) {
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetSharedMaterial(kBouncy);
}

engine::Rigidbody2D* Kinematic(engine::SceneObject* o) {
  auto* rb = o->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  return rb;
}

void BuildScene(Scene scene, int balls, bool fast) {
  engine::MainLoop::ResetWorld();
  engine::Physics2D::SetSweptBalls(fast);
  engine::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerBall);
  const Vec2 walls[4][2] = {{{-kWall / 2, kHeight / 2}, {kWall, kHeight + 2 * kWall}},
                            {{kWidth + kWall / 2, kHeight / 2}, {kWall, kHeight + 2 * kWall}},
                            {{kWidth / 2, -kWall / 2}, {kWidth + 2 * kWall, kWall}},
                            {{kWidth / 2, kHeight + kWall / 2}, {kWidth + 2 * kWall, kWall}}};
  for (const auto& w : walls) AddBox(Piece("wall", kLayerUI, w[0]), w[1]);

  const float h = kBrick / 2;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      Vec2 at{(c + 0.5f) * kCell, (r + 0.5f) * kCell};
      engine::SceneObject* o = Piece("brick", kLayerBrick, at);
      if (scene == kSpinning && (r + c) % 2 == 0) {
        auto* tri = o->AddComponent<engine::PolygonCollider2D>();
        tri->SetPoints({{-h, -h}, {h, -h}, {-h, h}});
        tri->SetSharedMaterial(kBouncy);
        continue;
      }
      engine::Rigidbody2D* rb = Kinematic(o);
      AddBox(o, {kBrick, kBrick});
      if (scene == kSpinning && (r * kColumns + c) % 4 == 1) rb->SetAngularVelocity(90);
    }
  }

  // Balls start on the grid lines between bricks, heading anywhere.
  Lcg rng;
  for (int i = 0; i < balls; ++i) {
    bool vertical = rng.Next() < 0.5f;
    float along = rng.Next();
    int line = 1 + static_cast<int>(rng.Next() * ((vertical ? kColumns : kRows) - 1));
    Vec2 p = vertical ? Vec2{line * kCell, 0.05f + along * (kHeight - 0.1f)}
                      : Vec2{0.05f + along * (kWidth - 0.1f), line * kCell};
    float a = rng.Next() * 2 * engine::kPi;
    engine::SceneObject* o = Piece("ball", kLayerBall, p);
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity(Vec2{std::cos(a), std::sin(a)} * kSpeed);
    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(kRadius);
    circle->SetSharedMaterial(kBouncy);
    o->AddComponent<BallHits>();
  }
  // Let the balls spread and the first contacts settle.
  for (int i = 0; i < 5; ++i) engine::Physics2D::Simulate(kStep);
}

double StepSeconds() {
  auto t0 = Clock::now();
  engine::Physics2D::Simulate(kStep);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Mean cost of a step through Box2D's general path.
double Box2DPathStep(Scene scene, int balls) {
  BuildScene(scene, balls, false);
  double total = 0;
  int steps = 0;
  while (steps < 5 || total < 0.3) {
    total += StepSeconds();
    ++steps;
  }
  return total / steps;
}

void BM_BallStep(benchmark::State& state) {
  const auto scene = static_cast<Scene>(state.range(0));
  const int balls = static_cast<int>(state.range(1));

  BuildScene(scene, balls, true);
  if (engine::Physics2D::sweptBodyCount() != balls) {
    state.SkipWithError("balls are not on the fast path");
    return;
  }
  double fast = 0;
  for (auto _ : state) fast += StepSeconds();
  fast /= static_cast<double>(state.iterations());
  state.counters["contacts"] = engine::Physics2D::contactCount();
  // Afterwards: the heap the Box2D path leaves behind would scatter the next scene's objects.
  const double box2d = Box2DPathStep(scene, balls);

  state.counters["fast_budget"] = fast / kStep;
  state.counters["box2d_budget"] = box2d / kStep;
  state.counters["fast_over_box2d"] = fast / box2d;
  state.counters["fast_ns_per_ball"] = fast * 1e9 / balls;
  engine::MainLoop::ResetWorld();
}

BENCHMARK(BM_BallStep)
    ->ArgNames({"scene", "balls"})
    ->ArgsProduct({{kBoard, kSpinning}, {100, 300, 1000, 2000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
