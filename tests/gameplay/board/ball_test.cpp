/*
 * Flies balls over a real board and checks how they bounce, end and damage bricks. The bounce
 * correction is tried alone on a table of velocities, without a board. The other tests lay out an
 * empty 11 by 9 board, launch a ball, step frames until a state is reached, then read the ball,
 * the brick or the fake level. The end callback counts finished flights, so one that ended twice
 * would show.
 */
#include "BoardFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/LayerManager.h"
#include "gameplay/NewBall.h"

using namespace boardtest;

namespace {

class BallTest : public BoardTest {
 protected:
  // A ball of the board at a point of the board's brick space, flying at v (world units / s).
  NewBall* Launch(engine::Vec2 local, engine::Vec2 v) {
    // TransformPoint turns the brick-space point into the world position that ChangePosition gets;
    // v is passed on unscaled. InitShoot sets the velocity and the end callback before Shoot
    // starts the flight.
    NewBall* ball = NewBall::Creat();
    ball->InitForNormal(board->mLauncherLine, 1);
    ball->ChangePosition(board->mBrickParent->TransformPoint(local));
    ball->InitShoot(v, [this](NewBall*) { ++ended; });
    ball->Shoot();
    return ball;
  }
  template <class Cond>
  bool RunUntil(Cond cond, int frames = 600) {
    // A condition that is not met gives false after the frame budget instead of hanging the test.
    // It is evaluated again after the loop, so a state reached in the last frame still counts.
    for (int i = 0; i < frames && !cond(); ++i) Frames(1);
    return cond();
  }
  int ended = 0;
};

TEST(WallCorrection, KeepsBallsOffFlatAndVerticalPaths) {
  struct Case {
    engine::Vec2 in;
    bool touchedBefore;
    engine::Vec2 out;
    bool randomX;
  };
  // A climb or fall slower than 0.8 becomes 0.8 with its sign kept, and a flat path is sent down:
  // {5, 0} gives {5, -0.8}. A nearly vertical path changes only after an earlier touch: x = 0.05
  // is then redrawn between -0.8 and 0.8, while 0.2 is kept. A zero velocity stays zero.
  const Case cases[] = {
      {{5, 0.3f}, false, {5, 0.8f}, false},    {{-5, 0.79f}, true, {-5, 0.8f}, false},
      {{5, -0.3f}, false, {5, -0.8f}, false},  {{5, 0}, false, {5, -0.8f}, false},
      {{5, 0.8f}, false, {5, 0.8f}, false},    {{5, -0.8f}, false, {5, -0.8f}, false},
      {{0.05f, 12}, false, {0.05f, 12}, false}, {{0.05f, 12}, true, {0, 12}, true},
      {{0.2f, -12}, true, {0.2f, -12}, false}, {{0, 0}, true, {0, 0}, false},
  };
  for (const Case& c : cases) {
    const engine::Vec2 got = NewBall::CorrectWallBounce(c.in, c.touchedBefore);
    EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
    if (c.randomX) {
      EXPECT_GE(got.x, -0.8f);
      EXPECT_LE(got.x, 0.8f);
    } else {
      EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
    }
  }
}

TEST_F(BallTest, AShallowBounceOffASideWallLeavesAtLeastTheMinimumClimb) {
  Empty(11, 9);
  NewBall* ball = Launch({300, 200}, {-12, 0.3f});
  ASSERT_TRUE(RunUntil([&] { return ball->hasTouchBoarder; }));
  const engine::Vec2 v = ball->mRigibody->velocity();
  EXPECT_NEAR(v.y, 0.8f, 1e-3);
  EXPECT_NEAR(v.x, 12, 1e-2);
  EXPECT_EQ(engine::Physics2D::sweptBodyCount(), 1);  // the ball is on the swept path
}

TEST_F(BallTest, ASecondLifeBouncesOnceAtTheBottom) {
  Empty(11, 9);
  NewBall* ball = Launch({300, 100}, {0.5f, -12});
  ball->DoubleLife();
  EXPECT_EQ(ball->mRank, 2);
  // The first bottom contact takes the rank from 2 to 1 without the end callback, so ended must
  // still be 0 here.
  ASSERT_TRUE(RunUntil([&] { return ball->mRank == 1; }));
  EXPECT_EQ(ended, 0);
  Frames(2);
  EXPECT_GT(ball->mRigibody->velocity().y, 0);  // going up again
  EXPECT_FALSE(ball->mDoubleLife->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return ended > 0; }));
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(ball->isRecycled);
  EXPECT_EQ(ball->mRigibody->velocity(), engine::Vec2(0, 0));
}

TEST_F(BallTest, ARecalledBallPassesThroughBricksAndEndsAtTheBorderDespiteASecondLife) {
  Empty(11, 9);
  NewBrickParent* below = Brick(2, 4, 5);
  NewBall* ball = Launch(engine::Vec2(below->transform().localPosition().x, 400), {0, 12});
  ball->DoubleLife();
  Frames(1);
  // The recall comes while the ball still has rank 2, yet one border contact must end it.
  ball->FallDown();
  EXPECT_EQ(ball->gameObject()->layer(), LayerManager::kLayerFallingBall);
  ASSERT_TRUE(RunUntil([&] { return ended > 0; }, 120));
  EXPECT_EQ(below->mRank, 5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(level->hits, 0);
}

TEST_F(BallTest, BallsBreakBricksOnContactAndScore) {
  Empty(11, 9);
  NewBrickParent* brick = Brick(4, 4, 2);
  const engine::Vec3 at = brick->transform().localPosition();
  Launch({at.x, at.y - 150}, {0, 12});
  ASSERT_TRUE(RunUntil([&] { return brick->mRank < 2; }, 120));
  EXPECT_EQ(level->hits, 1);
  // The first ball took the brick from 2 to 1; this one removes it for 10 points.
  Launch({at.x, at.y - 150}, {0, 12});
  ASSERT_TRUE(RunUntil([&] { return board->GetLevelScore() == 10; }, 120));
  Frames(1);
  EXPECT_EQ(board->AnchorAt(4, 4), nullptr);
}

}  // namespace
