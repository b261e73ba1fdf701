// One fixed step with many balls in flight: the swept ball path beside its floor (a plain
// swept-circle loop over the same board) and beside Box2D's general path, on the same scenes;
// and the step after a brick breaks beside a quiet step.
//
// Scenes (11 columns inside walls, balls at 12 units per second that never meet each other):
//   board:    20 rows, a kinematic brick in every cell, 0.6 of a cell wide, so balls fly in the
//             channels between them and hit bricks all the time.
//   spinning: 20 rows of static triangles and kinematic boxes in turn, a quarter of the boxes
//             turning at 90 degrees per second like the rotating obstacles of the game.
//   level:    14 rows as a level shows them: kinematic bricks in most cells of the upper eight
//             rows, each breaking (and removed) after a few hits, open space below.
//
// Every repetition runs 150 steps on scenes built anew (the swept one, then the Box2D ones, then
// the floor's), so repetitions do not inherit each other's heap, ball positions or broken
// bricks; mean, median and spread over 3 repetitions are reported. Counters:
//   fast_budget:  swept path, cost of a step / 20 ms
//   floor_ratio:  swept path / the plain loop (board and level; the plain loop has no turning
//                 bodies, so not on spinning): every ball swept against the same shapes from
//                 the same start for the same steps, reflecting, level bricks counting their
//                 hits and going at their number, with no callbacks, records or transforms
//   box2d_ccd_budget, fast_over_box2d: Box2D's path with continuous collision on (what balls
//                 need so as not to tunnel), 8 velocity and 3 position iterations
//   box2d_no_ccd_budget: the same with continuous collision off, for scale
//   fast_ns_per_ball: swept path, cost of a step / balls (flat when the cost grows linearly)
//   contacts: touching pairs on the swept path after its last step
// BM_BreakStep (level board, bricks that do not break by themselves): one brick destroyed
// between two steps; break_ratio = the step after it / a quiet step, in turn on one scene.
#include <benchmark/benchmark.h>

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxGrid.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeSweep.h"

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 11;
constexpr int kBoardRows = 20;
constexpr int kLevelRows = 14;
constexpr int kLevelBrickRows = 8;
constexpr float kCell = 65.0f / 128.0f;
constexpr float kBrick = 0.6f * kCell;
constexpr float kRadius = 0.039f;
constexpr float kSpeed = 12.0f;
constexpr float kStep = 0.02f;
constexpr int kLayerUI = 5, kLayerBall = 8, kLayerBrick = 9;
constexpr float kWidth = kColumns * kCell;
constexpr float kWall = 0.2f;

enum Scene { kBoard = 0, kSpinning = 1, kLevel = 2 };

int RowsOf(Scene scene) { return scene == kLevel ? kLevelRows : kBoardRows; }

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

// A level brick: its number goes down on every hit, and at 0 it breaks.
class Brick : public engine::Component {
 public:
  int number = 1;
  void OnCollisionEnter2D(engine::Collision2D&) override {
    if (--number == 0) {
      engine::DestroyImmediate(gameObject());  // no frame ends here to take it away
    }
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

// Where the pieces of a scene are: the same for the engine's scene and the plain loop's.
struct Layout {
  struct Piece {
    Vec2 at, size;
    bool brick;
    int number = 0;  // hits a level brick takes
  };
  std::vector<Piece> boxes;
  struct Ball {
    Vec2 p, v;
  };
  std::vector<Ball> balls;
};

Layout MakeLayout(Scene scene, int balls) {
  Layout out;
  const int rows = RowsOf(scene);
  const float height = rows * kCell;
  out.boxes = {{{-kWall / 2, height / 2}, {kWall, height + 2 * kWall}, false},
               {{kWidth + kWall / 2, height / 2}, {kWall, height + 2 * kWall}, false},
               {{kWidth / 2, -kWall / 2}, {kWidth + 2 * kWall, kWall}, false},
               {{kWidth / 2, height + kWall / 2}, {kWidth + 2 * kWall, kWall}, false}};
  Lcg cells{777};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // A level: the upper rows, about nine cells in ten filled.
      if (scene == kLevel && (r < rows - kLevelBrickRows || cells.Next() < 0.12f)) continue;
      const int number = scene == kLevel ? 1 + static_cast<int>(cells.Next() * 12) : 0;
      out.boxes.push_back({{(c + 0.5f) * kCell, (r + 0.5f) * kCell}, {kBrick, kBrick}, true, number});
    }
  }
  // Balls start on the grid lines between bricks (below the bricks in a level), heading anywhere.
  Lcg rng;
  const int lines = scene == kLevel ? rows - kLevelBrickRows : rows;
  for (int i = 0; i < balls; ++i) {
    bool vertical = rng.Next() < 0.5f;
    float along = rng.Next();
    int line = 1 + static_cast<int>(rng.Next() * ((vertical ? kColumns : lines) - 1));
    const float span = lines * kCell;
    Vec2 p = vertical ? Vec2{line * kCell, 0.05f + along * (span - 0.1f)}
                      : Vec2{0.05f + along * (kWidth - 0.1f), line * kCell};
    float a = rng.Next() * 2 * engine::kPi;
    out.balls.push_back({p, Vec2{std::cos(a), std::sin(a)} * kSpeed});
  }
  return out;
}

std::vector<engine::SceneObject*> bricks;

// brickNumber > 0 gives every level brick that number instead of the layout's.
void BuildScene(Scene scene, int balls, bool fast, bool continuous = true, int brickNumber = 0) {
  engine::MainLoop::ResetWorld();
  engine::Physics2D::SetSweptBalls(fast);
  engine::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerBall);
  engine::physics_detail::World::Get().box2d().SetContinuousPhysics(continuous);
  bricks.clear();
  const Layout layout = MakeLayout(scene, balls);
  const float h = kBrick / 2;
  int index = 0;
  for (const Layout::Piece& piece : layout.boxes) {
    if (!piece.brick) {
      AddBox(Piece("wall", kLayerUI, piece.at), piece.size);
      continue;
    }
    const int r = index / kColumns, c = index % kColumns;
    ++index;
    engine::SceneObject* o = Piece("brick", kLayerBrick, piece.at);
    if (scene == kSpinning && (r + c) % 2 == 0) {
      auto* tri = o->AddComponent<engine::PolygonCollider2D>();
      tri->SetPoints({{-h, -h}, {h, -h}, {-h, h}});
      tri->SetSharedMaterial(kBouncy);
      continue;
    }
    engine::Rigidbody2D* rb = Kinematic(o);
    AddBox(o, piece.size);
    if (scene == kSpinning && (r * kColumns + c) % 4 == 1) rb->SetAngularVelocity(90);
    if (scene == kLevel) {
      o->AddComponent<Brick>()->number = brickNumber > 0 ? brickNumber : piece.number;
      bricks.push_back(o);
    }
  }
  for (const Layout::Ball& b : layout.balls) {
    engine::SceneObject* o = Piece("ball", kLayerBall, b.p);
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity(b.v);
    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(kRadius);
    circle->SetSharedMaterial(kBouncy);
    o->AddComponent<BallHits>();
  }
  // Let the balls spread and the first contacts settle.
  for (int i = 0; i < 5; ++i) engine::Physics2D::Simulate(kStep);
}

// The floor: the same shapes and balls, each ball swept and reflected up to 8 times a step,
// shapes looked up on the same kind of grid. Nothing else.
class PlainLoop {
 public:
  PlainLoop(Scene scene, int balls) {
    using namespace engine::physics_detail;
    const Layout layout = MakeLayout(scene, balls);
    for (const Layout::Piece& piece : layout.boxes) {
      b2PolygonShape box;
      box.SetAsBox(piece.size.x / 2, piece.size.y / 2);
      WorldShape s;
      b2Transform xf(b2Vec2(piece.at.x, piece.at.y), b2Rot(0));
      ToWorldShape(box, 0, xf, &s);
      shapes_.push_back(s);
      b2AABB b;
      ComputeBounds(s, &b.lowerBound, &b.upperBound);
      boxes_.push_back(b);
      numbers_.push_back(piece.number);
    }
    grid_.Build(boxes_.data(), static_cast<int>(boxes_.size()));
    for (const Layout::Ball& b : layout.balls) balls_.push_back({{b.p.x, b.p.y}, {b.v.x, b.v.y}});
    for (int i = 0; i < 5; ++i) Step();
  }

  void Step() {
    using namespace engine::physics_detail;
    for (Ball& b : balls_) {
      // One grid lookup a step, each shape's box against each straight piece of the path.
      near_.clear();
      grid_.Query(BoxAround(b.p, b.v.Length() * kStep + kRadius), &near_);
      float remaining = kStep;
      for (int iter = 0; iter < 8 && remaining > 0; ++iter) {
        const b2Vec2 disp = remaining * b.v;
        const float len = disp.Length();
        if (len <= 0) break;
        const b2Vec2 dir = (1.0f / len) * disp;
        const b2AABB path = SegmentBox(b.p, b.p + disp, kRadius);
        SweepResult best{len, b2Vec2(0, 0), b2Vec2(0, 0)};
        int hitShape = -1;
        for (int k : near_) {
          SweepResult r;
          if (numbers_[k] >= 0 && b2TestOverlap(boxes_[k], path) &&
              SweepCircle(shapes_[k], b.p, dir, kRadius, best.t, &r) && r.t <= best.t) {
            best = r;
            hitShape = k;
          }
        }
        b.p += best.t * dir;
        if (hitShape < 0) break;
        // A level brick counts its hits and is gone at its number.
        if (numbers_[hitShape] > 0 && --numbers_[hitShape] == 0) numbers_[hitShape] = -1;
        remaining *= 1 - best.t / len;
        b.v -= 2 * b2Dot(b.v, best.normal) * best.normal;
      }
    }
  }

 private:
  struct Ball {
    b2Vec2 p, v;
  };
  std::vector<engine::physics_detail::WorldShape> shapes_;
  std::vector<b2AABB> boxes_;
  std::vector<int> numbers_;  // -1: broken
  engine::physics_detail::BoxGrid grid_;
  std::vector<Ball> balls_;
  std::vector<int> near_;
};

double StepSeconds() {
  auto t0 = Clock::now();
  engine::Physics2D::Simulate(kStep);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Mean cost of a step, at least 5 steps and 0.3 s of them.
template <class F>
double MeanStep(F step) {
  double total = 0;
  int steps = 0;
  while (steps < 5 || total < 0.3) {
    auto t0 = Clock::now();
    step();
    total += std::chrono::duration<double>(Clock::now() - t0).count();
    ++steps;
  }
  return total / steps;
}

double Box2DPathStep(Scene scene, int balls, bool continuous) {
  BuildScene(scene, balls, false, continuous);
  return MeanStep([] { engine::Physics2D::Simulate(kStep); });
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
  const int64_t steps = state.iterations();
  fast /= static_cast<double>(steps);
  state.counters["contacts"] = engine::Physics2D::contactCount();
  // Afterwards: the heap the Box2D path leaves behind would scatter the next scene's objects.
  const double box2d = Box2DPathStep(scene, balls, true);
  const double box2dNoCcd = Box2DPathStep(scene, balls, false);
  engine::MainLoop::ResetWorld();
  if (scene != kSpinning) {
    // The same steps from the same start, bricks breaking as they do in the scene.
    PlainLoop plain(scene, balls);
    auto t0 = Clock::now();
    for (int64_t i = 0; i < steps; ++i) plain.Step();
    const double floor = std::chrono::duration<double>(Clock::now() - t0).count() / static_cast<double>(steps);
    state.counters["floor_ratio"] = fast / floor;
  }

  state.counters["fast_budget"] = fast / kStep;
  state.counters["box2d_ccd_budget"] = box2d / kStep;
  state.counters["box2d_no_ccd_budget"] = box2dNoCcd / kStep;
  state.counters["fast_over_box2d"] = fast / box2d;
  state.counters["fast_ns_per_ball"] = fast * 1e9 / balls;
}

// 150 steps (3 s of play: a level's bricks break meanwhile) per repetition, each on a fresh scene.
BENCHMARK(BM_BallStep)
    ->ArgNames({"scene", "balls"})
    ->ArgsProduct({{kBoard, kSpinning, kLevel}, {100, 300, 1000, 2000}})
    ->Iterations(150)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_BreakStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  // Bricks that outlast the run unless broken here.
  BuildScene(kLevel, balls, true, true, 1 << 30);
  if (bricks.empty()) {
    state.SkipWithError("no bricks");
    return;
  }
  double quiet = 0, afterBreak = 0;
  int64_t pairs = 0;
  size_t next = 0;
  for (auto _ : state) {
    quiet += StepSeconds();
    if (next == bricks.size()) {
      state.PauseTiming();
      BuildScene(kLevel, balls, true, true, 1 << 30);
      next = 0;
      state.ResumeTiming();
    }
    engine::DestroyImmediate(bricks[next++]);
    afterBreak += StepSeconds();
    ++pairs;
  }
  state.counters["break_ratio"] = pairs > 0 ? afterBreak / quiet : 0;
  state.counters["quiet_budget"] = pairs > 0 ? quiet / pairs / kStep : 0;
  engine::MainLoop::ResetWorld();
}

BENCHMARK(BM_BreakStep)->ArgName("balls")->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
