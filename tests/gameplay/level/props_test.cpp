// Collectable items taken by a real ball on the in-game screen reach the launcher: more balls and
// a special ball in the next shot's queue.
#include "tests/gameplay/level/GameLevelFixture.h"

namespace leveltest {
namespace {

constexpr int kAddOneBall = 6;
constexpr int kAddPowerTwoBall = 60;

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

}  // namespace
}  // namespace leveltest
