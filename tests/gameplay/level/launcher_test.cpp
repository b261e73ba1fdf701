// The launcher on the real in-game screen: the aim rule and the aim band, the release, the feed
// on fixed steps, the ball texts, double speed, the idle pulse and the return of the balls.
#include <cmath>
#include <optional>

#include "framework/ui/UIFloatDialog.h"
#include "tests/gameplay/level/GameLevelFixture.h"

namespace leveltest {
namespace {

// One row of the aim rule: the raw angle in degrees and the angle to shoot at, or nullopt where
// the line is hidden.
struct AimCase {
  float angle;
  std::optional<float> aim;
};

// Aims run from 6 to 174 degrees. Below the horizontal there is some slack: 180 to 240 snaps to
// 174 and 300 to 360 snaps to 6, while the open range between 240 and 300 gives no aim. Angles
// outside one turn wrap first, so -10 counts as 350 and gives 6, and 450 gives 90.
TEST(AimRule, ClampsToTheUpperHalfAndHidesWhenPointingDown) {
  const AimCase cases[] = {
      {5.9f, 6.0f},   {300.0f, 6.0f},   {6.0f, 6.0f},  {174.0f, 174.0f},  {174.1f, 174.0f},  {180.0f, 174.0f},
      {240.0f, 174.0f}, {240.1f, std::nullopt}, {299.9f, std::nullopt}, {-10.0f, 6.0f}, {90.0f, 90.0f},
      {360.0f, 6.0f}, {450.0f, 90.0f},
  };
  for (const AimCase& c : cases) {
    const std::optional<float> got = UIShooterLevel::ClampAim(c.angle);
    // Both must agree on having a value before either is dereferenced below.
    ASSERT_EQ(got.has_value(), c.aim.has_value()) << c.angle;
    if (got) {
      EXPECT_NEAR(*got, *c.aim, 1e-4f) << c.angle;
    }
  }
}

// The bonus part vanishes at zero, and a first count of zero gives no text at all, even with a
// bonus of 50.
TEST(BallText, ShowsTheCountAndTheBonus) {
  EXPECT_EQ(UIShooterLevel::BallText(30, 50), "x30(+50)");
  EXPECT_EQ(UIShooterLevel::BallText(30, 0), "x30");
  EXPECT_EQ(UIShooterLevel::BallText(0, 50), "");
}

// Both bounds are exclusive: a finger exactly on either one shows no line, and lifting it there
// releases nothing. The finger is 40 pixels to the side of the launcher, so it points at an angle
// and not straight along the vertical.
TEST_F(GameLevelTest, AFingerAtEitherBoundOfTheBandAimsNothing) {
  PlayEmpty(5);
  const engine::Vec2 launcher = LauncherScreen();
  for (engine::Transform* bound : {shooter->bottomMovePosition, shooter->topMovePosition}) {
    const float y = ScreenOf(bound->position()).y;
    Drag({launcher.x + 40, y});
    EXPECT_FALSE(shooter->mLine->GetActiveSelf()) << y;
    Lift({launcher.x + 40, y});
    EXPECT_FALSE(shooter->hadShootBall);
  }
  // Just inside the band the same finger aims.
  Drag({launcher.x + 40, ScreenOf(shooter->topMovePosition->position()).y - 2});
  EXPECT_TRUE(shooter->mLine->GetActiveSelf());
}

TEST_F(GameLevelTest, PointingDownHidesTheLineAndALiftThenShootsNothing) {
  PlayEmpty(5);
  Drag(AimPoint(120));
  ASSERT_TRUE(shooter->mLine->GetActiveSelf());
  // Straight down, 270 degrees, lies in the range where the aim rule gives nothing. The finger was
  // aiming a moment before, so this also checks that an earlier valid aim is not kept for the
  // lift.
  Move(AimPoint(270, 20));
  Frames(1);
  EXPECT_FALSE(shooter->mLine->GetActiveSelf());
  Lift(AimPoint(270, 20));
  EXPECT_FALSE(shooter->hadShootBall);
  EXPECT_EQ(BallText(), "x5");
}

TEST_F(GameLevelTest, ABallLeavesAtTwelveAlongTheClampedAim) {
  // 60 degrees passes through unchanged and 178 is clamped to 174, so the second round fails if
  // the ball follows the raw finger angle.
  for (float degrees : {60.0f, 178.0f}) {
    PlayEmpty(3);
    ShootAt(degrees);
    ASSERT_TRUE(shooter->hadShootBall);
    // A release only starts the feed; the first ball leaves a few fixed steps later, hence the
    // short wait.
    ASSERT_TRUE(FramesUntil([&] { return !shooter->mShootedBalls.empty(); }, 20));
    const float r = *UIShooterLevel::ClampAim(degrees) * engine::kDeg2Rad;
    const engine::Vec2 v = shooter->mShootedBalls[0]->mRigibody->velocity();
    EXPECT_NEAR(v.x, 12 * std::cos(r), 1e-3f) << degrees;
    EXPECT_NEAR(v.y, 12 * std::sin(r), 1e-3f) << degrees;
    // The shot has to end before the next round plays and shoots again.
    ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  }
}

TEST_F(GameLevelTest, TheFirstBallLeavesOnTheFourthFixedStepAndThenEveryThird) {
  PlayEmpty(20);
  const engine::Vec2 p = AimPoint(80);
  Drag(p);
  Lift(p);
  ASSERT_TRUE(shooter->hadShootBall);
  // Counting fixed steps from the release, not frames or seconds, lets the expected feed be exact
  // whole numbers.
  const int64_t release = engine::Time::fixedStepCount();
  std::vector<int64_t> steps;
  std::vector<std::string> texts;
  size_t fed = 0;
  for (int frame = 0; frame < 200 && fed < 20; ++frame) {
    Frames(1);
    // At most one fixed step per frame at 60 frames and 50 steps a second.
    if (20 - shooter->mBalls.size() != fed) {
      fed = 20 - shooter->mBalls.size();
      steps.push_back(engine::Time::fixedStepCount() - release);
      texts.push_back(BallText());
    }
  }
  ASSERT_EQ(steps.size(), 20u);
  // Ball i leaves on step 4 + 3i: the first on 4, the second on 7, the twentieth on 61. At 50
  // steps a second that is about 73 frames, well inside the loop's 200.
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], 4 + 3 * static_cast<int64_t>(i)) << i;
  EXPECT_EQ(texts.front(), "x19");
  // Entry i is read after i + 1 balls have left, so entry 17 shows 20 - 18 = 2. The last entry is
  // empty, not "x0".
  EXPECT_EQ(texts[17], "x2");
  EXPECT_EQ(texts.back(), "");
}

TEST_F(GameLevelTest, TheStartBonusCountsDownItsFiftyFirst) {
  // The bonus is asked for before the level is shown, because the opening text must already
  // include it.
  screen->SetUseAddBallPropOnStart(true);
  PlayEmpty(30);
  EXPECT_EQ(BallText(), "x30(+50)");
  ShootAt(85);
  std::vector<std::string> texts;
  for (int frame = 0; frame < 600 && !shooter->mBalls.empty(); ++frame) {
    // The text is sampled whenever the waiting count changes. The 80 samples asserted below, 30
    // balls plus 50 extra, show that no frame fed two balls at once.
    const size_t before = shooter->mBalls.size();
    Frames(1);
    if (shooter->mBalls.size() != before) texts.push_back(BallText());
  }
  ASSERT_EQ(texts.size(), 80u);
  EXPECT_EQ(texts[0], "x30(+49)");
  // After 49 balls one bonus ball is left. The 50th removes the bonus part while the main count is
  // still 30, and only the 51st lowers that to 29.
  EXPECT_EQ(texts[48], "x30(+1)");
  EXPECT_EQ(texts[49], "x30");
  EXPECT_EQ(texts[50], "x29");
  EXPECT_EQ(texts[78], "x1");
  EXPECT_EQ(texts[79], "");
}

TEST_F(GameLevelTest, DoubleSpeedWaitsUntilNoMoreThanFiftyFly) {
  PlayEmpty(60);
  ShootAt(90);
  const double released = engine::Time::time();
  ASSERT_TRUE(FramesUntil([&] {
    // Repeated on every check, because each newly fed ball is moving and could return before all
    // 60 are out.
    HoldBallsInFlight();
    return shooter->mBalls.empty();
  }));
  HoldBallsInFlight();
  ASSERT_EQ(shooter->BallsInFlight(), 60);
  // Half a second past the eight-second mark, so the wait for speed is over and only the number of
  // balls in flight still holds it back.
  ASSERT_TRUE(FramesUntil([&] { return engine::Time::time() - released >= 8.5; }));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "60 balls fly";
  // Ten come back; one second later the test passes.
  for (int i = 0; i < 10; ++i) shooter->mShootedBalls[static_cast<size_t>(i)]->FallDown();
  // The balls come down over several frames. The recycled and in-flight counts are waited for
  // first, then the list of shot balls, which has to shrink to 50 as well.
  ASSERT_TRUE(FramesUntil([&] { return shooter->BallsInFlight() <= 50 && shooter->mRecycleBalls.size() == 10; }));
  ASSERT_TRUE(FramesUntil([&] { return shooter->mShootedBalls.size() == 50; }));
  ASSERT_TRUE(FramesUntil([&] { return shooter->isClickSpeedUp; }, 120));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(GameLevelTest, DoubleSpeedComesEightSecondsAfterTheRelease) {
  PlayEmpty(10);
  ShootAt(90);
  const double released = engine::Time::time();
  ASSERT_TRUE(FramesUntil([&] { return shooter->mBalls.empty(); }));
  // Freezing the balls keeps the shot open past eight seconds; ten free balls could all be back
  // before then.
  HoldBallsInFlight();
  ASSERT_TRUE(FramesUntil([&] { return shooter->isClickSpeedUp; }, 900));
  EXPECT_NEAR(engine::Time::time() - released, 8.0, 0.05);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
  // Idle: the recall button pulses seven seconds later, once the count reaches 8.
  const double doubled = engine::Time::time();
  ASSERT_TRUE(FramesUntil([&] { return shooter->isShowFallDown; }, 900));
  EXPECT_NEAR(engine::Time::time() - doubled, 7.0, 0.05);
  EXPECT_TRUE(screen->FallDownBallsButtonScaleAnimation->IsPlaying());
  // A hit: the next tick stops the pulse.
  shooter->ResetUselessTime();
  ASSERT_TRUE(FramesUntil([&] { return !shooter->isShowFallDown; }, 90));
  // The scale has to return to 1, or the button would stay at whatever size the pulse had reached.
  EXPECT_FLOAT_EQ(screen->FallDownBallsButtonScaleAnimation->transform().localScale().x, 1.0f);
}

TEST_F(GameLevelTest, AllBackBeforeEightSecondsNeverDoublesTheSpeed) {
  PlayEmpty(3);
  ShootAt(70);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  // 600 frames are ten seconds at 60 frames a second, so the eight-second mark passes with the
  // launcher idle. A timer left running after the return would show up here.
  Frames(600);
  EXPECT_FALSE(shooter->isClickSpeedUp);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameLevelTest, TheLauncherMovesToTheFirstBallBack) {
  PlayEmpty(4);
  ShootAt(50);
  ASSERT_TRUE(FramesUntil([&] { return !shooter->mRecycleBalls.empty(); }));
  // Read as soon as the first ball is recycled, before the other balls return, so the final
  // launcher position can be compared with that ball alone.
  const float firstX = shooter->mRecycleBalls[0]->transform().position().x;
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  EXPECT_NEAR(shooter->mBall->position().x, firstX, 1e-3f);
  EXPECT_GT(std::fabs(shooter->mBall->localPosition().x), 1.0f) << "the first ball lands away from the middle";
  EXPECT_EQ(shooter->mGun->localPosition().x, shooter->mBall->localPosition().x);
  EXPECT_EQ(BallText(), "x4");
  EXPECT_EQ(shooter->mBalls.size(), 4u);
}

TEST_F(GameLevelTest, APauseStopsTheFeedAndAContinueFeedsTheRestAfresh) {
  PlayEmpty(10);
  ShootAt(90);
  // Three of the ten balls are out and seven are still waiting when the pause comes.
  ASSERT_TRUE(FramesUntil([&] { return shooter->mBalls.size() == 7; }));
  shooter->PauseGame();
  // Half a second is about 25 fixed steps, enough for eight more balls at one every third step, so
  // a feed that ran on would be noticed.
  Frames(30);
  EXPECT_EQ(shooter->mBalls.size(), 7u) << "the feed ends at its next firing step";
  for (auto& b : shooter->mShootedBalls) EXPECT_TRUE(b->isFreeze);
  shooter->ContinueGame();
  const int64_t resumed = engine::Time::fixedStepCount();
  ASSERT_TRUE(FramesUntil([&] { return shooter->mBalls.size() == 6; }, 20));
  // The feed starts over with its opening delay of four steps, as after a release, and not with
  // the three steps between balls.
  EXPECT_EQ(engine::Time::fixedStepCount() - resumed, 4);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  EXPECT_EQ(shooter->mBalls.size(), 10u);
}

TEST_F(GameLevelTest, StrayInputNeitherShootsTwiceNorLosesBalls) {
  PlayEmpty(6);
  // A lift without a press.
  Lift(AimPoint(60));
  EXPECT_FALSE(shooter->hadShootBall);
  const engine::Vec2 p = AimPoint(60);
  Drag(p);
  Lift(p);
  ASSERT_TRUE(shooter->hadShootBall);
  // No ball is out yet, so the touch that follows begins during the opening delay, when the list
  // of shot balls alone would suggest that nothing has been fired.
  ASSERT_TRUE(shooter->mShootedBalls.empty());
  // Touches during the shot (even before its first ball leaves), back pressed during it: the
  // shot goes on, counted once.
  Drag(AimPoint(120));
  Lift(AimPoint(120));
  Back();
  Frames(1);
  EXPECT_EQ(shooter->ShotCount(), 1);
  // The back key paused the level; the shot goes on once the pause is closed.
  ASSERT_TRUE(control->uiTipPause);
  // Closing the pause pop-up lets the launcher go on; without it the wait below would run to its
  // limit.
  static_cast<UIFloatDialog*>(control->uiTipPause.Get())->Close(false);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  EXPECT_EQ(shooter->mBalls.size(), 6u);
  // The touch that began during the shot never aims; a fresh one does.
  Drag(AimPoint(100));
  EXPECT_TRUE(shooter->mLine->GetActiveSelf());
}

TEST_F(GameLevelTest, ABallOutsideTheWallsIsSentBackAndLoggedOnce) {
  PlayEmpty(2);
  ShootAt(90);
  ASSERT_TRUE(FramesUntil([&] { return shooter->mBalls.empty(); }));
  NewBall* ball = shooter->mShootedBalls[0].Get();
  // The ball is moved 20 world units to the right in one jump, which takes it past the wall
  // without touching the collider.
  ball->ChangePosition(ball->transform().position() + engine::Vec3{20, 0, 0});
  Frames(3);
  EXPECT_EQ(Logged("a ball left the board"), 1);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  // Counted again after the return, so a message repeated on later frames of the same escape would
  // fail here.
  EXPECT_EQ(Logged("a ball left the board"), 1);
  EXPECT_EQ(shooter->mBalls.size(), 2u);
}

}  // namespace
}  // namespace leveltest
