// Props met by a real ball on the in-game screen reach the launcher and the counters: more balls
// and a special ball in the next shot's queue, a diamond on the screen's counter, a split's copy
// released by the launcher.
#include <cmath>

#include "engine/ui/Text.h"
#include "pieces/UIDiamondTextItem.h"
#include "tests/gameplay/level/GameLevelFixture.h"

namespace leveltest {
namespace {

constexpr int kAddOneBall = 6;
constexpr int kAddPowerTwoBall = 60;
constexpr int kAddDiamond = 7;
constexpr int kSplit = 9;

// The launcher's column holds `prop` two rows up; a far brick keeps the level open.
void PropAboveTheLauncher(std::vector<std::vector<int>>& t, std::vector<std::vector<int>>& v, int prop) {
  t.assign(6, std::vector<int>(11, 0));
  v.assign(6, std::vector<int>(11, 0));
  t[0][0] = 1;
  v[0][0] = 50;
  t[4][5] = prop;
}

float Heading(NewBall* ball) {
  const engine::Vec2 v = ball->mRigibody->velocity();
  return std::atan2(v.y, v.x) * engine::kRad2Deg;
}

TEST_F(GameLevelTest, ItemsTakenInAShotGrowTheNextShotsQueue) {
  // The launcher's column holds a +1 ball item and a +1 ball, +1 power-2 ball item; a far brick
  // keeps the level open.
  std::vector<std::vector<int>> t(6, std::vector<int>(11, 0)), v(6, std::vector<int>(11, 0));
  t[0][0] = 1;
  v[0][0] = 50;
  t[2][5] = kAddOneBall;
  t[4][5] = kAddPowerTwoBall;
  Play(t, v, 1);
  ASSERT_EQ(screen->mCurrentBallsNum, 1);
  ASSERT_EQ(shooter->mTwoPowerNum, 0);

  ShootAt(90);
  ASSERT_TRUE(shooter->hadShootBall);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  Frames(30);

  EXPECT_EQ(screen->mCurrentBallsNum, 3);
  EXPECT_EQ(shooter->mTwoPowerNum, 1);
  ASSERT_EQ(shooter->mBalls.size(), 3u);
  EXPECT_EQ(shooter->mBalls[0]->mPower, 2);
  EXPECT_EQ(shooter->mBalls[1]->mPower, 1);
}

TEST_F(GameLevelTest, ADiamondTakenInAShotCountsOnTheScreensCounter) {
  std::vector<std::vector<int>> t, v;
  PropAboveTheLauncher(t, v, kAddDiamond);
  Play(t, v, 1);
  ASSERT_EQ(screen->GetDiamondCount(), 0);
  ShootAt(90);
  auto counter = [&] { return dynamic_cast<UIDiamondTextItem*>(screen->uiDiamondTextItem.Get()); };
  ASSERT_TRUE(FramesUntil([&] { return counter() && counter()->isShow; }, 300)) << "the counter slid in";
  EXPECT_EQ(screen->GetDiamondCount(), 1);
  Frames(30);
  EXPECT_EQ(counter()->textDiamond->text(), "X1");
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  EXPECT_EQ(screen->GetDiamondCount(), 1);
}

TEST_F(GameLevelTest, ASplitTurnsTheBallAndTheLauncherReleasesACopyThatIsNotKept) {
  std::vector<std::vector<int>> t, v;
  PropAboveTheLauncher(t, v, kSplit);
  Play(t, v, 1);
  ShootAt(90);
  ASSERT_TRUE(FramesUntil([&] { return shooter->mShootedBalls.size() == 2; }, 300));
  NewBall* ball = shooter->mShootedBalls[0].Get();
  NewBall* copy = shooter->mShootedBalls[1].Get();
  EXPECT_TRUE(copy->isFaker);
  EXPECT_NEAR(Heading(ball), 90 + UIShooterLevel::kSplitDegrees, 1e-2f);
  EXPECT_NEAR(Heading(copy), 90 - UIShooterLevel::kSplitDegrees, 1e-2f);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  Frames(30);
  EXPECT_EQ(screen->mCurrentBallsNum, 1);
  EXPECT_EQ(shooter->mBalls.size(), 1u);
}

}  // namespace
}  // namespace leveltest
