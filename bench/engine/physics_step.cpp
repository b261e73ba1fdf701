// One fixed physics step with many balls in flight over a full board, against the 20 ms step
// budget, and against a bare Box2D world holding the same bodies (our overhead; below 1 when the
// swept integrator does Box2D's work cheaper).
//
// The board is 11 x 20 cells with a kinematic brick in every cell, each brick 0.6 of a cell so
// the balls fly in the channels between them and hit bricks all the time; walls close it. Balls
// move at 12 units per second and never touch each other.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

namespace {

using engine::Vec2;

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

// Small deterministic generator so both worlds get the same start.
struct Lcg {
  uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

struct Start {
  Vec2 pos, vel;
};

// Balls start on the grid lines between bricks, heading anywhere.
std::vector<Start> Starts(int n) {
  Lcg rng;
  std::vector<Start> out;
  for (int i = 0; i < n; ++i) {
    bool vertical = rng.Next() < 0.5f;
    float along = rng.Next();
    int line = 1 + static_cast<int>(rng.Next() * ((vertical ? kColumns : kRows) - 1));
    Vec2 p = vertical ? Vec2{line * kCell, 0.05f + along * (kHeight - 0.1f)}
                      : Vec2{0.05f + along * (kWidth - 0.1f), line * kCell};
    float a = rng.Next() * 2 * engine::kPi;
    out.push_back({p, Vec2{std::cos(a), std::sin(a)} * kSpeed});
  }
  return out;
}

struct WallBox {
  Vec2 center, size;
};
const WallBox kWalls[4] = {{{-kWall / 2, kHeight / 2}, {kWall, kHeight + 2 * kWall}},
                           {{kWidth + kWall / 2, kHeight / 2}, {kWall, kHeight + 2 * kWall}},
                           {{kWidth / 2, -kWall / 2}, {kWidth + 2 * kWall, kWall}},
                           {{kWidth / 2, kHeight + kWall / 2}, {kWidth + 2 * kWall, kWall}}};

// What a ball component does on every hit in the game: look at its velocity.
class BallHits : public engine::Component {
 public:
  int hits = 0;
  void OnCollisionEnter2D(engine::Collision2D& c) override {
    if (c.otherRigidbody) hits += c.otherRigidbody->velocity().SqrLength() > 0;
  }
};

void BuildEngineScene(int balls, bool swept) {
  engine::MainLoop::ResetWorld();
  engine::Physics2D::SetSweptBalls(swept);
  engine::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerBall);
  const engine::PhysicsMaterial2D bouncy{1, 0};
  for (const WallBox& w : kWalls) {
    auto* o = engine::SceneObject::Create("wall");
    o->SetLayer(kLayerUI);
    o->transform().SetPosition({w.center.x, w.center.y, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(w.size);
    box->SetSharedMaterial(bouncy);
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      auto* o = engine::SceneObject::Create("brick");
      o->SetLayer(kLayerBrick);
      o->transform().SetPosition({(c + 0.5f) * kCell, (r + 0.5f) * kCell, 0});
      auto* rb = o->AddComponent<engine::Rigidbody2D>();
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
      auto* box = o->AddComponent<engine::BoxCollider2D>();
      box->SetSize({kBrick, kBrick});
      box->SetSharedMaterial(bouncy);
    }
  }
  for (const Start& s : Starts(balls)) {
    auto* o = engine::SceneObject::Create("ball");
    o->SetLayer(kLayerBall);
    o->transform().SetPosition({s.pos.x, s.pos.y, 0});
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity(s.vel);
    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(kRadius);
    circle->SetSharedMaterial(bouncy);
    o->AddComponent<BallHits>();
  }
}

// The same bodies straight in Box2D: filter bits keep balls apart, a listener only counts.
struct BareWorld {
  struct Listener : b2ContactListener {
    int begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
  };
  b2World world{b2Vec2(0, -9.81f)};
  Listener listener;

  explicit BareWorld(int balls) {
    world.SetContactListener(&listener);
    auto addBox = [&](b2BodyType type, Vec2 c, Vec2 size, uint16_t category) {
      b2BodyDef bd;
      bd.type = type;
      bd.position.Set(c.x, c.y);
      b2Body* b = world.CreateBody(&bd);
      b2PolygonShape shape;
      shape.SetAsBox(size.x / 2, size.y / 2);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = 0.01f;
      fd.density = 1;
      fd.filter.categoryBits = category;
      b->CreateFixture(&fd);
    };
    for (const WallBox& w : kWalls) addBox(b2_staticBody, w.center, w.size, 1);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        addBox(b2_kinematicBody, {(c + 0.5f) * kCell, (r + 0.5f) * kCell}, {kBrick, kBrick}, 2);
    for (const Start& s : Starts(balls)) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(s.pos.x, s.pos.y);
      bd.gravityScale = 0;
      bd.linearVelocity.Set(s.vel.x, s.vel.y);
      b2Body* b = world.CreateBody(&bd);
      b2CircleShape shape;
      shape.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = 0.01f;
      fd.density = 1;
      fd.filter.categoryBits = 4;
      fd.filter.maskBits = 1 | 2;
      b->CreateFixture(&fd);
    }
  }
  void Step() { world.Step(kStep, 8, 3); }
};

void BM_PhysicsStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const bool swept = state.range(1) != 0;
  using Clock = std::chrono::steady_clock;
  BuildEngineScene(balls, swept);
  // Let the balls spread and the contacts settle before measuring.
  for (int i = 0; i < 25; ++i) engine::Physics2D::Simulate(kStep);
  double ours = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine::Physics2D::Simulate(kStep);
    ours += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  ours /= static_cast<double>(state.iterations());
  state.counters["contacts"] = engine::Physics2D::contactCount();
  state.counters["swept_balls"] = engine::Physics2D::sweptBodyCount();
  engine::MainLoop::ResetWorld();

  // The bare world on its own afterwards: stepping it between our steps would push our data
  // out of the caches and charge that to us.
  double theirs = 0;
  {
    BareWorld bare(balls);
    for (int i = 0; i < 25; ++i) bare.Step();
    int steps = 0;
    while (steps < 5 || theirs < 0.3) {
      auto t0 = Clock::now();
      bare.Step();
      theirs += std::chrono::duration<double>(Clock::now() - t0).count();
      ++steps;
    }
    theirs /= steps;
  }
  state.counters["budget_ratio"] = ours / kStep;
  state.counters["bare_budget_ratio"] = theirs / kStep;
  state.counters["overhead_ratio"] = theirs > 0 ? ours / theirs : 0;
}

// Second argument: 1 moves the balls with the swept integrator (the default), 0 leaves them to
// Box2D's solver like any other body.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"balls", "swept"})
    ->ArgsProduct({{100, 500, 1000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
