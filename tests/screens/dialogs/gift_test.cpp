// The in-level gift and the lottery reel on the real in-game screen.
#include <map>
#include <set>

#include "gameplay/UIShooterLevel.h"
#include "screens/UITipDiamondLottery.h"
#include "screens/UITipGetGameGift.h"
#include "tests/screens/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

TEST(GiftDraw, TheElevenExtraGiftsAreTwiceAsLikelyAsTheOtherSix) {
  std::map<int, int> count;
  // The 28 draws are 6 gifts once plus 11 gifts twice, 6 + 22 = 28, so trying each draw once gives
  // exact weights without any randomness.
  for (int i = 0; i < 28; ++i) ++count[UITipGetGameGift::GiftOfDraw(i)];
  // The size is checked first because count[g] below would insert a zero entry for a missing gift.
  ASSERT_EQ(count.size(), 17u);
  for (int g : {5, 6, 7, 11, 13, 14}) EXPECT_EQ(count[g], 1) << g;
  for (int g : {0, 1, 2, 3, 4, 8, 9, 10, 12, 15, 16}) EXPECT_EQ(count[g], 2) << g;
}

TEST(GiftNames, ShownAndAnalyticsNamesAndNoneOutsideTheTable) {
  struct Case { int gift; const char* shown; const char* analytics; };
  // Gifts 2, 6 and 16 share one shown name and differ only in the analytics name. The table ends
  // at 16, so 17 and -1 lie just outside it on either side.
  const Case cases[] = {{0, "50 Balls", "50 Balls"}, {2, "Senior Ball", "Senior Ball-Three"},
                        {6, "Senior Ball", "Senior Ball-Boom Power"}, {13, "Traversable Wall", "Traversable Wall"},
                        {14, "Clear up", "Clear up"}, {16, "Senior Ball", "Senior Ball"}, {17, "", ""}, {-1, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(UITipGetGameGift::ShownName(c.gift), c.shown) << c.gift;
    EXPECT_EQ(UITipGetGameGift::AnalyticsName(c.gift), c.analytics) << c.gift;
  }
}

class GiftTest : public DialogTest {
 protected:
  // Waits half a second, 30 frames, after asking for the dialog. The result is null if no gift
  // dialog is open by then.
  UITipGetGameGift* OpenGift(int level = 7) {
    PlayLevel(level);
    control->ShowGetGameGift();
    Seconds(0.5f);
    return Open<UITipGetGameGift>();
  }
};

TEST_F(GiftTest, EveryBallGiftAddsTenBallsOfItsKindAndFiftyBallsAddFifty) {
  // The member pointer names the shooter's counter that the gift should raise, so one loop can
  // check every kind.
  struct Case { int gift; int32_t UIShooterLevel::*counter; };
  const Case cases[] = {
      {1, &UIShooterLevel::mAddTwoPowerNum},     {2, &UIShooterLevel::mAddThreePowerNum},
      {3, &UIShooterLevel::mAddFourPowerNum},    {5, &UIShooterLevel::mAddBoomThreeNum},
      {6, &UIShooterLevel::mAddBoomPowerNum},    {7, &UIShooterLevel::mAddBoomNum},
      {8, &UIShooterLevel::mAddLaserColumnNum},  {9, &UIShooterLevel::mAddLaserCrossNum},
      {10, &UIShooterLevel::mAddLaserRowNum},    {11, &UIShooterLevel::mAddSnowNum},
      {16, &UIShooterLevel::mAddAroundHitNum},
  };
  PlayLevel(7);
  for (const Case& c : cases) {
    // The gifts pile up on the same level without a reset, so both counts are read again before
    // each one is applied.
    const int balls = screen->mAddCurrentBallsNum;
    const int kind = shooter->*c.counter;
    UITipGetGameGift::ApplyGift(c.gift);
    EXPECT_EQ(screen->mAddCurrentBallsNum, balls + 10) << c.gift;
    EXPECT_EQ(shooter->*c.counter, kind + 10) << c.gift;
  }
  const int balls = screen->mAddCurrentBallsNum;
  UITipGetGameGift::ApplyGift(0);
  EXPECT_EQ(screen->mAddCurrentBallsNum, balls + 50);
  // An index one past the last gift must change nothing.
  UITipGetGameGift::ApplyGift(17);
  EXPECT_EQ(screen->mAddCurrentBallsNum, balls + 50);
}

TEST_F(GiftTest, LevelElevenGivesTheClearerFreeAndItActsAfterTheClose) {
  UITipGetGameGift* gift = OpenGift(11);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->giftIndex, UITipGetGameGift::mAddClearUp);
  EXPECT_EQ(TextOf(gift->textPropName), "Clear up");
  EXPECT_TRUE(gift->mUseButton->activeSelf());
  EXPECT_FALSE(gift->mBuyButton->activeSelf());
  EXPECT_FALSE(gift->mWatchAdButton->activeSelf());
  const int coins = Coins();
  ASSERT_GT(Pieces(), 0);
  gift->BtnUse();
  // Pressing use only starts the close: the pieces are still on the board here and are gone once
  // the dialog has closed.
  EXPECT_GT(Pieces(), 0);
  Seconds(3);
  EXPECT_EQ(Open<UITipGetGameGift>(), nullptr);
  EXPECT_EQ(Pieces(), 0);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(GiftTest, BuyingWithExactlyEightyLeavesNoneAndTooFewBuysNothing) {
  UITipGetGameGift* gift = OpenGift();
  ASSERT_NE(gift, nullptr);
  EXPECT_FALSE(gift->mUseButton->activeSelf());
  // The gift is set by hand so that the effect to check is known: 50 balls.
  gift->giftIndex = UITipGetGameGift::mAdd50Ball;
  // One coin short of the price of 80: the coins stay and the same dialog remains open.
  SetCoins(79);
  gift->BtnBuy();
  Seconds(0.5f);
  EXPECT_EQ(Coins(), 79);
  ASSERT_EQ(Open<UITipGetGameGift>(), gift);
  SetCoins(80);
  const int balls = screen->mAddCurrentBallsNum;
  gift->BtnBuy();
  // A second press before the dialog has closed must not give the gift again: the balls end at 50
  // more, not 100.
  gift->BtnBuy();
  EXPECT_EQ(Coins(), 0);
  // The coins go at once, but the balls arrive only with the close.
  EXPECT_EQ(screen->mAddCurrentBallsNum, balls);
  Seconds(0.5f);
  EXPECT_EQ(Open<UITipGetGameGift>(), nullptr);
  EXPECT_EQ(screen->mAddCurrentBallsNum, balls + 50);
}

TEST_F(GiftTest, AWatchedVideoGivesTheGiftAndOneClosedEarlyKeepsTheDialog) {
  VideoReady(false);
  UITipGetGameGift* gift = OpenGift();
  gift->giftIndex = UITipGetGameGift::mAdd50Ball;
  const int balls = screen->mAddCurrentBallsNum;
  gift->BtnWatchAd();
  Seconds(0.5f);
  EXPECT_EQ(Open<UITipGetGameGift>(), gift);
  // The hook is replaced while the dialog is open, and the same dialog must then use the new one.
  VideoReady(true);
  gift->BtnWatchAd();
  Seconds(0.5f);
  EXPECT_EQ(Open<UITipGetGameGift>(), nullptr);
  EXPECT_EQ(screen->mAddCurrentBallsNum, balls + 50);
  // Both videos were shown, so the first press failed to give the gift because of the early close
  // and not for want of a video.
  EXPECT_EQ(videosShown, 2);
}

class LotteryTest : public DialogTest {};

TEST_F(LotteryTest, TheReelStopsOnThePrizeThenClosesAndRunsItsStepOnce) {
  PlayLevel(7);
  int closed = 0;
  // The arguments are the prize, the highest value and the lowest value, followed by the step to
  // run after the close.
  control->ShowTipDiamondLottery(73, 90, 60, [&] { ++closed; });
  auto* lottery = Open<UITipDiamondLottery>();
  ASSERT_NE(lottery, nullptr);
  EXPECT_EQ(TextOf(lottery->textDiamondRange), "60-90");
  EXPECT_GE(lottery->rollCount, 27);
  EXPECT_LE(lottery->rollCount, 30);
  ASSERT_EQ(static_cast<int>(lottery->diamondList.size()), lottery->rollCount);
  // The reel stops on its last entry, so the prize has to be there; the entries before it may be
  // any value from 60 to 90, both ends included.
  EXPECT_EQ(lottery->diamondList.back(), 73);
  for (int v : lottery->diamondList) {
    EXPECT_GE(v, 60);
    EXPECT_LE(v, 90);
  }
  // The back key does not close it.
  Back();
  // After 5.8 seconds, 348 frames, the reel has stopped and the dialog is still open; the further
  // second below covers its closing.
  Seconds(5.8f);
  ASSERT_EQ(Open<UITipDiamondLottery>(), lottery);
  EXPECT_EQ(TextOf(lottery->textDiamondRange), "X 73");
  // The cell left in the window shows the prize.
  const float y = lottery->rectContent->anchoredPosition().y;
  // The content's offset divided by the row height is the number of rows scrolled past. With a
  // rollCount of 28 the reel rests on row 27, the last index of the list.
  const int row = static_cast<int>(y / UITipDiamondLottery::kRowHeight);
  EXPECT_EQ(row, lottery->rollCount - 1);
  bool prizeInWindow = false;
  // Looks for the cell by position, since its index need not match the row: cells lie at minus row
  // times the row height, with less than one unit of tolerance.
  for (size_t i = 0; i < lottery->transformDiamond.size(); ++i)
    if (std::abs(lottery->transformDiamond[i]->anchoredPosition().y + UITipDiamondLottery::kRowHeight * row) < 1)
      prizeInWindow = TextOf(lottery->textsDiamond[i]) == "73";
  EXPECT_TRUE(prizeInWindow);
  Seconds(1);
  EXPECT_EQ(Open<UITipDiamondLottery>(), nullptr);
  EXPECT_EQ(closed, 1);
}

TEST_F(LotteryTest, ARangeOfOneValueFillsTheReelWithIt) {
  PlayLevel(7);
  std::set<int> counts;
  for (int i = 0; i < 20; ++i) {
    control->ShowTipDiamondLottery(40, 40, 40, nullptr);
    auto* lottery = Open<UITipDiamondLottery>();
    ASSERT_NE(lottery, nullptr);
    counts.insert(lottery->rollCount);
    for (int v : lottery->diamondList) EXPECT_EQ(v, 40);
    // Closing and running one frame lets this dialog go before the next is opened, so that Open
    // finds the new one.
    lottery->Close(false);
    Frames(1);
  }
  // The set is sorted, so its first and last elements are the shortest and longest reels seen.
  EXPECT_GE(*counts.begin(), 27);
  EXPECT_LE(*counts.rbegin(), 30);
  // The length must vary between openings, even when the range holds a single value.
  EXPECT_GT(counts.size(), 1u);
}

}  // namespace
}  // namespace dialogtest
