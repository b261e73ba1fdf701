// The heads-up display of the in-game screen: stars from the score, the rolling score, the star
// bar, and the aiming hand of the first level.
#include "engine/ui/Text.h"
#include "tests/gameplay/level/GameLevelFixture.h"

namespace leveltest {
namespace {

// Scores sit on both sides of each step. A target of 100 has a whole-number third of 33, so the
// second star comes at 66 and the third at 99, before the target itself is reached. A score of 0
// still shows one star, and targets below 3 stay at one star however high the score.
TEST_F(GameLevelTest, StarsComeAtEachThirdOfTheTarget) {
  PlayEmpty(3);
  struct Case {
    int target, score, stars;
  };
  const Case cases[] = {{100, 0, 1},  {100, 65, 1}, {100, 66, 2},  {100, 98, 2}, {100, 99, 3},
                        {100, 500, 3}, {1, 900, 1},  {2, 900, 1},   {0, 5, 1}};
  for (const Case& c : cases) {
    control->mGameLevelTargetScore = c.target;
    screen->UpdateState(c.score, "", false);
    EXPECT_EQ(screen->GetLevelStar(), c.stars) << c.target << " " << c.score;
    int shown = 0;
    for (auto& s : screen->mStars) shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.stars) << c.target << " " << c.score;
  }
  control->mGameLevelTargetScore = 100;
  screen->UpdateState(250, "", false);
  EXPECT_FLOAT_EQ(screen->mStarProgressImage->sizeDelta().x, 240) << "a score past the target keeps the bar full";
  // Half the target fills half of the 240-wide bar.
  screen->UpdateState(50, "", false);
  EXPECT_FLOAT_EQ(screen->mStarProgressImage->sizeDelta().x, 120);
}

TEST_F(GameLevelTest, TheScoreRollsInAtMostFiftySteps) {
  PlayEmpty(3);
  struct Case {
    int from, to, step;
  };
  // The step is a fiftieth of the difference, rounded up: 50 gives 1, 1000 gives 20, and 1001
  // gives 21. With 20 the last case would need 51 steps; with 21 it needs 48.
  for (const Case c : {Case{120, 170, 1}, Case{0, 1000, 20}, Case{0, 1001, 21}}) {
    screen->UpdateState(c.from, "", false);
    screen->UpdateState(c.to, "", true);
    std::vector<int> seen;
    // Only changed values are kept, so a frame that leaves the score alone does not count as a
    // step. The cap of 200 frames ends a roll that never arrives.
    for (int frame = 0; frame < 200 && screen->mCurrentScore != c.to; ++frame) {
      Frames(1);
      if (seen.empty() || seen.back() != screen->mCurrentScore) seen.push_back(screen->mCurrentScore);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), c.from + c.step) << c.to;
    EXPECT_EQ(seen.back(), c.to) << c.to;
    EXPECT_EQ(screen->mScore->text(), std::to_string(c.to));
    EXPECT_LE(static_cast<int>(seen.size()), 50);
  }
  // A second roll stops the first and goes on from the score shown.
  screen->UpdateState(0, "", false);
  screen->UpdateState(500, "", true);
  Frames(4);
  const int shown = screen->mCurrentScore;
  ASSERT_GT(shown, 0);
  screen->UpdateState(600, "", true);
  Frames(2);
  EXPECT_GE(screen->mCurrentScore, shown);
  // A finished level shows no more updates.
  screen->mFinishedGame = true;
  screen->UpdateState(9999, "", false);
  EXPECT_NE(screen->mScore->text(), "9999");
}

TEST_F(GameLevelTest, TheAimingHandShowsOnTheFirstLevelUntilTheRelease) {
  PlayEmpty(3, 2);
  EXPECT_FALSE(screen->mDragGuide0->activeSelf());
  screen->GameGiveUp();
  PlayEmpty(3, 1);
  EXPECT_TRUE(screen->mDragGuide0->activeSelf());
  EXPECT_EQ(screen->mStage->text(), "Stage 1");
  ShootAt(80);
  EXPECT_FALSE(screen->mDragGuide0->activeSelf());
}

}  // namespace
}  // namespace leveltest
