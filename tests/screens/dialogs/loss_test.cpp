// The continue and lose dialogs on the real in-game screen: the countdown and what holds it, the
// video continue, continuing for diamonds, retry and home.
#include <vector>

#include "data/records/DataUser.h"
#include "engine/core/Time.h"
#include "screens/UITipContinue.h"
#include "screens/UITipLose.h"
#include "screens/UITipPayConfirm.h"
#include "screens/UITipVideoUnavailable.h"
#include "tests/screens/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

// Drives a lost level through its two follow-up dialogs and checks what the player sees, pays and
// keeps. LossTest ends a level with GameOver, picks up the continue dialog one frame later and
// samples its countdown frame by frame against game time. LoseDialogTest skips that wait by
// closing the offer and opening the lose dialog directly. The tests then press a button, let game
// time pass and read the game-over flag, reviveTimes, the coins and the map counter, because most
// results show up some frames after the press.
TEST(LoseTitle, NamesTheStageOrTheBonusStage) {
  EXPECT_EQ(UITipLose::Title(9, false), "Stage  9  Failed");
  EXPECT_EQ(UITipLose::Title(1000, false), "Stage  1000  Failed");
  EXPECT_EQ(UITipLose::Title(9, true), "Bonus  Stage  Failed");
}

class LossTest : public DialogTest {
 protected:
  // Times measured by the callers start one frame after GameOver. The result is null when no
  // continue offer opened, so callers assert on it.
  UITipContinue* Lose() {
    screen->GameOver(0);
    Frames(1);
    return Open<UITipContinue>();
  }
  // Game time of each change of the shown seconds, until the lose dialog is up.
  std::vector<std::pair<std::string, double>> CountDown(UITipContinue* cont, std::function<void(double)> during = {}) {
    std::vector<std::pair<std::string, double>> seen;
    const double start = engine::Time::time();
    // The cap is 1200 frames, twenty seconds at sixty a second, so a countdown that never ends
    // fails its test instead of hanging it.
    for (int i = 0; i < 60 * 20 && !Open<UITipLose>(); ++i) {
      // The text is read only while this same dialog is open. Once it is gone, cont is cleared so
      // that a closed dialog is not touched again.
      if (Open<UITipContinue>() == cont && cont) {
        const std::string s = TextOf(cont->mCountDownTime);
        if (seen.empty() || seen.back().first != s) seen.emplace_back(s, engine::Time::time() - start);
      } else {
        cont = nullptr;
      }
      if (during) during(engine::Time::time() - start);
      Frames(1);
    }
    // Added after the loop, so the time of the last entry is the length of the whole countdown.
    seen.emplace_back("lose", engine::Time::time() - start);
    return seen;
  }
};

TEST_F(LossTest, TheCountdownShowsFiveToZeroOverFiveSecondsAfterTheLeadInThenTheLoseDialog) {
  PlayLevel(9);
  UITipContinue* cont = Lose();
  ASSERT_NE(cont, nullptr);
  const auto seen = CountDown(cont);
  ASSERT_EQ(seen.size(), 7u);
  const char* expected[] = {"5", "4", "3", "2", "1", "0", "lose"};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(seen[i].first, expected[i]);
  // Starts at the step from 4 to 3, because the time before the 4 also holds the pop-in and
  // lead-in, and stops at the 0, because the lose dialog need not follow exactly a second later.
  for (size_t i = 2; i < 6; ++i) EXPECT_NEAR(seen[i].second - seen[i - 1].second, 1.0, 0.04) << i;
  // Pop-in, lead-in and the first second.
  EXPECT_NEAR(seen[1].second, 0.25 + 0.5 + 1.0, 0.1);
  UITipLose* lose = Open<UITipLose>();
  ASSERT_NE(lose, nullptr);
  Frames(30);
  EXPECT_EQ(TextOf(lose->mLevelIdText), "Stage  9  Failed");
}

TEST_F(LossTest, APopUpOverTheCountdownHoldsItForAsLongAsItIsOpen) {
  PlayLevel(9);
  UITipContinue* cont = Lose();
  ASSERT_NE(cont, nullptr);
  bool opened = false, closed = false;
  const auto seen = CountDown(cont, [&](double t) {
    if (!opened && t > 2.0) {
      opened = true;
      cont->WatchVideo();  // no video ready: the notice opens over the dialog
      // A failed ASSERT leaves just this lambda, which must return void for it to compile; the
      // countdown loop goes on.
      ASSERT_NE(Open<UITipVideoUnavailable>(), nullptr);
    }
    if (opened && !closed && t > 5.0) {
      closed = true;
      Open<UITipVideoUnavailable>()->Close(false);
    }
  });
  // Nothing pressed the dialog ends near 6 s; held three seconds, near 9 s.
  EXPECT_NEAR(seen.back().second, 0.25 + 0.5 + 5.0 + 0.25 + 3.0, 0.2);
}

TEST_F(LossTest, AWatchedVideoContinuesOnceAndTheCountdownHoldsWhileItPlays) {
  PlayLevel(9);
  VideoHeld();
  UITipContinue* cont = Lose();
  Seconds(1);
  cont->WatchVideo();
  // The second press comes while the first video is still held open and must not start another.
  cont->WatchVideo();
  EXPECT_EQ(videosShown, 1);
  const std::string held = TextOf(cont->mCountDownTime);
  // Eight seconds is longer than the whole countdown of about six, so without the hold the lose
  // dialog would be up by now.
  Seconds(8);
  EXPECT_EQ(TextOf(cont->mCountDownTime), held);
  EXPECT_EQ(Open<UITipLose>(), nullptr);
  FinishVideo(true);
  Seconds(1);
  EXPECT_EQ(Open<UITipContinue>(), nullptr);
  EXPECT_FALSE(screen->mGameOver);
  EXPECT_EQ(screen->reviveTimes, 1);
  // Long enough for a countdown that survived the revive to run out and show itself.
  Seconds(7);
  EXPECT_EQ(Open<UITipLose>(), nullptr);
}

TEST_F(LossTest, AVideoClosedEarlyLetsTheCountdownRunOn) {
  PlayLevel(9);
  VideoHeld();
  UITipContinue* cont = Lose();
  Seconds(1);
  cont->WatchVideo();
  Seconds(2);
  FinishVideo(false);
  // One second ran before the video and eight run after it, well past the six or so that the
  // countdown needs.
  Seconds(8);
  EXPECT_NE(Open<UITipLose>(), nullptr);
  EXPECT_TRUE(screen->mGameOver);
  EXPECT_EQ(screen->reviveTimes, 0);
}

class LoseDialogTest : public DialogTest {
 protected:
  // A lost board whose continue offer ran out.
  UITipLose* OpenLose(int level = 9, bool colorful = false) {
    PlayLevel(level, colorful);
    screen->GameOver(0);
    Frames(1);
    if (auto* cont = Open<UITipContinue>()) {
      // Dropped before closing so that the close runs no follow-up of its own and ShowTipLose
      // below is what brings up the dialog.
      cont->afterCloseCallback = nullptr;
      cont->Close(false);
    }
    control->ShowTipLose();
    return Open<UITipLose>();
  }
};

TEST_F(LoseDialogTest, ContinueForExactlyAHundredDiamondsLeavesNoneAndResumesPlay) {
  UITipLose* lose = OpenLose();
  ASSERT_TRUE(screen->mGameOver);
  SetCoins(100);
  // The buttons ignore presses until the dialog has appeared, so the wait has to come before
  // GameContinue.
  Seconds(1);
  lose->GameContinue();
  Frames(2);
  auto* pay = Open<UITipPayConfirm>();
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(TextOf(pay->mGoodsDesc), "Continue The Challenge!");
  EXPECT_EQ(TextOf(pay->mPriceText), "100");
  pay->PayConfirm();
  // A double press must count once: the checks below expect a single revive and a balance of 0,
  // not a negative one.
  pay->PayConfirm();
  Seconds(1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Open<UITipLose>(), nullptr);
  EXPECT_FALSE(screen->mGameOver);
  EXPECT_EQ(screen->reviveTimes, 1);
  EXPECT_FALSE(screen->GetPauseState());
}

TEST_F(LoseDialogTest, TooFewDiamondsTakeNothingAndKeepTheDialog) {
  UITipLose* lose = OpenLose();
  SetCoins(99);
  Seconds(1);
  lose->GameContinue();
  Frames(2);
  auto* pay = Open<UITipPayConfirm>();
  ASSERT_NE(pay, nullptr);
  // The pay dialog opens even with 99 of the 100 diamonds; the refusal comes at this press.
  pay->PayConfirm();
  Seconds(1);
  EXPECT_EQ(Coins(), 99);
  EXPECT_NE(Open<UITipLose>(), nullptr);
  EXPECT_EQ(screen->reviveTimes, 0);
}

TEST_F(LoseDialogTest, ButtonsBeforeTheDialogHasAppearedDoNothing) {
  UITipLose* lose = OpenLose();
  lose->Retry();
  lose->BackHome();
  lose->GameContinue();
  Seconds(1);
  EXPECT_NE(Open<UITipLose>(), nullptr);
  EXPECT_EQ(Open<UITipPayConfirm>(), nullptr);
  EXPECT_EQ(map->shows, 0);
}

TEST_F(LoseDialogTest, RetryReturnsToTheMapOrRestartsABonusLevelAtOnce) {
  struct Case { bool colorful; int mapShows; };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    // The counter keeps running across the two cases, so it is cleared for each.
    map->shows = 0;
    UITipLose* lose = OpenLose(9, c.colorful);
    Seconds(1);
    lose->Retry();
    // Pressed after Retry has already been taken. If it still worked, the bonus case would show
    // the map once instead of not at all.
    lose->BackHome();
    Seconds(1);
    EXPECT_EQ(Open<UITipLose>(), nullptr);
    EXPECT_EQ(map->shows, c.mapShows) << c.colorful;
    EXPECT_EQ(Pieces() > 0, c.colorful) << c.colorful;
    EXPECT_EQ(screen->ShotCount(), 0);
  }
}

TEST_F(LoseDialogTest, HomeAsksForTheInterstitialThenLeavesForTheMap) {
  int interstitials = 0;
  // The hook holds a reference to a local, so it must not be called once this test has returned.
  ScreenServices::showSmartInterstitial = [&](int, const std::vector<std::string>*) { ++interstitials; };
  UITipLose* lose = OpenLose();
  Seconds(1);
  lose->BackHome();
  EXPECT_EQ(interstitials, 0);
  Seconds(1);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(map->shows, 1);
  EXPECT_EQ(Pieces(), 0);
  EXPECT_TRUE(screen->mFinishedGame);
}

}  // namespace
}  // namespace dialogtest
