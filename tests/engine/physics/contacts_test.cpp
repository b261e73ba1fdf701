// Contact and trigger callbacks: what they carry, how often they come, layer filtering, and
// callbacks that destroy or create objects.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;

// The order of the callbacks a log received, as one string ("enter exit enter ...").
std::string Sequence(const ContactLog& log, const std::string& prefix = "") {
  std::string s;
  for (const auto& e : log.entries) {
    if (e.kind.find("stay") != std::string::npos) continue;
    if (!prefix.empty() && e.kind.rfind(prefix, 0) != 0) continue;
    if (!s.empty()) s += ' ';
    s += e.kind;
  }
  return s;
}

TEST_P(PathTest, CollisionCarriesOtherColliderPointNormalAndVelocityAfterTheBounce) {
  SceneObject* floor = Box("floor", {0, -0.5f}, {10, 1}, kLayerUI);
  auto* floorLog = floor->AddComponent<ContactLog>();
  SceneObject* ball = Ball({0.5f, 1}, {0, -6});
  auto* ballLog = ball->AddComponent<ContactLog>();

  Steps(1);
  ExpectPath();
  Steps(29);

  ASSERT_EQ(Sequence(*ballLog), "enter exit");
  ASSERT_EQ(Sequence(*floorLog), "enter exit");
  const auto* b = ballLog->First("enter");
  const auto* f = floorLog->First("enter");
  EXPECT_EQ(b->other, "floor");
  EXPECT_EQ(f->other, "ball");
  ASSERT_GE(b->contactCount, 1);
  // The normal points from the other object towards the receiver.
  EXPECT_NEAR(b->normal.x, 0, 1e-4f);
  EXPECT_NEAR(b->normal.y, 1, 1e-4f);
  EXPECT_NEAR(f->normal.y, -1, 1e-4f);
  EXPECT_NEAR(b->point.x, 0.5f, 1e-3f);
  EXPECT_NEAR(b->point.y, 0.0f, 0.02f);
  // Seen after the step: the ball already goes up again.
  EXPECT_NEAR(b->ownVelocity.y, 6.0f, 1e-3f);
  EXPECT_NEAR(b->relativeVelocity.y, -6.0f, 1e-3f);
  EXPECT_NEAR(f->relativeVelocity.y, 6.0f, 1e-3f);
}

TEST_F(PhysicsTest, RestingContactStaysEveryStepAndExitsWhenTheOtherGoes) {
  SceneObject* floor = Box("floor", {0, -0.5f}, {10, 1}, kLayerUI);
  floor->GetComponent<engine::BoxCollider2D>()->ClearSharedMaterial();
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* crate = SceneObject::Create("crate");
  crate->transform().SetPosition({0, 0.6f, 0});
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  auto* crateLog = crate->AddComponent<ContactLog>();

  Steps(60);
  ASSERT_EQ(crateLog->Count("enter"), 1);
  int64_t enterStep = crateLog->First("enter")->step;
  int64_t now = engine::Time::fixedStepCount();
  EXPECT_EQ(crateLog->Count("stay"), now - enterStep);
  EXPECT_EQ(floorLog->Count("stay"), now - enterStep);
  const auto* stay = &crateLog->entries.back();
  EXPECT_EQ(stay->kind, "stay");
  EXPECT_EQ(stay->contactCount, 2);  // a face on a face
  EXPECT_NEAR(stay->normal.y, 1, 1e-4f);

  crate->SetActive(false);
  Steps(2);
  EXPECT_EQ(floorLog->Count("exit"), 1);
  EXPECT_EQ(floorLog->entries.back().other, "crate");
  EXPECT_EQ(crateLog->Count("exit"), 0);  // inactive objects hear nothing
}

// Components that handle one kind each: physics sends a kind only where someone handles it,
// and must still reach every one that does, also one added while the pair touches.
struct EnterCounter : engine::Component {
  int n = 0;
  void OnCollisionEnter2D(engine::Collision2D&) override { ++n; }
};
struct StayCounter : engine::Component {
  int n = 0;
  void OnCollisionStay2D(engine::Collision2D&) override { ++n; }
};
struct TriggerStayCounter : engine::Component {
  int n = 0;
  void OnTriggerStay2D(Collider2D*) override { ++n; }
};

TEST_F(PhysicsTest, EachKindReachesTheComponentsThatHandleIt) {
  SceneObject* floor = Box("floor", {0, -0.5f}, {10, 1}, kLayerUI);
  floor->GetComponent<engine::BoxCollider2D>()->ClearSharedMaterial();
  auto* floorEnters = floor->AddComponent<EnterCounter>();
  SceneObject* area = Box("area", {3, 0.5f}, {1, 1}, kLayerUI);
  area->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* crate = SceneObject::Create("crate");
  crate->transform().SetPosition({0, 0.6f, 0});
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  auto* crateEnters = crate->AddComponent<EnterCounter>();
  auto* sitter = SceneObject::Create("sitter");
  sitter->transform().SetPosition({3, 0.5f, 0});
  sitter->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  sitter->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);

  Steps(30);
  EXPECT_EQ(floorEnters->n, 1);
  EXPECT_EQ(crateEnters->n, 1);
  // Listeners of stays come while both pairs go on touching, on either side.
  auto* crateStays = crate->AddComponent<StayCounter>();
  auto* floorStays = floor->AddComponent<StayCounter>();
  auto* areaStays = area->AddComponent<TriggerStayCounter>();
  Steps(10);
  EXPECT_EQ(crateStays->n, 10);
  EXPECT_EQ(floorStays->n, 10);
  EXPECT_EQ(areaStays->n, 10);
  EXPECT_EQ(crateEnters->n, 1);
}

TEST_F(PhysicsTest, CallbacksReachTheColliderObjectAndItsBodyObject) {
  Box("floor", {0, -0.5f}, {10, 1}, kLayerUI)->GetComponent<engine::BoxCollider2D>()->ClearSharedMaterial();
  auto* root = SceneObject::Create("body");
  root->transform().SetPosition({0, 1, 0});
  root->AddComponent<Rigidbody2D>()->SetVelocity({0, -5});
  auto* rootLog = root->AddComponent<ContactLog>();
  auto* child = SceneObject::Create("foot", &root->transform());
  child->transform().SetLocalPosition({0, -0.5f, 0});
  child->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
  auto* childLog = child->AddComponent<ContactLog>();
  ASSERT_EQ(child->GetComponent<engine::CircleCollider2D>()->attachedRigidbody(), root->GetComponent<Rigidbody2D>());

  Steps(20);
  EXPECT_EQ(childLog->Count("enter"), 1);
  EXPECT_EQ(rootLog->Count("enter"), 1);
  // The child collider rode on the body: the foot rests on the floor.
  EXPECT_NEAR(Pos(child).y, 0.1f, 0.02f);
}

TEST_P(PathTest, ColliderMadeOfSeveralShapesEntersOncePerTouch) {
  // One outline of four two-sided edges; the ball runs diagonally into its corners, where it
  // touches two edges at once.
  auto* frame = SceneObject::Create("frame");
  frame->SetLayer(kLayerUI);
  auto* edges = frame->AddComponent<engine::EdgeCollider2D>();
  edges->SetPoints({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}});
  edges->SetSharedMaterial(kBouncy);
  SceneObject* ball = Ball({0, 0}, Vec2{1, 1} * (6 / std::sqrt(2.0f)), 0.1f);
  auto* log = ball->AddComponent<ContactLog>();

  Steps(1);
  ExpectPath();
  Steps(199);

  std::string seq = Sequence(*log);
  EXPECT_EQ(seq.find("enter enter"), std::string::npos) << seq;
  EXPECT_GE(log->Count("enter"), 4);
  EXPECT_LE(log->Count("enter"), log->Count("exit") + 1);
}

// Trigger areas and what moves through them.
enum class Mover { DynamicBall, KinematicBody, KinematicTrigger, StaticCollider };
using TriggerTest = PathParamTest<Mover>;

TEST_P(TriggerTest, EnterAndExitOncePerEntry) {
  // The dead line: a static trigger area.
  SceneObject* line = Box("dead-line", {0, 0}, {4, 0.5f}, kLayerUI);
  line->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* lineLog = line->AddComponent<ContactLog>();

  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  SceneObject* mover = nullptr;
  switch (param()) {
    case Mover::DynamicBall: mover = Ball({0, 2}, {0, 0}, 0.1f, kLayerBall, "mover"); break;
    case Mover::KinematicBody: mover = Box("mover", {0, 2}, {0.4f, 0.4f}, kLayerBrick, &kinematic); break;
    case Mover::KinematicTrigger:
      mover = Box("mover", {0, 2}, {0.4f, 0.4f}, kLayerProperty, &kinematic);
      mover->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
      break;
    case Mover::StaticCollider: mover = Box("mover", {0, 2}, {0.4f, 0.4f}, kLayerBrick); break;
  }
  auto* moverLog = mover->AddComponent<ContactLog>();

  // Down through the line and out below, then back up through it, moved by its transform as
  // the board moves pieces, a little each step.
  auto moveBy = [&](float dy, int steps) {
    for (int i = 0; i < steps; ++i) {
      engine::Vec3 p = mover->transform().position();
      mover->transform().SetPosition({p.x, p.y + dy, p.z});
      Steps(1);
    }
  };
  moveBy(-0.1f, 40);
  int staysInside = lineLog->Count("trigger-stay");
  moveBy(0.1f, 40);

  if (param() == Mover::StaticCollider) {
    // Two static colliders never meet.
    EXPECT_TRUE(lineLog->entries.empty());
    return;
  }
  EXPECT_EQ(Sequence(*lineLog), "trigger-enter trigger-exit trigger-enter trigger-exit");
  EXPECT_EQ(Sequence(*moverLog), "trigger-enter trigger-exit trigger-enter trigger-exit");
  ASSERT_NE(lineLog->First("trigger-enter"), nullptr);
  EXPECT_EQ(lineLog->First("trigger-enter")->other, "mover");
  EXPECT_GT(staysInside, 0);
  for (const auto& e : lineLog->entries) EXPECT_EQ(e.kind.find("trigger"), 0u) << e.kind;
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest,
                         ::testing::Combine(::testing::Values(Mover::DynamicBall, Mover::KinematicBody,
                                                              Mover::KinematicTrigger, Mover::StaticCollider),
                                            ::testing::Bool()));

TEST_F(PhysicsTest, PiecesSideBySideDoNotOverlapATrigger) {
  // A brick standing right on top of the dead line touches it but is not inside.
  SceneObject* line = Box("dead-line", {0, 0}, {4, 0.5f}, kLayerUI);
  line->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* lineLog = line->AddComponent<ContactLog>();
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  Box("brick", {0, 0.25f + kCell / 2}, {kCell, kCell}, kLayerBrick, &kinematic);
  Steps(5);
  EXPECT_TRUE(lineLog->entries.empty());
}

struct LayerCase {
  const char* name;
  int ballLayer;
  int brickLayer;
  int ignoreA, ignoreB;  // pair switched off (-1: none)
  bool bounces;
};

using LayerTest = PathParamTest<LayerCase>;

TEST_P(LayerTest, MatrixFiltersContactsBothWays) {
  const LayerCase& c = param();
  engine::Physics2D::IgnoreLayerCollision(c.ballLayer, c.ballLayer);  // balls never meet balls
  if (c.ignoreA >= 0) engine::Physics2D::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
  if (c.ignoreA >= 0) {
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(c.ignoreA, c.ignoreB));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(c.ignoreB, c.ignoreA));
  }
  SceneObject* brick = Box("brick", {2, 0}, {0.5f, 1}, c.brickLayer);
  auto* brickLog = brick->AddComponent<ContactLog>();
  SceneObject* ball = Ball({0, 0}, {6, 0}, kBallRadius, c.ballLayer);
  auto* ballLog = ball->AddComponent<ContactLog>();

  Steps(1);
  ExpectPath();
  Steps(29);

  if (c.bounces) {
    EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0);
    EXPECT_EQ(ballLog->Count("enter"), 1);
    EXPECT_EQ(brickLog->Count("enter"), 1);
  } else {
    EXPECT_GT(Pos(ball).x, 2.5f);
    EXPECT_TRUE(ballLog->entries.empty());
    EXPECT_TRUE(brickLog->entries.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, LayerTest,
    ::testing::Combine(
        ::testing::Values(LayerCase{"Default", kLayerBall, kLayerBrick, -1, -1, true},
                          LayerCase{"BrickIgnoresBall", kLayerBall, kLayerBrick, kLayerBrick, kLayerBall, false},
                          LayerCase{"BallIgnoresBrick", kLayerBall, kLayerBrick, kLayerBall, kLayerBrick, false},
                          LayerCase{"OtherPairOff", kLayerBall, kLayerBrick, kLayerFallingBall, kLayerBrick, true},
                          LayerCase{"FallingBall", kLayerFallingBall, kLayerBrick, kLayerFallingBall, kLayerBrick,
                                    false}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Swept" : "Box2D");
    });

TEST_P(PathTest, LayerChangeInFlightTakesEffectAtTheNextStep) {
  // A recalled ball moves to the falling-ball layer and passes through bricks.
  engine::Physics2D::IgnoreLayerCollision(kLayerFallingBall, kLayerBrick);
  Box("brick", {2, 0}, {0.5f, 1}, kLayerBrick);
  // Two steps short of the brick: Box2D already holds the pair it is about to touch.
  SceneObject* ball = Ball({1.45f, 0}, {6, 0});
  Steps(1);
  ExpectPath();
  ball->SetLayer(kLayerFallingBall);
  Steps(30);
  EXPECT_GT(Pos(ball).x, 2.5f);

  // And back on the ball layer it bounces again.
  ball->SetLayer(kLayerBall);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({-6, 0});
  Steps(30);
  EXPECT_GT(Pos(ball).x, 2.25f);
  EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0);
}

TEST_P(PathTest, BallsOnALayerThatIgnoresItselfPassEachOther) {
  SceneObject* a = Ball({0, 0}, {3, 0}, kBallRadius, kLayerBall, "a");
  SceneObject* b = Ball({1, 0}, {-3, 0}, kBallRadius, kLayerBall, "b");
  auto* log = a->AddComponent<ContactLog>();
  // A prop trigger on a layer the ball ignores sends nothing either.
  engine::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerProperty);
  SceneObject* prop = Box("prop", {0.5f, 0}, {0.2f, 0.2f}, kLayerProperty);
  prop->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  Steps(1);
  ExpectPath();
  Steps(19);
  EXPECT_GT(Pos(a).x, 1.0f);
  EXPECT_LT(Pos(b).x, 0.0f);
  EXPECT_TRUE(log->entries.empty());
}

// What a brick does when a ball hits it.
enum class Reaction { DestroySelf, DestroySelfImmediate, DestroyOtherImmediate, DestroyOther, SpawnBody, DeactivateSelf };

class Reactor : public engine::Component {
 public:
  Reaction reaction = Reaction::DestroySelf;
  int calls = 0;
  void OnCollisionEnter2D(engine::Collision2D& c) override {
    ++calls;
    switch (reaction) {
      case Reaction::DestroySelf: engine::Destroy(gameObject()); break;
      case Reaction::DestroySelfImmediate: engine::DestroyImmediate(gameObject()); break;
      case Reaction::DestroyOtherImmediate: engine::DestroyImmediate(c.gameObject); break;
      case Reaction::DestroyOther: engine::Destroy(c.gameObject); break;
      case Reaction::SpawnBody: {
        if (calls > 1) break;
        // A split ball, as props make them.
        auto* o = SceneObject::Create("spawned");
        o->SetLayer(kLayerBall);
        o->transform().SetPosition({0, 1, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({6, 0});
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(kBallRadius);
        o->AddComponent<ContactLog>();
        break;
      }
      case Reaction::DeactivateSelf: gameObject()->SetActive(false); break;
    }
  }
};

using ReactionTest = PathParamTest<Reaction>;

TEST_P(ReactionTest, DestroyingOrCreatingInsideEnterIsSafe) {
  Reaction r = param();
  // Several balls reach the brick in the same step, so the destroyed object is still named by
  // later callbacks of that step.
  SceneObject* brick = Box("brick", {2, 0.5f}, {0.5f, 3}, kLayerBrick);
  auto* reactor = brick->AddComponent<Reactor>();
  reactor->reaction = r;
  auto* brickLog = brick->AddComponent<ContactLog>();
  engine::Ref<SceneObject> brickRef(brick);
  std::vector<engine::Ref<SceneObject>> balls;
  for (int i = 0; i < 3; ++i) balls.emplace_back(Ball({0, i * 0.5f}, {6, 0}, kBallRadius, kLayerBall, "ball" + std::to_string(i)));

  Steps(1);
  ExpectPath();
  Steps(39);

  switch (r) {
    case Reaction::DestroySelfImmediate:
    case Reaction::DestroySelf:
      EXPECT_FALSE(brickRef);
      break;
    case Reaction::DestroyOther:
      ASSERT_TRUE(brickRef);
      for (auto& b : balls) EXPECT_FALSE(b);
      EXPECT_EQ(reactor->calls, 3);
      EXPECT_EQ(brickLog->Count("enter"), 3);
      break;
    case Reaction::DestroyOtherImmediate:
      ASSERT_TRUE(brickRef);
      for (auto& b : balls) EXPECT_FALSE(b);
      EXPECT_EQ(reactor->calls, 3);
      // The ball was gone before the log's turn came.
      EXPECT_EQ(brickLog->Count("enter"), 0);
      break;
    case Reaction::SpawnBody: {
      ASSERT_TRUE(brickRef);
      EXPECT_EQ(reactor->calls, 4);  // three balls and the first spawned one
      auto* spawned = SceneObject::Find("spawned");
      ASSERT_NE(spawned, nullptr);
      EXPECT_GE(spawned->GetComponent<ContactLog>()->Count("enter"), 1);
      for (auto& b : balls) EXPECT_LT(b->GetComponent<Rigidbody2D>()->velocity().x, 0);
      break;
    }
    case Reaction::DeactivateSelf:
      ASSERT_TRUE(brickRef);
      EXPECT_FALSE(brick->activeSelf());
      EXPECT_EQ(reactor->calls, 1);
      break;
  }
  // A destroyed or deactivated brick takes no further hits and leaves no body behind.
  if (r == Reaction::DestroySelf || r == Reaction::DestroySelfImmediate || r == Reaction::DeactivateSelf) {
    EXPECT_EQ(engine::Physics2D::Raycast({0, 0.5f}, {1, 0}, 10, 1 << kLayerBrick).collider, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Reactions, ReactionTest,
                         ::testing::Combine(::testing::Values(Reaction::DestroySelf, Reaction::DestroySelfImmediate,
                                                              Reaction::DestroyOtherImmediate, Reaction::DestroyOther,
                                                              Reaction::SpawnBody, Reaction::DeactivateSelf),
                                            ::testing::Bool()));

TEST_P(PathTest, ImmediateDestroyStopsTheRemainingCallbacksOfThatObject) {
  // The reactor comes first on the brick; the log after it must never hear of the hit.
  SceneObject* brick = Box("brick", {2, 0}, {0.5f, 1}, kLayerBrick);
  brick->AddComponent<Reactor>()->reaction = Reaction::DestroySelfImmediate;
  bool logCalled = false;
  struct Flag : engine::Component {
    bool* flag = nullptr;
    void OnCollisionEnter2D(engine::Collision2D&) override { *flag = true; }
  };
  brick->AddComponent<Flag>()->flag = &logCalled;
  SceneObject* ball = Ball({0, 0}, {6, 0});
  auto* ballLog = ball->AddComponent<ContactLog>();
  Steps(1);
  ExpectPath();
  Steps(39);
  EXPECT_FALSE(logCalled);
  // The ball bounced in the step that destroyed the brick; nothing reaches it about the brick
  // after that.
  EXPECT_LE(ballLog->Count("enter"), 1);
  EXPECT_EQ(ballLog->Count("exit"), 0);
}

TEST_F(PhysicsTest, ContactCarriesOverWhenABallChangesPath) {
  // A ball rolling along a wall touches it all the time; handing it between Box2D and the swept
  // integrator must not make it touch the wall anew.
  UseSwept(false);
  SceneObject* floor = Box("floor", {0, -0.5f}, {20, 1}, kLayerUI);
  auto* floorLog = floor->AddComponent<ContactLog>();
  SceneObject* ball = Ball({-5, kBallRadius}, {3, 0});
  auto* log = ball->AddComponent<ContactLog>();
  Steps(10);
  ASSERT_EQ(log->Count("enter"), 1);
  engine::Physics2D::SetSweptBalls(true);
  Steps(10);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 1);
  engine::Physics2D::SetSweptBalls(false);
  Steps(10);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 0);
  EXPECT_EQ(Sequence(*log), "enter");
  EXPECT_EQ(Sequence(*floorLog), "enter");
  EXPECT_GE(log->Count("stay"), 25);
  EXPECT_TRUE(ball->GetComponent<engine::CircleCollider2D>()->IsTouching(floor->GetComponent<engine::BoxCollider2D>()));
  // Lifted off, it leaves once.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({3, 2});
  Steps(5);
  EXPECT_EQ(Sequence(*log), "enter exit");

  // Back on the floor under the swept integrator, then taken off it by code in the very frame
  // Box2D gets it back: Box2D never sees the pair, which still has to end.
  engine::Physics2D::SetSweptBalls(true);
  ball->GetComponent<Rigidbody2D>()->SetPosition({0, kBallRadius});
  ball->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
  Steps(5);
  EXPECT_EQ(Sequence(*log), "enter exit enter");
  engine::Physics2D::SetSweptBalls(false);
  ball->GetComponent<Rigidbody2D>()->SetPosition({0, 3});
  Steps(3);
  EXPECT_EQ(Sequence(*log), "enter exit enter exit");
  EXPECT_FALSE(ball->GetComponent<engine::CircleCollider2D>()->IsTouching(floor->GetComponent<engine::BoxCollider2D>()));
}

}  // namespace
}  // namespace physics_test
