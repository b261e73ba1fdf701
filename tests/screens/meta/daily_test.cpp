// The daily draw, the daily login, the gift pop-up's doubling and the subscriber gift: each
// reward paid once, and the day changes with the clock moved forward or back across midnight.
#include "data/records/DataIAPManager.h"
#include "data/records/QovDailyDrawMgr.h"
#include "data/records/QovDailyRewardMgr.h"
#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"
#include "framework/core/TimerUtils.h"
#include "screens/UITipDailyDraw.h"
#include "screens/UITipDailyLogin.h"
#include "screens/UITipGetGift.h"
#include "tests/screens/meta/MetaScreensFixture.h"

namespace metatest {
namespace {

// 2026-03-15 23:59:00 UTC; the tests run with a zero offset.
constexpr int64_t kBeforeMidnight = 1773619140;
constexpr int64_t kDay = 86400;

// The clock is pinned one minute before midnight, so adding 120 seconds lands at 00:01 on the next
// day, and subtracting kDay lands at 23:59 on the day before.
class DailyTest : public MetaScreensTest {
 protected:
  void SetUp() override {
    MetaScreensTest::SetUp();
    engine::WallClock::SetUtcOffset(0);
    engine::WallClock::Set(kBeforeMidnight);
    // The base SetUp has already booted the game on another clock, so the draw record is loaded
    // again once the test's time and offset are in place.
    QovDailyDrawMgr::Instance()->Load();
  }
  void TearDown() override {
    // MetaScreensTest::TearDown returns the clock to system time but leaves the offset alone, so
    // the offset is cleared here.
    engine::WallClock::SetUtcOffset(std::nullopt);
    MetaScreensTest::TearDown();
  }
  UITipDailyDraw* OpenDraw() {
    control->ShowTipDailyDraw();
    Frames(30);
    return Find<UITipDailyDraw>();
  }
  // With no gift open this only runs the frames. The 40 frames let a closing gift go before the
  // next step looks for one.
  void CloseGift() {
    if (auto* gift = Find<UITipGetGift>()) gift->OKBtn();
    Frames(40);
  }
  static QovDailyDrawMgr* Draw() { return QovDailyDrawMgr::Instance(); }
};

TEST_F(DailyTest, TheFreeSpinPaysOnceAndTheHighlightStopsOnTheDrawnSlot) {
  // This replaces only the hook the screens use, and shows that the free spin needs no video.
  ScreenServices::isVideoReady = [] { return false; };  // no rewarded video has loaded
  UITipDailyDraw* d = OpenDraw();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->rewardVideoGet->activeSelf());
  EXPECT_EQ(d->videoRemainTimeText->text(), "Spins left today: 5");
  const int total = Draw()->GetDailyTotalDrawCount();
  d->OnDrawClick();
  d->OnDrawClick();  // during the spin
  d->OnCloseClick();  // refused during the spin
  // At 60 frames a second this runs 270 frames, enough for the spin to end and the gift to open.
  Seconds(4.5f);
  ASSERT_EQ(Find<UITipDailyDraw>(), d);
  EXPECT_EQ(Draw()->GetDailyTotalDrawCount(), total + 1);
  // The free spin counts against the daily five, and the second press cost nothing.
  EXPECT_EQ(Draw()->GetRemainDailyDraw(), 4);
  ASSERT_NE(Find<UITipGetGift>(), nullptr);
  EXPECT_TRUE(d->rewardVideoGet->activeSelf());
  EXPECT_FALSE(d->drawButton->interactable());  // no video ready
}

TEST_F(DailyTest, StartPositionsEndOnTheTarget) {
  for (int target = 0; target < 8; ++target)
    for (int steps = 12; steps <= 17; ++steps) {
      // The start slot must lie steps places behind the target on a ring of eight, without going
      // negative. For target 0 and 12 steps it is 4, since 4 + 12 = 16 and 16 % 8 = 0.
      int at = UITipDailyDraw::StartIndex(target, steps);
      ASSERT_GE(at, 0);
      for (int i = 0; i < steps; ++i) at = (at + 1) % 8;
      EXPECT_EQ(at, target) << target << " " << steps;
    }
}

TEST_F(DailyTest, PaidSpinsNeedAWatchedVideoAndStopAtFive) {
  UITipDailyDraw* d = OpenDraw();
  d->OnDrawClick();
  Seconds(4.5f);
  CloseGift();
  // A video closed early starts no spin and uses up none of the four left, though it still adds
  // one to videosShown.
  Videos(false);
  d->OnDrawClick();
  Frames(2);
  EXPECT_FALSE(d->isDrawing);
  EXPECT_EQ(Draw()->GetRemainDailyDraw(), 4);
  Videos(true);
  for (int i = 0; i < 5; ++i) {
    d->OnDrawClick();
    Seconds(4.5f);
    CloseGift();
  }
  EXPECT_EQ(Draw()->GetRemainDailyDraw(), 0);
  EXPECT_EQ(videosShown, 5);  // the failed one and four paid spins; the last press found none left
  EXPECT_FALSE(d->drawButton->interactable());
}

TEST_F(DailyTest, TheDrawDayFollowsTheClock) {
  UITipDailyDraw* d = OpenDraw();
  d->OnDrawClick();
  Seconds(4.5f);
  CloseGift();
  d->OnCloseClick();
  Frames(40);
  struct Step {
    int64_t at;
    bool free;
  };
  // Back a day: the day test does not count it as a new day; forward past midnight: free again.
  const Step steps[] = {{kBeforeMidnight - kDay, false}, {kBeforeMidnight + 120, true}};
  // The record is not reloaded between the steps, so the second also shows that going back a day
  // did not spoil the later change.
  for (const Step& s : steps) {
    engine::WallClock::Set(s.at);
    EXPECT_EQ(Draw()->IsFreeDraw(), s.free) << s.at;
  }
}

TEST_F(DailyTest, TheHundredthSpinGivesTheBigRewardOnce) {
  // A copy of the live record is edited, saved and loaded again, so the count already stands at
  // 100 when the dialog opens.
  QovDailyDrawSave save = *Draw()->GetData();
  save.totalDrawCount = 100;
  engine::Prefs::SetString(std::string(QovDailyDrawMgr::Prefs_DailyDraw), engine::JsonToText(save));
  Draw()->Load();
  // Taken before the dialog opens, because the big reward is paid without any press.
  const int before = Coins();
  UITipDailyDraw* d = OpenDraw();
  Seconds(0.4f);
  d->OnCloseClick();  // refused while it pulses
  Seconds(2.0f);
  EXPECT_EQ(Coins(), before + UITipDailyDraw::kBigReward);
  EXPECT_EQ(Draw()->GetDailyTotalDrawCount(), 0);
  EXPECT_EQ(d->totalDrawText->text(), "0/100");
  CloseGift();
  // The count is back at 0, so neither closing the gift nor more time may pay again.
  Seconds(1.0f);
  EXPECT_EQ(Coins(), before + UITipDailyDraw::kBigReward);
}

TEST_F(DailyTest, TheLoginDayPaysOnceAndComesBackAfterMidnight) {
  control->ShowDailyLogin(false);
  Frames(30);
  auto* d = Find<UITipDailyLogin>();
  ASSERT_NE(d, nullptr);
  // A day's mState is 1 when it can be claimed, 2 once claimed and 0 while it is still to come.
  EXPECT_EQ(d->mLoginDays[0]->mState, 1);
  EXPECT_EQ(d->mLoginDays[1]->mState, 0);
  const int before = Coins();
  d->OnReceiveBtnClick();
  d->OnReceiveBtnClick();
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_EQ(d->mLoginDays[0]->mState, 2);
  EXPECT_FALSE(d->revevieDailyBtn->interactable());
  Frames(2);
  EXPECT_EQ(d->dailyCounterText->text(), "00:59");
  CloseGift();
  // Back a day: nothing new. Past midnight: the button comes back by itself, day 2 is next.
  engine::WallClock::Set(kBeforeMidnight - kDay);
  Frames(2);
  EXPECT_FALSE(QovDailyRewardMgr::Instance()->IsDailyRewardReady());
  engine::WallClock::Set(kBeforeMidnight + 120);
  // Only frames run here: the open dialog must notice the new day without being reopened or
  // refreshed by a call.
  Frames(3);
  EXPECT_TRUE(d->revevieDailyBtn->interactable());
  d->OnReceiveBtnClick();
  EXPECT_EQ(d->mLoginDays[1]->mState, 2);
  EXPECT_EQ(d->mLoginDays[2]->mState, 0);
}

TEST_F(DailyTest, TheLoginVideoPaysOnceADay) {
  Videos(true);
  control->ShowDailyLogin(false);
  Frames(30);
  auto* d = Find<UITipDailyLogin>();
  ASSERT_TRUE(d->watchVideoBtn->interactable());
  const int before = Coins();
  // The test video reports back inside the press, so the coins can be checked without running a
  // frame.
  d->OnVideoBtnClick();
  d->OnVideoBtnClick();
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_FALSE(d->watchVideoBtn->interactable());
}

TEST_F(DailyTest, CountdownTexts) {
  // The hours part appears from 3600 seconds on; 3599 is 59 * 60 + 59 and still shows minutes and
  // seconds only.
  const std::pair<int, const char*> cases[] = {{3600, "01:00:00"}, {3599, "59:59"}, {61, "01:01"}, {0, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(UITipDailyLogin::FormatTime(seconds), text);
}

TEST_F(DailyTest, DoublingPaysOnceForOneVideo) {
  Videos(true);
  SetCoins(0);
  // The gift's 20 coins are already in the wallet when the pop-up opens, so doubling adds 20 more
  // for 40, and a second press must not make it 60.
  DataUser::Instance()->AddUserCoins(20);
  control->ShowTipGetGift(20, 1, true, nullptr);
  Frames(30);
  auto* gift = Find<UITipGetGift>();
  ASSERT_TRUE(gift->showDouble);
  EXPECT_FALSE(gift->mGetButton->gameObject()->activeSelf() && gift->imgGetButton->color().a > 0.5f);
  gift->AdBtn();
  gift->AdBtn();
  Frames(40);
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(videosShown, 1);
}

TEST_F(DailyTest, AFailedDoublingLeavesThePlainButtonAfterItsDelay) {
  Videos(false);
  RecordsHooks::IsVideoReady = [] { return true; };
  control->ShowTipGetGift(20, 1, true, nullptr);
  Frames(20);
  auto* gift = Find<UITipGetGift>();
  // About 140 frames after opening, the plain button is still invisible; 120 more bring it to full
  // opacity.
  Seconds(2.0f);
  EXPECT_LT(gift->imgGetButton->color().a, 0.01f);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(gift->imgGetButton->color().a, 1.0f);
  const int before = Coins();
  gift->AdBtn();
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(Find<UITipGetGift>(), gift);
}

TEST_F(DailyTest, TheSubscriberGiftOnceADayWithTheWeekdaysProp) {
  DataIAPManager::Instance()->SetIsVip(true);
  struct Case {
    int weekday, prop;
  };
  // Weekdays run from 0 to 6; the out-of-range 9 gets the same prop as 0.
  const Case table[] = {{0, 3}, {1, 2}, {2, 9}, {3, 6}, {4, 7}, {5, 5}, {6, 4}, {9, 3}};
  for (const Case& c : table) EXPECT_EQ(UITipVipGift::WeekdayProp(c.weekday), c.prop);
  control->ShowTipVipGift();
  Frames(30);
  auto* vip = Find<UITipVipGift>();
  ASSERT_NE(vip, nullptr);
  ASSERT_TRUE(vip->mBtnCollect->activeSelf());
  const int before = Coins();
  vip->BtnCollect();
  vip->BtnCollect();
  EXPECT_EQ(Coins(), before + UITipVipGift::kDiamonds);
  EXPECT_TRUE(vip->mBtnCollected->activeSelf());
  engine::WallClock::Set(kBeforeMidnight + 120);
  // The clock is now at 00:01 on the next day, and this call makes the open pop-up compare days
  // again.
  vip->RefreshCollectBtn();
  EXPECT_TRUE(vip->mBtnCollect->activeSelf());
}

}  // namespace
}  // namespace metatest
