// The ball fast path against Box2D's general path: the same scene run through both gives the
// same bounces and callbacks; which balls the fast path takes; shapes that change under it.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/BoxGrid.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;

Vec2 Dir(float degrees) { return {std::cos(degrees * engine::kDeg2Rad), std::sin(degrees * engine::kDeg2Rad)}; }

std::string Str(Vec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

float AngleBetween(Vec2 a, Vec2 b) {
  return std::fabs(std::remainder(std::atan2(b.y, b.x) - std::atan2(a.y, a.x), 2 * engine::kPi)) * engine::kRad2Deg;
}

// What the ball hears and where it goes.
struct Outcome {
  std::vector<ContactLog::Entry> ball, other;
  Vec2 velocityAfter;  // some steps after the first bounce, in free flight again
  Vec2 positionAfter;
  int swept = 0;
};

enum class Target { SideWall, EdgeWall, BoxFace, BoxCorner, TriangleSlope, MovingBox, ChasedBox, RotatingBar, Pusher };

struct BounceCase {
  const char* name;
  Target target;
  Vec2 ballStart;
  float heading;  // degrees
  float speed;
};

class BounceScene : public PhysicsTest {
 protected:
  static Outcome RunBounce(const BounceCase& c, int steps);
};

class BounceTest : public BounceScene, public ::testing::WithParamInterface<BounceCase> {};

// One scene, run through the path the test switched on.
Outcome BounceScene::RunBounce(const BounceCase& c, int steps) {
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  SceneObject* target = nullptr;
  switch (c.target) {
    case Target::SideWall:
      target = Box("target", {2.1f, 0}, {0.2f, 6}, kLayerUI);
      break;
    case Target::EdgeWall: {
      target = SceneObject::Create("target");
      target->SetLayer(kLayerUI);
      auto* edge = target->AddComponent<engine::EdgeCollider2D>();
      edge->SetPoints({{2, -3}, {2, 3}});
      edge->SetSharedMaterial(kBouncy);
      break;
    }
    case Target::BoxFace:
    case Target::BoxCorner:
      target = Box("target", {2, 1}, {kCell, kCell}, kLayerBrick);
      break;
    case Target::TriangleSlope: {
      // A right triangle whose long side faces up and to the left, at 30 degrees.
      target = SceneObject::Create("target");
      target->SetLayer(kLayerBrick);
      target->transform().SetPosition({2, 0, 0});
      auto* tri = target->AddComponent<engine::PolygonCollider2D>();
      tri->SetPoints({{-1, -0.5f}, {1, -0.5f}, {1, -0.5f + 2 * std::tan(30 * engine::kDeg2Rad)}});
      tri->SetSharedMaterial(kBouncy);
      break;
    }
    case Target::MovingBox:
      target = Box("target", {2, 0}, {0.3f, 2}, kLayerBrick, &kinematic);
      target->GetComponent<Rigidbody2D>()->SetVelocity({-2, 0.5f});
      break;
    case Target::ChasedBox:
      target = Box("target", {1, 0}, {0.3f, 2}, kLayerBrick, &kinematic);
      target->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
      break;
    case Target::RotatingBar:
      target = Box("target", {2, 0}, {0.2f, 1.6f}, kLayerBrick, &kinematic);
      target->GetComponent<Rigidbody2D>()->SetAngularVelocity(60);
      break;
    case Target::Pusher:
      // A brick a tween drives into a ball at rest or moving away from it more slowly.
      target = Box("target", {1, 0}, {0.3f, 2}, kLayerBrick, &kinematic);
      target->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
      break;
  }
  auto* otherLog = target->AddComponent<ContactLog>();
  SceneObject* ball = Ball(c.ballStart, Dir(c.heading) * c.speed);
  auto* log = ball->AddComponent<ContactLog>();
  Outcome out;
  Steps(1);
  out.swept = engine::Physics2D::sweptBodyCount();
  Steps(steps - 1);
  out.ball = log->entries;
  out.other = otherLog->entries;
  out.velocityAfter = ball->GetComponent<Rigidbody2D>()->velocity();
  out.positionAfter = Pos(ball);
  return out;
}

std::string Kinds(const std::vector<ContactLog::Entry>& entries) {
  std::string s;
  for (const auto& e : entries) {
    if (e.kind == "stay") continue;
    s += (s.empty() ? "" : " ") + e.kind + "@" + std::to_string(e.step);
  }
  return s;
}

TEST_P(BounceTest, BothPathsGiveTheSameBounceAndCallbacks) {
  const BounceCase& c = GetParam();
  constexpr int kSteps = 25;
  UseSwept(false);
  Outcome box2d = RunBounce(c, kSteps);
  engine::MainLoop::ResetWorld();
  UseSwept(true);
  Outcome fast = RunBounce(c, kSteps);

  ASSERT_EQ(box2d.swept, 0);
  ASSERT_EQ(fast.swept, 1);
  // Same callbacks in the same steps, on both objects.
  ASSERT_EQ(Kinds(fast.ball), Kinds(box2d.ball));
  ASSERT_EQ(Kinds(fast.other), Kinds(box2d.other));
  const ContactLog::Entry* b = box2d.ball.empty() ? nullptr : &box2d.ball.front();
  const ContactLog::Entry* f = fast.ball.empty() ? nullptr : &fast.ball.front();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(b->kind, "enter");

  // Box2D bounces off a skin of 0.01 around polygons, the fast path off the shape itself:
  // points differ by about that much (more along a steep wall), directions and speeds hardly.
  EXPECT_LT((f->normal - b->normal).Length(), 0.002f) << Str(f->normal) << " vs " << Str(b->normal);
  EXPECT_LT((f->point - b->point).Length(), 0.02f) << Str(f->point) << " vs " << Str(b->point);
  // The velocity the ball sees in its callback, after the bounce.
  EXPECT_LT(AngleBetween(f->ownVelocity, b->ownVelocity), 0.1f) << Str(f->ownVelocity) << " vs " << Str(b->ownVelocity);
  EXPECT_NEAR(f->ownVelocity.Length(), b->ownVelocity.Length(), 0.001f * b->ownVelocity.Length());
  EXPECT_LT((f->relativeVelocity - b->relativeVelocity).Length(), 0.002f * b->ownVelocity.Length());
  // And the other side of the same contact.
  ASSERT_FALSE(fast.other.empty());
  EXPECT_LT((fast.other.front().normal + f->normal).Length(), 1e-4f);

  EXPECT_LT(AngleBetween(fast.velocityAfter, box2d.velocityAfter), 0.1f);
  EXPECT_NEAR(fast.velocityAfter.Length(), box2d.velocityAfter.Length(), 0.001f * box2d.velocityAfter.Length());
  EXPECT_LT((fast.positionAfter - box2d.positionAfter).Length(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BounceTest,
    ::testing::Values(
        // Walls the game keeps the balls in: a box on the wall layer and a two-sided edge.
        BounceCase{"SideWallShallow", Target::SideWall, {0, 0}, 15, 12},
        BounceCase{"SideWallSteep", Target::SideWall, {1, -1}, 70, 12},
        BounceCase{"EdgeWall", Target::EdgeWall, {0.1f, 0}, -35, 12},
        BounceCase{"EdgeWallFromBehind", Target::EdgeWall, {4, 0}, 160, 12},
        BounceCase{"BoxBottomFace", Target::BoxFace, {1.5f, -1}, 70, 12},
        BounceCase{"BoxLeftFace", Target::BoxFace, {0, 0.5f}, 12, 12},
        // Straight along the diagonal into the lower left corner: back the same way.
        BounceCase{"BoxCorner", Target::BoxCorner, {2 - kCell / 2 - 1, 1 - kCell / 2 - 1}, 45, 12},
        BounceCase{"TriangleSlope", Target::TriangleSlope, {2.2f, 2}, -90, 12},
        BounceCase{"TriangleSlopeSlow", Target::TriangleSlope, {2.6f, 1.5f}, -100, 3},
        // A brick a tween drives into the ball, and one the ball catches up with.
        BounceCase{"MovingBox", Target::MovingBox, {0, 0}, 10, 12},
        BounceCase{"ChasedBox", Target::ChasedBox, {0, 0.2f}, 5, 12},
        BounceCase{"RotatingBar", Target::RotatingBar, {0, 0.5f}, 0, 12},
        // Met at the moment of touch, not where the brick ends the step.
        BounceCase{"RestingBall", Target::Pusher, {1.6f, 0.2f}, 0, 0},
        BounceCase{"RecedingBall", Target::Pusher, {1.6f, 0.2f}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BounceScene, OffDiagonalCornerKeepsTheExactCornerNormal) {
  // Heading 30 degrees at the lower left corner, passing 0.02 below and right of it: the ball
  // meets the corner itself. Box2D rounds corners by its skin and tilts the normal a little;
  // the swept path keeps the exact one, the aim line's.
  const Vec2 corner{2 - kCell / 2, 1 - kCell / 2};
  const Vec2 dir = Dir(30), side{-dir.y, dir.x};
  const BounceCase c{"Corner", Target::BoxCorner, corner - dir * 1.0f - side * 0.02f, 30, 12};
  UseSwept(false);
  Outcome box2d = RunBounce(c, 25);
  engine::MainLoop::ResetWorld();
  UseSwept(true);
  Outcome fast = RunBounce(c, 25);
  ASSERT_EQ(fast.swept, 1);
  ASSERT_EQ(Kinds(fast.ball), Kinds(box2d.ball));
  ASSERT_EQ(Kinds(fast.other), Kinds(box2d.other));
  const ContactLog::Entry* f = fast.ball.empty() ? nullptr : &fast.ball.front();
  const ContactLog::Entry* b = box2d.ball.empty() ? nullptr : &box2d.ball.front();
  ASSERT_TRUE(f && b);
  // Where the centre is when it is one radius from the corner, and the normal from there.
  const float along = std::sqrt(kBallRadius * kBallRadius - 0.02f * 0.02f);
  const Vec2 centre = corner - side * 0.02f - dir * along;
  const Vec2 exact = (centre - corner) * (1.0f / kBallRadius);
  EXPECT_LT((f->normal - exact).Length(), 1e-3f) << Str(f->normal) << " vs " << Str(exact);
  EXPECT_LT((f->point - corner).Length(), 1e-3f) << Str(f->point);
  EXPECT_LT(AngleBetween(f->normal, b->normal), 8.0f) << Str(f->normal) << " vs " << Str(b->normal);
  EXPECT_NEAR(fast.velocityAfter.Length(), 12.0f, 0.01f);
}

// Two bricks side by side, touching; a ball rises into their bottom faces near the seam.
struct SeamCase {
  const char* name;
  float offset;  // of the ball's path from the seam
  float heading;
  bool both;     // Box2D reports both bricks
};

class SeamTest : public PhysicsTest, public ::testing::WithParamInterface<SeamCase> {
 protected:
  struct Run {
    std::string left, right;
    Vec2 velocityAfter;
  };
  static Run Shoot(const SeamCase& c) {
    SceneObject* left = Box("left", {2 - kCell / 2, 1}, {kCell, kCell}, kLayerBrick);
    SceneObject* right = Box("right", {2 + kCell / 2, 1}, {kCell, kCell}, kLayerBrick);
    auto* leftLog = left->AddComponent<ContactLog>();
    auto* rightLog = right->AddComponent<ContactLog>();
    const Vec2 dir = Dir(c.heading);
    // Aimed so that the centre crosses the bricks' bottom line offset from the seam.
    const float bottom = 1 - kCell / 2 - kBallRadius;
    const Vec2 target{2 + c.offset, bottom};
    SceneObject* ball = Ball(target - dir * 0.5f, dir * 9.0f);
    Steps(20);
    return {Kinds(leftLog->entries), Kinds(rightLog->entries), ball->GetComponent<Rigidbody2D>()->velocity()};
  }
};

TEST_P(SeamTest, BallNearASeamTouchesBothBricksAndBouncesOnce) {
  const SeamCase& c = GetParam();
  UseSwept(false);
  Run box2d = Shoot(c);
  engine::MainLoop::ResetWorld();
  UseSwept(true);
  Run fast = Shoot(c);
  EXPECT_EQ(box2d.left.empty() || box2d.right.empty(), !c.both) << box2d.left << " | " << box2d.right;
  EXPECT_EQ(fast.left, box2d.left);
  EXPECT_EQ(fast.right, box2d.right);
  // One bounce off the flat underside: straight down again, at the same speed.
  const Vec2 mirrored{Dir(c.heading).x, -Dir(c.heading).y};
  EXPECT_LT(AngleBetween(fast.velocityAfter, mirrored), 0.05f) << Str(fast.velocityAfter);
  EXPECT_NEAR(fast.velocityAfter.Length(), 9.0f, 1e-3f);
  // Box2D agrees head on; a slanted ball it turns off the other brick's corner.
  if (c.heading == 90) EXPECT_LT(AngleBetween(fast.velocityAfter, box2d.velocityAfter), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SeamTest,
                         ::testing::Values(SeamCase{"OnTheSeam", 0, 90, true}, SeamCase{"Near", 0.012f, 90, true},
                                           SeamCase{"NearSlanted", -0.02f, 75, true},
                                           SeamCase{"Clear", 0.07f, 90, false},
                                           SeamCase{"ClearSlanted", -0.08f, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, EveryBounceInANarrowGapIsAHit) {
  // Facing bricks 0.1 apart, the ball 0.078 across: it never gets a slop away from either and
  // still hits each about three times a step.
  UseSwept(true);
  SceneObject* left = Box("left", {-0.05f - kCell / 2, 0}, {kCell, kCell}, kLayerBrick);
  SceneObject* right = Box("right", {0.05f + kCell / 2, 0}, {kCell, kCell}, kLayerBrick);
  auto* leftLog = left->AddComponent<ContactLog>();
  auto* rightLog = right->AddComponent<ContactLog>();
  SceneObject* ball = Ball({0, 0}, {6, 0});
  Steps(10);
  // 6 u/s for 0.2 s over 0.022 of room: 54 crossings.
  EXPECT_GE(leftLog->Count("enter"), 24);
  EXPECT_GE(rightLog->Count("enter"), 24);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().Length(), 6.0f, 1e-3f);
  EXPECT_LT(std::fabs(Pos(ball).x), 0.012f);
}

struct SqueezeCase {
  const char* name;
  Vec2 ballVelocity;
  float moverSpeed;
  float stopGap;  // room left between the mover and the wall when it stops
};

class SqueezeTest : public PhysicsTest, public ::testing::WithParamInterface<SqueezeCase> {};

TEST_P(SqueezeTest, PinchedBallStaysInTheFieldAndGainsNoSpeed) {
  // A brick a tween drives towards the right wall, the ball between them.
  const SqueezeCase& c = GetParam();
  UseSwept(true);
  Box("wall", {2.1f, 0}, {0.2f, 6}, kLayerUI);  // inner face at x = 2
  const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
  SceneObject* mover = Box("mover", {1.2f, 0}, {0.4f, 1}, kLayerBrick, &kinematic);
  auto* moverBody = mover->GetComponent<Rigidbody2D>();
  moverBody->SetVelocity({c.moverSpeed, 0});
  SceneObject* ball = Ball({1.8f, 0}, c.ballVelocity);
  Steps(1);
  ASSERT_EQ(engine::Physics2D::sweptBodyCount(), 1);
  // Pinched: too little room for the ball between the mover and the wall.
  float fastestPinched = 0;
  for (int i = 0; i < 150; ++i) {
    if (Pos(mover).x + 0.2f >= 2 - c.stopGap) moverBody->SetVelocity({0, 0});
    Steps(1);
    const Vec2 p = Pos(ball);
    ASSERT_LT(p.x, 2.0f) << "step " << i;
    ASSERT_GT(p.x, Pos(mover).x) << "step " << i;
    if (2 - (Pos(mover).x + 0.2f) < 2 * kBallRadius)
      fastestPinched = std::max(fastestPinched, ball->GetComponent<Rigidbody2D>()->velocity().Length());
  }
  EXPECT_GT(fastestPinched, 0);  // it was pinched while the mover moved
  EXPECT_LE(fastestPinched, c.moverSpeed + 1e-3f);
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().Length(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pinches, SqueezeTest,
                         ::testing::Values(SqueezeCase{"BallAtRest", {0, 0}, 2, 0.05f},
                                           SqueezeCase{"BallBouncingBetween", {4, 0.3f}, 2, 0.03f},
                                           SqueezeCase{"FastMover", {1, 0}, 8, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CentreRightOnAFaceIsPushedOutAlongItsNormal) {
  // A piece put down on the ball so that the ball's centre lies exactly on its top face.
  UseSwept(true);
  SceneObject* ball = Ball({0, 1}, {3, -1});
  Steps(1);
  ASSERT_EQ(engine::Physics2D::sweptBodyCount(), 1);
  const Vec2 at = Pos(ball);
  Box("piece", {at.x + 0.1f, at.y - 0.25f}, {1, 0.5f}, kLayerBrick);
  Steps(1);
  EXPECT_NEAR(Pos(ball).y, at.y + kBallRadius + engine::Time::fixedDeltaTime(), 2e-3f) << Str(Pos(ball));
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, 3, 1e-3f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, 1, 1e-3f);
}

// A trigger area crossed by a ball at the given speed; width is the area's.
struct TriggerRun {
  std::string ball, area;
};

class TriggerSideBySideTest : public PhysicsTest {
 protected:
  static TriggerRun CrossTrigger(float width, float speed, float startX = 0.013f);
};

TriggerRun TriggerSideBySideTest::CrossTrigger(float width, float speed, float startX) {
  SceneObject* area = Box("area", {1, 0}, {width, 2}, kLayerProperty);
  area->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* areaLog = area->AddComponent<ContactLog>();
  SceneObject* ball = Ball({startX, 0.1f}, {speed, 0.5f});
  auto* log = ball->AddComponent<ContactLog>();
  Steps(60);
  return {Kinds(log->entries), Kinds(areaLog->entries)};
}

TEST_F(TriggerSideBySideTest, BothPathsEnterAndLeaveATriggerInTheSameSteps) {
  for (float speed : {0.7f, 3.0f, 6.0f}) {
    UseSwept(false);
    TriggerRun box2d = CrossTrigger(0.4f, speed);
    engine::MainLoop::ResetWorld();
    UseSwept(true);
    TriggerRun fast = CrossTrigger(0.4f, speed);
    engine::MainLoop::ResetWorld();
    EXPECT_EQ(fast.ball, box2d.ball) << speed;
    EXPECT_EQ(fast.area, box2d.area) << speed;
  }
}

TEST_F(TriggerSideBySideTest, BallThatStartsInsideEntersInTheFirstStep) {
  for (float startX : {1.0f, 0.85f}) {
    UseSwept(false);
    TriggerRun box2d = CrossTrigger(0.4f, 3, startX);
    engine::MainLoop::ResetWorld();
    UseSwept(true);
    TriggerRun fast = CrossTrigger(0.4f, 3, startX);
    engine::MainLoop::ResetWorld();
    EXPECT_EQ(box2d.ball.rfind("trigger-enter@1", 0), 0u) << box2d.ball;
    EXPECT_EQ(fast.ball, box2d.ball) << startX;
    EXPECT_EQ(fast.area, box2d.area) << startX;
  }
}

TEST_F(TriggerSideBySideTest, TriggerCrossedWithinOneStepStillEntersAndLeavesOnce) {
  // A strip thinner than a step of the ball, passed within step 3 (from x 0.9 to 1.38):
  // Box2D only tests overlaps between steps and misses it, the fast path sweeps through it
  // and tells it in the next step, when Box2D would have told an overlap.
  UseSwept(true);
  TriggerRun fast = CrossTrigger(0.02f, 24, -0.06f);
  EXPECT_EQ(fast.area, "trigger-enter@4 trigger-exit@4");
  EXPECT_EQ(fast.ball, "trigger-enter@4 trigger-exit@4");
}

// Which balls the fast path takes: the rest stay with Box2D.
struct QualifyCase {
  const char* name;
  std::function<void(SceneObject* ball)> change;
  bool fast;
};

class QualifyTest : public PhysicsTest, public ::testing::WithParamInterface<QualifyCase> {};

TEST_P(QualifyTest, OnlyFrictionlessSingleCircleBallsThatMeetNoMovingBodyGoFast) {
  UseSwept(true);
  engine::Physics2D::IgnoreLayerCollision(kLayerFallingBall, kLayerFallingBall);
  Box("floor", {0, -1}, {10, 0.2f}, kLayerUI);
  SceneObject* ball = Ball({0, 0}, {1, -3});
  Steps(1);
  ASSERT_EQ(engine::Physics2D::sweptBodyCount(), 1);
  // Changed in flight: the next step decides again.
  GetParam().change(ball);
  Steps(1);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), GetParam().fast ? 1 : 0);
}

SceneObject* Crate(int layer) {
  auto* crate = SceneObject::Create("crate");
  crate->SetLayer(layer);
  crate->transform().SetPosition({3, 0, 0});
  crate->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  crate->AddComponent<engine::BoxCollider2D>();
  return crate;
}

INSTANTIATE_TEST_SUITE_P(
    Balls, QualifyTest,
    ::testing::Values(
        QualifyCase{"GameBall", [](SceneObject*) {}, true},
        QualifyCase{"SplitCopyScaled", [](SceneObject* b) { b->transform().SetLocalScale({0.8f, 0.8f, 1}); }, true},
        QualifyCase{"RotationFrozen", [](SceneObject* b) { b->GetComponent<Rigidbody2D>()->SetFreezeRotation(true); },
                    true},
        QualifyCase{"FallingBallLayer", [](SceneObject* b) { b->SetLayer(kLayerFallingBall); }, true},
        QualifyCase{"CrateOnALayerBallsIgnore",
                    [](SceneObject*) {
                      engine::Physics2D::IgnoreLayerCollision(0, kLayerBall);
                      Crate(0);
                    },
                    true},
        // Without a material of its own the ball has friction 0.4, which Box2D turns into spin.
        QualifyCase{"DefaultMaterial",
                    [](SceneObject* b) { b->GetComponent<engine::CircleCollider2D>()->ClearSharedMaterial(); }, false},
        QualifyCase{"Friction",
                    [](SceneObject* b) { b->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial({1, 0.1f}); },
                    false},
        QualifyCase{"OffsetCircle",
                    [](SceneObject* b) { b->GetComponent<engine::CircleCollider2D>()->SetOffset({0.01f, 0}); }, false},
        QualifyCase{"TriggerCircle",
                    [](SceneObject* b) { b->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true); }, false},
        QualifyCase{"SecondCollider",
                    [](SceneObject* b) {
                      auto* child = SceneObject::Create("shell", &b->transform());
                      child->SetLayer(kLayerBall);
                      child->AddComponent<engine::CircleCollider2D>()->SetRadius(0.01f);
                    },
                    false},
        QualifyCase{"Kinematic",
                    [](SceneObject* b) { b->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic); },
                    false},
        QualifyCase{"NotSimulated", [](SceneObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); }, false},
        QualifyCase{"BallsMeetBalls",
                    [](SceneObject*) { engine::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerBall, false); },
                    false},
        QualifyCase{"CrateOnALayerBallsMeet", [](SceneObject*) { Crate(0); }, false},
        QualifyCase{"ToALayerThatMeetsItself", [](SceneObject* b) { b->SetLayer(kLayerBrick); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The last crate on a layer the ball meets goes (or comes back): the ball follows at the next step.
enum class CrateGoes { Destroyed, Deactivated, NotSimulated };
class CrateGoesTest : public PhysicsTest, public ::testing::WithParamInterface<CrateGoes> {};

TEST_P(CrateGoesTest, BallGoesFastWhenTheLastDynamicBodyItMeetsIsGone) {
  UseSwept(true);
  SceneObject* ball = Ball({0, 0}, {1, 0});
  SceneObject* crate = Crate(0);
  SceneObject* other = Crate(0);
  Steps(1);
  ASSERT_EQ(engine::Physics2D::sweptBodyCount(), 0);
  for (SceneObject* o : {crate, other}) {
    switch (GetParam()) {
      case CrateGoes::Destroyed: engine::DestroyImmediate(o); break;
      case CrateGoes::Deactivated: o->SetActive(false); break;
      case CrateGoes::NotSimulated: o->GetComponent<Rigidbody2D>()->SetSimulated(false); break;
    }
    Steps(1);
    // Still one crate on that layer after the first: the ball stays with Box2D till the last.
    EXPECT_EQ(engine::Physics2D::sweptBodyCount(), o == other ? 1 : 0);
  }
  if (GetParam() == CrateGoes::Deactivated) {
    other->SetActive(true);
    Steps(1);
    EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 0);
  }
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, 1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ways, CrateGoesTest,
                         ::testing::Values(CrateGoes::Destroyed, CrateGoes::Deactivated, CrateGoes::NotSimulated),
                         [](const auto& info) {
                           switch (info.param) {
                             case CrateGoes::Destroyed: return std::string("Destroyed");
                             case CrateGoes::Deactivated: return std::string("Deactivated");
                             case CrateGoes::NotSimulated: return std::string("NotSimulated");
                           }
                           return std::string();
                         });

TEST_F(PhysicsTest, BallGoesFastOnceItsMaterialIsSetAndBackWhenItGetsFriction) {
  // The ball code gives the ball its material after the body exists.
  UseSwept(true);
  Box("floor", {0, -0.5f}, {10, 1}, kLayerUI);
  SceneObject* ball = Ball({0, 1}, {0, -3});
  auto* circle = ball->GetComponent<engine::CircleCollider2D>();
  auto* log = ball->AddComponent<ContactLog>();
  circle->ClearSharedMaterial();
  Steps(1);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 0);
  circle->SetSharedMaterial(kBouncy);
  Steps(1);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 1);
  Steps(28);
  ASSERT_EQ(log->Count("enter"), 1);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, 3.0f, 1e-3f);
  circle->SetSharedMaterial({1, 0.5f});
  Steps(1);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 0);
}

// A shape the fast path already knows changes between two hits of the ball.
enum class Change { Layer, Material, Destroyed, SimulationOff, Moved, MadeKinematicAndMoving };
using ShapeChangeTest = PathParamTest<Change>;

const char* ChangeName(Change c) {
  switch (c) {
    case Change::Layer: return "Layer";
    case Change::Material: return "Material";
    case Change::Destroyed: return "Destroyed";
    case Change::SimulationOff: return "SimulationOff";
    case Change::Moved: return "Moved";
    case Change::MadeKinematicAndMoving: return "MadeKinematicAndMoving";
  }
  return "";
}

TEST_P(ShapeChangeTest, NextHitSeesTheShapeAsItIsNow) {
  engine::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerProperty);
  Box("wall", {-0.1f, 0}, {0.2f, 2}, kLayerUI);
  SceneObject* brick = Box("brick", {2.15f, 0}, {0.3f, 1}, kLayerBrick);
  if (param() != Change::MadeKinematicAndMoving) {
    auto* rb = brick->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
  }
  // Half as bouncy as the pieces: a piece that loses its bounce shows in the ball's speed.
  SceneObject* ball = Ball({1, 0}, {6, 0});
  ball->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial({0.5f, 0});
  auto* log = ball->AddComponent<ContactLog>();
  Steps(1);
  ExpectPath();
  Steps(19);  // the brick at step 8, the wall at 24, the brick again at 40
  ASSERT_EQ(log->Count("enter"), 1);

  switch (param()) {
    case Change::Layer: brick->SetLayer(kLayerProperty); break;
    case Change::Material: brick->GetComponent<engine::BoxCollider2D>()->SetSharedMaterial({0, 0}); break;
    case Change::Destroyed: engine::Destroy(brick); break;
    case Change::SimulationOff: brick->GetComponent<Rigidbody2D>()->SetSimulated(false); break;
    case Change::Moved: brick->transform().SetPosition({3.15f, 0, 0}); break;
    case Change::MadeKinematicAndMoving: {
      auto* rb = brick->AddComponent<Rigidbody2D>();
      rb->SetBodyType(RigidbodyType2D::Kinematic);
      rb->SetVelocity({-1, 0});
      break;
    }
  }
  Steps(30);

  const bool passes = param() == Change::Layer || param() == Change::Destroyed || param() == Change::SimulationOff;
  int brickHits = 0;
  const ContactLog::Entry* second = nullptr;
  for (const auto& e : log->entries)
    if (e.kind == "enter" && e.other == "brick" && ++brickHits == 2) second = &e;
  if (passes) {
    EXPECT_EQ(brickHits, 1);
    EXPECT_GT(Pos(ball).x, 2.5f);
    return;
  }
  ASSERT_NE(second, nullptr);
  switch (param()) {
    case Change::Material:
      EXPECT_NEAR(second->ownVelocity.x, -3.0f, 0.01f);
      break;
    case Change::Moved:
      EXPECT_NEAR(second->point.x, 3.0f, 0.02f);
      EXPECT_NEAR(second->ownVelocity.x, -6.0f, 0.01f);
      break;
    case Change::MadeKinematicAndMoving:
      // Met earlier than where it stood, and the ball leaves faster off the oncoming face.
      EXPECT_LT(second->point.x, 1.95f);
      EXPECT_NEAR(second->ownVelocity.x, -8.0f, 0.05f);
      break;
    default:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, ShapeChangeTest,
                         ::testing::Combine(::testing::Values(Change::Layer, Change::Material, Change::Destroyed,
                                                              Change::SimulationOff, Change::Moved,
                                                              Change::MadeKinematicAndMoving),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(ChangeName(std::get<0>(info.param))) +
                                  (std::get<1>(info.param) ? "Swept" : "Box2D");
                         });

TEST_P(PathTest, PiecesFarApartAreAllMet) {
  // A board near the origin, a lone piece far away, and a ball beyond every piece.
  Box("near", {1, 0}, {0.2f, 1}, kLayerBrick);
  Box("far", {801, -600}, {0.2f, 1}, kLayerBrick);
  SceneObject* a = Ball({0, 0}, {6, 0});
  SceneObject* b = Ball({800, -600}, {6, 0}, kBallRadius, kLayerBall, "far-ball");
  SceneObject* c = Ball({-400, 300}, {6, 0}, kBallRadius, kLayerBall, "lost-ball");
  Steps(1);
  ExpectPath();
  Steps(19);
  EXPECT_LT(a->GetComponent<Rigidbody2D>()->velocity().x, 0);
  EXPECT_LT(b->GetComponent<Rigidbody2D>()->velocity().x, 0);
  EXPECT_NEAR(Pos(c).x, -400 + 6 * 20 * engine::Time::fixedDeltaTime(), 1e-3f);
}

// The grid the fast path looks shapes up in: every box that overlaps a query comes back, once.
struct GridCase {
  const char* name;
  float spread;   // boxes lie within [0, spread]^2
  float maxSize;  // and are up to this big
  int count;
};

class BoxGridTest : public ::testing::TestWithParam<GridCase> {};

// Boxes within [0, spread]^2 up to size across, the same ones every run.
struct RandomBoxes {
  uint32_t seed;
  float Next() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  }
  b2AABB Box(float spread, float size) {
    b2AABB b;
    b.lowerBound.Set(Next() * spread, Next() * spread);
    b.upperBound = b.lowerBound + b2Vec2(Next() * size, Next() * size);
    return b;
  }
};

TEST_P(BoxGridTest, QueryListsEveryOverlappingBoxOnce) {
  const GridCase& c = GetParam();
  RandomBoxes random{7};
  auto randomBox = [&](float size) { return random.Box(c.spread, size); };
  std::vector<b2AABB> boxes;
  for (int i = 0; i < c.count; ++i) boxes.push_back(randomBox(c.maxSize));
  // A floor across everything, as the game's bottom border, and a flat lid on the top edge.
  boxes.push_back({{-1, -1}, {c.spread + 1, -0.5f}});
  boxes.push_back({{-1, c.spread + 1}, {c.spread + 1, c.spread + 1}});
  engine::physics_detail::BoxGrid grid;
  grid.Build(boxes.data(), static_cast<int>(boxes.size()));
  EXPECT_LE(grid.cellCount(), 1 << 14);

  std::vector<int> found;
  for (int q = 0; q < 300; ++q) {
    b2AABB query = randomBox(q % 10 == 0 ? c.spread : c.maxSize);
    if (q % 7 == 0) query.lowerBound -= b2Vec2(c.spread, c.spread);  // reaching out of the grid
    found.clear();
    grid.Query(query, &found);
    std::vector<int> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "listed twice";
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
      if (!b2TestOverlap(boxes[i], query)) continue;
      ASSERT_TRUE(std::binary_search(sorted.begin(), sorted.end(), i)) << "box " << i << " missed by query " << q;
    }
  }
  // Far outside, or not a box at all: nothing, and no harm.
  found.clear();
  grid.Query({{1e30f, 1e30f}, {2e30f, 2e30f}}, &found);
  const float nan = std::nanf("");
  grid.Query({{nan, nan}, {nan, nan}}, &found);
  EXPECT_TRUE(found.empty());
}

TEST_P(BoxGridTest, BoxesTakenOffAndAddedAfterTheBuildAreFoundExactlyAsListed) {
  // Bricks break and new ones come while the grid stays: what a query finds is what is listed.
  const GridCase& c = GetParam();
  RandomBoxes random{11};
  auto randomBox = [&](float spread, float size) { return random.Box(spread, size); };
  std::vector<b2AABB> boxes;
  for (int i = 0; i < c.count; ++i) boxes.push_back(randomBox(c.spread, c.maxSize));
  engine::physics_detail::BoxGrid grid;
  grid.Build(boxes.data(), static_cast<int>(boxes.size()));
  std::vector<bool> listed(boxes.size(), true);
  for (size_t i = 0; i < boxes.size(); i += 3) {
    grid.Remove(static_cast<int>(i), boxes[i]);
    listed[i] = false;
  }
  // New boxes: inside the built area they are listed; reaching out of it they are refused.
  for (int i = 0; i < c.count / 2 + 1; ++i) {
    b2AABB b = randomBox(c.spread * 1.2f, c.maxSize);
    boxes.push_back(b);
    listed.push_back(grid.Insert(static_cast<int>(boxes.size()) - 1, b));
  }
  // Moved: taken off under the old box, listed under the new one.
  for (size_t i = 1; i < boxes.size(); i += 5) {
    if (!listed[i]) continue;
    grid.Remove(static_cast<int>(i), boxes[i]);
    boxes[i] = randomBox(c.spread * 0.8f, c.maxSize);
    listed[i] = grid.Insert(static_cast<int>(i), boxes[i]);
  }
  std::vector<int> found;
  for (int q = 0; q < 300; ++q) {
    b2AABB query = randomBox(c.spread, q % 10 == 0 ? c.spread : c.maxSize);
    found.clear();
    grid.Query(query, &found);
    std::sort(found.begin(), found.end());
    ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "listed twice";
    for (int i : found) ASSERT_TRUE(listed[i]) << "box " << i << " was taken off";
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
      if (!listed[i] || !b2TestOverlap(boxes[i], query)) continue;
      ASSERT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "box " << i << " missed by query " << q;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoxGridTest,
                         ::testing::Values(GridCase{"Board", 10, 0.4f, 300}, GridCase{"SpreadFar", 5000, 2, 200},
                                           GridCase{"AllTiny", 1, 0.001f, 100}, GridCase{"OneBox", 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
