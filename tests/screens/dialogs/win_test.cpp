// The win dialog on the real in-game screen: title, stars, the rolling score, the bar of finished
// levels and its rewards, the lottery offer after a video, and the next button.
#include <vector>

#include "data/records/DataIAPManager.h"
#include "data/records/DataTheme.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UITipDiamondLottery.h"
#include "screens/UITipVideoUnavailable.h"
#include "screens/UITipWin.h"
#include "tests/screens/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

// Checks the win dialog from its pure rules up to the running screen. Titles, stars, bar state and
// lottery range are static functions tested with tables; WinDialogTest then writes a score and
// target into the board and control, opens the dialog and watches it frame by frame. The order
// matters throughout: levels finished, the first-win flag, the diamond count and the video state
// are set before OpenWin, because the dialog credits bar rewards as it opens. Later checks make
// sure that the animation, a replay or a second press does not pay again.
TEST(WinTitle, NamesTheStageWithTwoBlanksAroundTheNumber) {
  EXPECT_EQ(UITipWin::Title(12, false), "Stage  12  Completed");
  EXPECT_EQ(UITipWin::Title(12, true), "Bonus  Stage  Completed");
}

TEST(WinStars, ScoreOverAThirdOfTheTargetBetweenOneAndThree) {
  struct Case { int score, target, stars; };
  // A third of 300 is 100, so 99 gives 0 and is raised to 1, while 5000 gives 50 and is cut to 3.
  // The third is a whole number: a target of 2 or 0 makes it 0, and the result is then 1 whatever
  // the score.
  const Case cases[] = {{0, 300, 1}, {99, 300, 1}, {200, 300, 2}, {300, 300, 3}, {5000, 300, 3},
                        {500, 2, 1}, {500, 0, 1}, {50, 3, 3}};
  for (const Case& c : cases) EXPECT_EQ(UITipWin::StarCount(c.score, c.target), c.stars) << c.score << "/" << c.target;
}

TEST(WinBar, PositionBlockAndRewardsFollowTheFinishedLevels) {
  struct Case { int n; bool vip; int p, m; bool skin; int skinId, half, full; };
  // The first bar is 10 levels long and later ones 20. A finished bar reads as full, not as zero:
  // 30 levels less the first 10 give 20 of 20. Skin ids rise by 3 per bar, from 3 up to 36 for the
  // bar ending at 230; the next bar has diamonds at its half instead. The vip flag doubles diamond
  // amounts, 50 to 100 and 30 to 60, but not a skin.
  const Case cases[] = {
      {5, false, 5, 10, true, 3, 1, 50},      {10, false, 10, 10, true, 3, 1, 50},   {10, true, 10, 10, true, 3, 1, 100},
      {11, false, 1, 20, true, 6, 1, 50},     {20, false, 10, 20, true, 6, 1, 50},   {30, false, 20, 20, true, 6, 1, 50},
      {220, false, 10, 20, true, 36, 1, 50},  {230, false, 20, 20, true, 36, 1, 50}, {240, false, 10, 20, false, 0, 30, 50},
      {240, true, 10, 20, false, 0, 60, 100},
  };
  for (const Case& c : cases) {
    const UITipWin::BarState b = UITipWin::Bar(c.n, c.vip);
    EXPECT_EQ(b.position, c.p) << c.n;
    EXPECT_EQ(b.length, c.m) << c.n;
    EXPECT_EQ(b.halfIsSkin, c.skin) << c.n;
    // The skin id means something only when the half reward is a skin.
    if (c.skin) {
      EXPECT_EQ(b.skinId, c.skinId) << c.n;
    }
    EXPECT_EQ(b.halfAmount, c.half) << c.n;
    EXPECT_EQ(b.fullAmount, c.full) << c.n;
  }
}

TEST(WinLottery, BaseIsScaledAndTruncatedAndTheRangeFollows) {
  struct Case { int gained, base, low, high; };
  // The base is a whole ten and does not simply grow with the gain: 12 gives 60, but 24 and 48
  // both give 40. The range runs from 10 below the base to 20 above it, except that a base of 10
  // starts at 10 and not at 0.
  const Case cases[] = {{7, 70, 60, 90}, {1, 10, 10, 30}, {12, 60, 50, 80}, {24, 40, 30, 60},
                        {48, 40, 30, 60}, {30, 30, 20, 50}, {57, 50, 40, 70}};
  for (const Case& c : cases) {
    EXPECT_EQ(UITipWin::LotteryBase(c.gained), c.base) << c.gained;
    // Uses the expected base and not the computed one, so an error in the base does not hide or
    // cause one in the range.
    EXPECT_EQ(UITipWin::LotteryRange(c.base, false), std::make_pair(c.low, c.high)) << c.gained;
  }
  EXPECT_EQ(UITipWin::LotteryRange(70, true), std::make_pair(80, 120));
}

class WinDialogTest : public DialogTest {
 protected:
  UITipWin* OpenWin(int score, int target = 300) {
    // Written straight into the board and control, so no level has to be played to reach a given
    // score. Both must be set before ShowTipWin.
    board->mCurrentScore = score;
    control->mGameLevelTargetScore = target;
    control->ShowTipWin();
    Frames(2);
    return Open<UITipWin>();
  }
  // The shown scores, one entry per change, until it stops changing for a second.
  std::vector<int> RollOf(UITipWin* win) {
    std::vector<int> seen;
    for (int idle = 0; idle < 60; ++idle) {
      Frames(1);
      // stoi throws on text without a number, so the score text must hold digits from the first
      // frame on.
      const int v = std::stoi(TextOf(win->mLevelScoreText));
      if (seen.empty() || seen.back() != v) {
        seen.push_back(v);
        // Any change restarts the wait, so a slow roll is not cut off however long it takes.
        idle = 0;
      }
    }
    return seen;
  }
  int StarsShown(UITipWin* win) const {
    int n = 0;
    for (auto& s : win->mStarAnimations) n += s && s->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(WinDialogTest, TheScoreRollsInFiftyEvenStepsAndEndsExactlyOnTheScore) {
  struct Case { int score, step; };
  // 1000 / 50 is exactly 20. 1001 / 50 is rounded up to 21, so 47 steps reach 987 and a last one
  // of 14 ends on 1001.
  for (const Case c : {Case{1000, 20}, Case{1001, 21}}) {
    PlayLevel(12);
    UITipWin* win = OpenWin(c.score);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(TextOf(win->mLevelIdText), "Stage  12  Completed");
    const std::vector<int> seen = RollOf(win);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), c.score);
    // Leaves out the final step, which may be shorter and is checked on its own below.
    for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], c.step) << c.score << " at " << i;
    EXPECT_LE(seen.back() - seen[seen.size() - 2], c.step);
    // The dialog must be gone before the next case, or the lookup in OpenWin could find this one.
    win->Close(false);
    Frames(2);
  }
}

TEST_F(WinDialogTest, StarsLightByTheBoardScoreAndABonusLevelHasItsTitle) {
  struct Case { int score; int stars; };
  for (const Case c : {Case{0, 1}, Case{150, 1}, Case{200, 2}, Case{900, 3}}) {
    PlayLevel(3, true);
    UITipWin* win = OpenWin(c.score, 300);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(TextOf(win->mLevelIdText), "Bonus  Stage  Completed");
    // The stars light up over time, so they are counted after the animation has had two seconds.
    Seconds(2);
    EXPECT_EQ(StarsShown(win), c.stars) << c.score;
    win->Close(false);
    Frames(2);
  }
}

TEST_F(WinDialogTest, AFirstWinAtTheEndOfTheBarIsCreditedBeforeTheDialogShowsIt) {
  PlayLevel(10);
  FinishLevels(1, 10);
  screen->isFirstWinThisLevel = true;
  const int before = Coins();
  UITipWin* win = OpenWin(100);
  ASSERT_NE(win, nullptr);
  // Credited as the dialog prepares itself, the bar still one step short of its end.
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_LT(win->mProcess->sizeDelta().x, UITipWin::kBarWidth);
  EXPECT_FALSE(win->mFullReward->activeSelf());
  Seconds(3);
  EXPECT_GE(win->mProcess->sizeDelta().x, UITipWin::kBarWidth);
  EXPECT_TRUE(win->mFullReward->activeSelf());
  EXPECT_TRUE(win->isFinishedRunningProgress);
  // The bar reward is the lottery base: 50 stays 50, offered as 40 to 70.
  EXPECT_EQ(TextOf(win->textExtraDiamond), "40-70");
  // Checked again after the bar has run to its end: the animation shows the reward but must not
  // credit it a second time.
  EXPECT_EQ(Coins(), before + 50);
}

TEST_F(WinDialogTest, TheHalfOfTheFirstBarUnlocksItsSkinAndAReplayGrantsNothing) {
  PlayLevel(5);
  FinishLevels(1, 5);
  screen->isFirstWinThisLevel = true;
  UITipWin* win = OpenWin(100);
  ASSERT_NE(win, nullptr);
  // Five finished levels are the half of the first bar, whose skin has id 3.
  EXPECT_EQ(DataTheme::Instance()->GetDataThemeState(3), DataTheme::kOwned);
  win->Close(false);
  Frames(2);

  const int before = Coins();
  PlayLevel(10);
  FinishLevels(6, 10);
  screen->isFirstWinThisLevel = false;
  win = OpenWin(100);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Coins(), before);
  // On a replay the bar stands at its final width at once, with both rewards shown and no run
  // started.
  EXPECT_FLOAT_EQ(win->mProcess->sizeDelta().x, UITipWin::kBarWidth);
  EXPECT_TRUE(win->mFullReward->activeSelf());
  EXPECT_TRUE(win->mHalfReward->activeSelf());
  EXPECT_FALSE(win->isStartRunningProgress);
}

TEST_F(WinDialogTest, NextWaitsForTheDialogThenReturnsToTheMapAndClearsTheBoard) {
  PlayLevel(7);
  UITipWin* win = OpenWin(100);
  ASSERT_NE(win, nullptr);
  ASSERT_GT(Pieces(), 0);
  // Too early: the dialog is still appearing, so this press is dropped and not remembered for
  // later.
  win->Next();
  Frames(30);
  EXPECT_NE(Open<UITipWin>(), nullptr);
  EXPECT_EQ(map->shows, 0);
  Seconds(1.5f);
  win->Next();
  // The map counter must still read 1 after this repeated press.
  win->Next();
  Seconds(1);
  EXPECT_EQ(Open<UITipWin>(), nullptr);
  EXPECT_EQ(map->shows, 1);
  EXPECT_TRUE(screen->mFinishedGame);
  EXPECT_EQ(Pieces(), 0);
}

TEST_F(WinDialogTest, TheLotteryVideoGivesOnePrizeInItsRangeCreditedAtOnce) {
  PlayLevel(7);
  // Seven diamonds give a base of 70, which is offered as 60 to 90.
  screen->SetDiamondCount(7);
  VideoReady(true);
  UITipWin* win = OpenWin(100);
  ASSERT_NE(win, nullptr);
  Seconds(4);
  ASSERT_EQ(TextOf(win->textExtraDiamond), "60-90");
  const int before = Coins();
  win->WatchVideo();
  // Read before another frame runs, so the prize is in the coins before the lottery dialog shows
  // it.
  const int prize = Coins() - before;
  EXPECT_GE(prize, 60);
  EXPECT_LE(prize, 90);
  Frames(2);
  auto* lottery = Open<UITipDiamondLottery>();
  ASSERT_NE(lottery, nullptr);
  // The dialog presents the prize already credited as the last entry of its list; a fresh draw
  // here would show a different amount.
  EXPECT_EQ(lottery->diamondList.back(), prize);
  // One prize per dialog.
  win->WatchVideo();
  EXPECT_EQ(videosShown, 1);
  EXPECT_EQ(Coins(), before + prize);
  EXPECT_TRUE(win->mLockWatch->activeSelf());
}

TEST_F(WinDialogTest, AVideoClosedEarlyGivesNothingAndNoVideoShowsTheNotice) {
  PlayLevel(7);
  screen->SetDiamondCount(3);
  VideoReady(false);
  UITipWin* win = OpenWin(100);
  Seconds(4);
  const int before = Coins();
  win->WatchVideo();
  EXPECT_EQ(Coins(), before);
  // An unfinished video does not use up the offer, so the player can try again.
  EXPECT_TRUE(win->LotteryOffered());
  // Takes away the video set up above, so the next press meets the case where none is ready.
  ScreenServices::Reset();
  win->WatchVideo();
  Frames(2);
  EXPECT_NE(Open<UITipVideoUnavailable>(), nullptr);
  EXPECT_EQ(Coins(), before);
}

TEST_F(WinDialogTest, NoDiamondsAndNoBarRewardOfferNoLottery) {
  PlayLevel(7);
  VideoReady(true);
  UITipWin* win = OpenWin(100);
  Seconds(4);
  EXPECT_EQ(TextOf(win->textExtraDiamond), "");
  EXPECT_FALSE(win->LotteryOffered());
  // Without an offer the press must stop before a video is shown, or the player would watch one
  // for nothing.
  win->WatchVideo();
  EXPECT_EQ(videosShown, 0);
}

}  // namespace
}  // namespace dialogtest
