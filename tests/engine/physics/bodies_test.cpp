// Bodies in motion: balls keep their speed, never tunnel, bounce at low speed, get pushed by
// kinematic bodies, and bodies follow transforms moved by code.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;

// Samples the ball after every fixed step (FixedUpdate runs after the step and its callbacks).
class StepProbe : public engine::Component {
 public:
  std::vector<Vec2> positions;
  std::vector<Vec2> bodyPositions;
  std::vector<float> speeds;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    positions.push_back(Pos(gameObject()));
    bodyPositions.push_back(rb->position());
    speeds.push_back(rb->velocity().Length());
  }
};

// Whether the segment p-q meets the rectangle (Liang-Barsky clipping).
bool SegmentHitsRect(Vec2 p, Vec2 q, Vec2 lo, Vec2 hi) {
  float t0 = 0, t1 = 1;
  Vec2 d = q - p;
  const float pv[4] = {-d.x, d.x, -d.y, d.y};
  const float qv[4] = {p.x - lo.x, hi.x - p.x, p.y - lo.y, hi.y - p.y};
  for (int i = 0; i < 4; ++i) {
    if (pv[i] == 0) {
      if (qv[i] < 0) return false;
      continue;
    }
    float t = qv[i] / pv[i];
    if (pv[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

constexpr float kBoardW = 11 * kCell;
constexpr float kBoardH = 10.0f;

TEST_P(PathTest, BallKeepsItsSpeedOverTenThousandSteps) {
  Walls(0, 0, kBoardW, kBoardH);
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  // Bricks of both kinds: static colliders and kinematic bodies.
  for (int i = 0; i < 5; ++i) {
    Box("static-brick", {(2 * i + 1.5f) * kCell, 6}, {kCell, kCell}, kLayerBrick);
    Box("kinematic-brick", {(2 * i + 0.5f) * kCell, 3}, {kCell, kCell}, kLayerBrick, &kinematic);
  }
  SceneObject* ball = Ball({kBoardW / 2, 1}, Vec2{std::cos(1.1f), std::sin(1.1f)} * 12.0f);
  auto* log = ball->AddComponent<ContactLog>();
  auto* probe = ball->AddComponent<StepProbe>();

  Steps(1);
  ExpectPath();
  Steps(10000);

  ASSERT_GE(probe->speeds.size(), 10000u);
  auto [lo, hi] = std::minmax_element(probe->speeds.begin(), probe->speeds.end());
  EXPECT_NEAR(*lo, 12.0f, 0.012f);
  EXPECT_NEAR(*hi, 12.0f, 0.012f);
  EXPECT_GT(log->Count("enter"), 500);
  for (size_t i = 0; i < probe->positions.size(); ++i) {
    Vec2 p = probe->positions[i];
    ASSERT_TRUE(p.x > 0 && p.x < kBoardW && p.y > 0 && p.y < kBoardH) << "left the box at step " << i;
    // The transform is where the body is.
    ASSERT_NEAR(p.x, probe->bodyPositions[i].x, 1e-4f);
    ASSERT_NEAR(p.y, probe->bodyPositions[i].y, 1e-4f);
  }
}

using TunnelTest = PathParamTest<float>;

TEST_P(TunnelTest, BallNeverPassesThroughABrickAtDoubleSpeed) {
  Walls(0, 0, kBoardW, kBoardH);
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  struct Brick {
    Vec2 lo, hi;
  };
  std::vector<Brick> bricks;
  std::vector<ContactLog*> logs;
  // A checkered board of cells, alternately static and kinematic, as tight as the real one.
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 11; ++col) {
      if ((row + col) % 2) continue;
      Vec2 c{(col + 0.5f) * kCell, 4.0f + row * kCell};
      SceneObject* b = Box("brick", c, {kCell, kCell}, kLayerBrick, (col % 4 == 0) ? &kinematic : nullptr);
      logs.push_back(b->AddComponent<ContactLog>());
      bricks.push_back({c - Vec2{kCell / 2, kCell / 2}, c + Vec2{kCell / 2, kCell / 2}});
    }
  }
  float angle = param() * engine::kDeg2Rad;
  SceneObject* ball = Ball({kBoardW / 2, 0.3f}, Vec2{std::cos(angle), std::sin(angle)} * 12.0f);
  auto* probe = ball->AddComponent<StepProbe>();
  engine::Time::SetTimeScale(2);

  Steps(1);
  ExpectPath();
  Steps(1500);

  int hits = 0;
  for (auto* l : logs) hits += l->Count("enter");
  EXPECT_GT(hits, 10);
  const float kShrink = 1e-4f;
  for (size_t i = 1; i < probe->positions.size(); ++i) {
    Vec2 p = probe->positions[i - 1], q = probe->positions[i];
    ASSERT_TRUE(q.x > 0 && q.x < kBoardW && q.y > 0 && q.y < kBoardH) << "left the box at step " << i;
    for (const Brick& b : bricks) {
      ASSERT_FALSE(SegmentHitsRect(p, q, b.lo + Vec2{kShrink, kShrink}, b.hi - Vec2{kShrink, kShrink}))
          << "crossed a brick between steps " << i - 1 << " and " << i;
    }
  }
  EXPECT_NEAR(probe->speeds.back(), 12.0f, 0.012f);
}

INSTANTIATE_TEST_SUITE_P(Angles, TunnelTest,
                         ::testing::Combine(::testing::Values(8.0f, 31.0f, 45.0f, 63.0f, 89.5f, 117.0f, 152.0f),
                                            ::testing::Bool()));

using SlowBounceTest = PathParamTest<float>;

// The wall correction leaves balls with a vertical speed of 0.8; that still has to bounce.
TEST_P(SlowBounceTest, BallBouncesOffTheFloorAtLowVerticalSpeed) {
  float vy = param();
  Box("floor", {0, -0.1f}, {40, 0.2f}, kLayerUI);
  SceneObject* ball = Ball({-3, 0.1f}, {5, vy});
  auto* log = ball->AddComponent<ContactLog>();
  auto* rb = ball->GetComponent<Rigidbody2D>();

  Steps(1);
  ExpectPath();
  Steps(120);

  ASSERT_EQ(log->Count("enter"), 1);
  EXPECT_NEAR(rb->velocity().y, -vy, std::fabs(vy) * 0.01f);
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);
  EXPECT_GT(Pos(ball).y, kBallRadius);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlowBounceTest,
                         ::testing::Combine(::testing::Values(-0.8f, -0.3f, -0.05f), ::testing::Bool()));

enum class PushKind { MovePosition, Velocity };
using KinematicPushTest = PathParamTest<PushKind>;

class Pusher : public engine::Component {
 public:
  Vec2 step;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    rb->MovePosition(rb->position() + step);
  }
};

TEST_P(KinematicPushTest, KinematicBodyMovedByCodePushesTheBall) {
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  SceneObject* paddle = Box("paddle", {-1, 0}, {0.2f, 1.0f}, kLayerBrick, &kinematic);
  SceneObject* ball = Ball({0, 0}, {0, 0});
  auto* ballRb = ball->GetComponent<Rigidbody2D>();
  const float speed = 3.0f;
  if (param() == PushKind::MovePosition)
    paddle->AddComponent<Pusher>()->step = {speed * engine::Time::fixedDeltaTime(), 0};
  else
    paddle->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});

  Steps(1);
  ExpectPath();
  Steps(39);

  // Elastic hit by a body of unlimited mass: the ball leaves at twice the paddle's speed.
  EXPECT_NEAR(ballRb->velocity().x, 2 * speed, 0.05f);
  EXPECT_NEAR(ballRb->velocity().y, 0.0f, 1e-3f);
  EXPECT_GT(Pos(ball).x - kBallRadius, Pos(paddle).x + 0.1f - 0.01f);
  // MovePosition starts from the first FixedUpdate, after the first step.
  int moves = param() == PushKind::MovePosition ? 39 : 40;
  EXPECT_NEAR(Pos(paddle).x, -1 + speed * moves * engine::Time::fixedDeltaTime(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KinematicPushTest,
                         ::testing::Combine(::testing::Values(PushKind::MovePosition, PushKind::Velocity),
                                            ::testing::Bool()));

TEST_P(PathTest, FastKinematicBodyDoesNotSkipOverTheBall) {
  // A thin bar that moves three times its own width per step.
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  SceneObject* bar = Box("bar", {-1, 0}, {0.2f, 1.0f}, kLayerBrick, &kinematic);
  bar->GetComponent<Rigidbody2D>()->SetVelocity({30, 0});
  SceneObject* ball = Ball({0, 0}, {0, 0});
  Steps(1);
  ExpectPath();
  Steps(9);
  EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 59.0f);
  EXPECT_GT(Pos(ball).x, Pos(bar).x + 0.1f);
}

TEST_P(PathTest, PieceMovedOntoABallPushesItOut) {
  SceneObject* ball = Ball({0, 0}, {3, 0});
  SceneObject* resting = Ball({0, 2}, {0, 0}, kBallRadius, kLayerBall, "resting");
  Steps(1);
  ExpectPath();
  // The bricks' left faces land just behind the balls' fronts.
  float face = Pos(ball).x + kBallRadius - 0.02f;
  Box("brick", {face + 0.15f, 0}, {0.3f, 0.3f}, kLayerBrick);
  float restingFace = kBallRadius - 0.02f;
  Box("brick2", {restingFace + 0.15f, 2}, {0.3f, 0.3f}, kLayerBrick);
  Steps(10);
  // The moving ball bounces back, the resting one is put outside.
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, -3.0f, 0.01f);
  EXPECT_LT(Pos(ball).x + kBallRadius, face + 0.005f);
  EXPECT_LT(Pos(resting).x + kBallRadius, restingFace + 0.006f);
  EXPECT_LE(ball->GetComponent<Rigidbody2D>()->velocity().Length(), 3.01f);
}

TEST_P(PathTest, ColliderMovedByItsTransformIsMetThere) {
  // A static brick and a kinematic one, moved by code as the board's floor step moves pieces.
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  SceneObject* wall = Box("static", {5, 0}, {0.2f, 4}, kLayerBrick);
  SceneObject* moving = Box("kinematic", {5, 10}, {0.2f, 4}, kLayerBrick, &kinematic);
  SceneObject* ball = Ball({0, 0}, {6, 0});
  SceneObject* ball2 = Ball({0, 10}, {6, 0}, kBallRadius, kLayerBall, "ball2");
  Steps(1);
  ExpectPath();
  wall->transform().SetPosition({2, 0, 0});
  moving->transform().SetPosition({2, 10, 0});

  Steps(40);

  for (SceneObject* b : {ball, ball2}) {
    EXPECT_LT(b->GetComponent<Rigidbody2D>()->velocity().x, -5.9f) << b->name();
    EXPECT_LT(Pos(b).x, 2.0f) << b->name();
  }
  // Moving by code is a teleport for a kinematic body, not a velocity.
  EXPECT_EQ(moving->GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
}

TEST_P(PathTest, DynamicBodyWritesItsPoseBackUnderAScaledRotatedParent) {
  SceneObject* parent = SceneObject::Create("launcher");
  parent->transform().SetPosition({1, 2, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  SceneObject* ball = Ball({0, 0}, {0, 0});
  ball->transform().SetParent(&parent->transform(), false);
  ball->transform().SetLocalPosition({1, 0, 0});  // world (1, 4)
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetAngularDrag(0);
  rb->SetVelocity({3, 0});
  rb->SetAngularVelocity(90);

  Steps(1);
  ExpectPath();
  Steps(9);  // 0.2 s in all

  Vec2 p = Pos(ball);
  EXPECT_NEAR(p.x, 1.6f, 1e-4f);
  EXPECT_NEAR(p.y, 4.0f, 1e-4f);
  EXPECT_NEAR(rb->position().x, 1.6f, 1e-4f);
  // World z angle: the parent's 90 plus 18 turned by the body.
  EXPECT_NEAR(ball->transform().eulerAngles().z, 108.0f, 1e-2f);
  EXPECT_NEAR(rb->angularVelocity(), 90.0f, 0.5f);
  // The body's own write-back is not a move by code: it keeps its velocity.
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);

  // Moving the parent carries the ball's body along.
  parent->transform().SetPosition({11, 2, 0});
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 11.6f, 1e-4f);
}

TEST_F(PhysicsTest, EveryDynamicBodyHasMassAndStopsAtStaticColliders) {
  // A falling body whose only collider is a circle with the default mass settings.
  Box("floor", {0, -0.5f}, {10, 1}, kLayerUI)->GetComponent<engine::BoxCollider2D>()->ClearSharedMaterial();
  auto* o = SceneObject::Create("crate");
  o->transform().SetPosition({0, 2, 0});
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);

  Steps(150);
  EXPECT_NEAR(Pos(o).y, 0.25f, 0.02f);

  rb->SetMass(2);
  rb->SetGravityScale(0);
  rb->SetVelocity({0, 0});
  rb->AddForce({4, 0}, engine::ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
}

TEST_P(PathTest, FreezeRotationKeepsTheAngle) {
  SceneObject* ball = Ball({0, 0}, {1, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity(360);
  rb->SetFreezeRotation(true);
  // A spin given to a frozen body is dropped, as the game's laser balls expect.
  rb->SetAngularVelocity(360);
  Steps(1);
  ExpectPath();
  Steps(9);
  EXPECT_NEAR(ball->transform().eulerAngles().z, 0.0f, 1e-4f);
  rb->SetFreezeRotation(false);
  rb->SetAngularVelocity(360);
  Steps(10);
  EXPECT_NEAR(ball->transform().eulerAngles().z, 72.0f, 0.5f);
}

TEST_P(PathTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
  SceneObject* brick = Box("brick", {3, 0}, {0.5f, 2}, kLayerBrick);
  SceneObject* ball = Ball({0, 0}, {6, 0});
  brick->SetActive(false);
  Steps(1);
  ExpectPath();
  Steps(34);  // the ball passes where the brick was
  EXPECT_GT(Pos(ball).x, 3.5f);

  brick->SetActive(true);
  ball->GetComponent<Rigidbody2D>()->SetPosition({0, 0});
  Steps(35);
  EXPECT_LT(Pos(ball).x, 3.0f);
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0.0f);

  // A disabled collider component is out of the world too.
  brick->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  ball->GetComponent<Rigidbody2D>()->SetPosition({0, 0});
  ball->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
  Steps(35);
  EXPECT_GT(Pos(ball).x, 3.5f);
}

TEST_F(PhysicsTest, ColliderJoinsABodyAddedLaterAndIsStaticAgainWhenItGoes) {
  auto* o = SceneObject::Create("piece");
  o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  EXPECT_EQ(o->GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), nullptr);
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  EXPECT_EQ(o->GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliderCount(), 1);
  Steps(10);
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({0.6f, 0}, engine::Physics2D::kAllLayers));

  engine::DestroyImmediate(rb);
  auto* box = o->GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(box->IsInWorld());
  Steps(10);
  // Static now: it stays where it was.
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({0.6f, 0}, engine::Physics2D::kAllLayers));
  EXPECT_NEAR(Pos(o).x, 0.2f, 1e-4f);
}

// Pieces scale in from nothing: a shape that had no area at a step joins the world once it grows.
TEST_F(PhysicsTest, ShapesScaledFromZeroJoinTheWorldWhenTheyGrow) {
  auto* boxObject = SceneObject::Create("box");
  boxObject->AddComponent<Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* box = boxObject->AddComponent<engine::BoxCollider2D>();
  auto* triangleObject = SceneObject::Create("triangle");
  triangleObject->transform().SetPosition({3, 0, 0});
  auto* triangle = triangleObject->AddComponent<engine::PolygonCollider2D>();
  triangle->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}});
  for (auto* o : {boxObject, triangleObject}) o->transform().SetLocalScale({0, 0, 1});
  Steps(1);
  EXPECT_FALSE(box->IsInWorld());
  EXPECT_FALSE(triangle->IsInWorld());
  for (auto* o : {boxObject, triangleObject}) o->transform().SetLocalScale({1, 1, 1});
  Steps(1);
  EXPECT_TRUE(box->IsInWorld());
  EXPECT_TRUE(triangle->IsInWorld());
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({0.4f, 0.4f}, engine::Physics2D::kAllLayers));
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({2.7f, -0.3f}, engine::Physics2D::kAllLayers));
  EXPECT_FALSE(engine::Physics2D::OverlapPoint({3.3f, 0.3f}, engine::Physics2D::kAllLayers));
}

TEST_P(PathTest, ColliderFollowsWorldScale) {
  SceneObject* ball = Ball({0, 0}, {0, 0}, 0.5f);
  ball->transform().SetLocalScale({0.8f, 0.8f, 1});
  Steps(1);
  ExpectPath();
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({0.39f, 0}, engine::Physics2D::kAllLayers));
  EXPECT_FALSE(engine::Physics2D::OverlapPoint({0.41f, 0}, engine::Physics2D::kAllLayers));
}

TEST_F(PhysicsTest, BallLeavesTheSweptPathWhileADynamicBodyCouldMeetIt) {
  UseSwept(true);
  Box("floor", {0, -0.5f}, {10, 1}, kLayerUI);
  Ball({0, 2}, {1, 0});
  Steps(1);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 1);
  // A crate on the default layer collides with balls: Box2D has to solve that pair.
  auto* crate = SceneObject::Create("crate");
  crate->transform().SetPosition({3, 2, 0});
  crate->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  crate->AddComponent<engine::BoxCollider2D>();
  Steps(1);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 0);
  engine::Physics2D::IgnoreLayerCollision(0, kLayerBall);
  Steps(1);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTest, ::testing::Bool(), PathName);

}  // namespace
}  // namespace physics_test
