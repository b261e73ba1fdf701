// The store: diamonds for videos (two a day, also when pressed past the limit), the props for
// diamonds through the pay prompt, the top-up offer on closing.
#include "data/records/DataProps.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UITipPayConfirm.h"
#include "tests/screens/meta/MetaScreensFixture.h"

namespace metatest {
namespace {

class StoreTest : public MetaScreensTest {
 protected:
  // The store on its diamonds page, over the level map.
  UIStore* OpenDiamonds() {
    UIStore* store = Store();
    // False picks the diamonds page, true the props page; it is set before Show so the store opens
    // on it.
    store->SetShowPage(false);
    store->Show(false);
    Frames(2);
    return store;
  }
  UIStoreAdDiamondItem* Tile(int i) { return dynamic_cast<UIStoreAdDiamondItem*>(Store()->mDiamondItems[i].Get()); }
};

TEST_F(StoreTest, VideoDiamondsAreLimitedToTwoADay) {
  UIStore* store = OpenDiamonds();
  ASSERT_EQ(store->mDiamondItems.size(), 2u);
  EXPECT_EQ(Tile(0)->iapId, "plinkora.video.diamonds");
  EXPECT_EQ(Tile(0)->textVideoLimited->text(), "0/2");
  Videos(true);
  const int before = Coins();
  // The first tile pays 30 and the second 50, so two presses bring 80; the coins are checked right
  // after each press, before the diamonds have flown.
  struct Press {
    int tile;
    int paid;     // diamonds after this press, over the start
    int watched;  // store videos watched today after it
  };
  // The third press finds the limit: no video, nothing paid, whichever tile.
  const Press presses[] = {{0, 30, 1}, {1, 80, 2}, {0, 80, 2}, {1, 80, 2}};
  for (const Press& p : presses) {
    Tile(p.tile)->OnBuyBtnClick();
    EXPECT_EQ(Coins() - before, p.paid);
    EXPECT_EQ(UIStore::WatchedToday(), p.watched);
  }
  EXPECT_EQ(videosShown, 2);
  // The limit is one count for the whole store: each tile was paid for once, yet both read 2/2,
  // show the lock and have their button off.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Tile(i)->textVideoLimited->text(), "2/2");
    EXPECT_TRUE(Tile(i)->mLock->activeSelf());
    EXPECT_FALSE(Tile(i)->buyBtn->interactable());
  }
  // The counter shows the new balance when the last flying diamond lands.
  Frames(180);
  EXPECT_EQ(store->textDiamond->text(), std::to_string(before + 80));
}

TEST_F(StoreTest, TheDiamondTilesArePagesWithADotEach) {
  UIStore* store = OpenDiamonds();
  Frames(10);
  ScrollPage* pager = store->offerPager.Get();
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->pages, (std::vector<float>{0.0f, 1.0f}));
  // With two pages the index is also the scroll position, 0 or 1, and 1 - page is the other dot.
  for (int page : {1, 0}) {
    pager->SetCurrentPage(page);
    Frames(60);
    EXPECT_NEAR(pager->rect->horizontalNormalizedPosition(), static_cast<float>(page), 0.01f);
    EXPECT_TRUE(pager->ui_Toggle[static_cast<size_t>(page)]->activeSelf());
    EXPECT_FALSE(pager->ui_Toggle[static_cast<size_t>(1 - page)]->activeSelf());
  }
}

TEST_F(StoreTest, AVideoThatFailsOrIsMissingPaysNothing) {
  OpenDiamonds();
  const int before = Coins();
  ScreenServices::isVideoReady = [] { return false; };
  Tile(0)->OnBuyBtnClick();  // no video ready: the notice
  Frames(30);
  EXPECT_NE(Find<UIFloatDialog>(), nullptr);
  // The second way to fail: the video is shown but ends without a reward. Neither failure may use
  // up one of the day's two videos or leave isBuyDiamond set.
  Videos(false);
  Tile(0)->OnBuyBtnClick();
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(UIStore::WatchedToday(), 0);
  EXPECT_FALSE(Store()->isBuyDiamond);
}

TEST_F(StoreTest, AnUnknownEntryIsWarnedAndPaysNothing) {
  UIStore* store = OpenDiamonds();
  // Videos are made to succeed, so the refusal can only come from the id that no tile carries.
  Videos(true);
  const int before = Coins();
  store->OnDiamondItemBuy("plinkora.nothing", 0);
  EXPECT_TRUE(Logged("buy item : plinkora.nothing not found!"));
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(videosShown, 0);
}

TEST_F(StoreTest, APressWhileItsVideoPlaysStartsNoSecondOne) {
  OpenDiamonds();
  // Keeping the callback instead of calling it holds the video in play for as long as the test
  // needs; the second press falls in that time, and held(true) then ends the video with its
  // reward.
  Callback<bool> held;
  RecordsHooks::IsVideoReady = [] { return true; };
  RecordsHooks::ShowRewardedVideo = [&](Callback<bool> cb) {
    ++videosShown;
    held = std::move(cb);
  };
  const int before = Coins();
  Tile(0)->OnBuyBtnClick();
  Tile(0)->OnBuyBtnClick();
  EXPECT_EQ(videosShown, 1);
  held(true);
  EXPECT_EQ(Coins(), before + 30);
  EXPECT_EQ(UIStore::WatchedToday(), 1);
}

TEST_F(StoreTest, PropsAreBoughtThroughThePayPromptOnce) {
  UIStore* store = Store();
  store->SetShowPage(true);
  store->Show(false);
  Frames(2);
  DataProps* props = DataProps::Instance();
  struct Case {
    int tile;
    int price;
    int addsCutValue, addsMoveUp;
  };
  const Case cases[] = {{0, 600, 1, 1}, {1, 400, 5, 0}, {7, 200, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    // The balance equals the price, which must be enough to buy and leaves 0. Stocks are compared
    // with their values before the purchase, because earlier cases have already added to them.
    SetCoins(c.price);
    const int cut = props->GetBrickCutValue();
    const int up = props->GetMoveUp();
    store->uiStoreItems[c.tile]->BtnBuyProp();
    Frames(30);
    auto* prompt = Find<UITipPayConfirm>();
    ASSERT_NE(prompt, nullptr);
    prompt->PayConfirm();
    // The second press comes in the same moment and must not buy again: tile 1 adds 5, not 10.
    prompt->PayConfirm();
    Frames(60);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(props->GetBrickCutValue() - cut, c.addsCutValue);
    EXPECT_EQ(props->GetMoveUp() - up, c.addsMoveUp);
    // The stock texts change when the last prop lands.
    Frames(150);
    EXPECT_EQ(store->textOwnMoveUp->text(), std::to_string(props->GetMoveUp()));
  }
}

TEST_F(StoreTest, TooFewDiamondsTurnTheStoreToItsDiamondsPage) {
  // Opened from the level map, not over a level.
  control->uiGameLevel->gameObject()->SetActive(false);
  UIStore* store = Store();
  store->SetShowPage(true);
  store->Show(false);
  Frames(2);
  // One less than the 400 this prop costs, so the payment is refused and the balance stays at 399.
  SetCoins(399);
  store->uiStoreItems[1]->BtnBuyProp();
  Frames(30);
  Find<UITipPayConfirm>()->PayConfirm();
  Frames(30);
  EXPECT_FALSE(store->IsPropPageShown());
  EXPECT_EQ(Coins(), 399);
  EXPECT_EQ(Find<UITipPayConfirm>(), nullptr);
}

TEST_F(StoreTest, ClosingATopUpWithoutAGainOffersAVideo) {
  struct Case {
    int watchedBefore;
    bool gain;
    bool offered;
  };
  // The offer needs both no gain in this visit and a video left today: 0 or 1 watched gives it, 2
  // reaches the limit, and a paid video rules it out.
  const Case cases[] = {{0, false, true}, {1, false, true}, {2, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.watchedBefore << " " << c.gain);
    lines.clear();
    DataUser* user = DataUser::Instance();
    user->SetNowDay();
    for (int i = 0; i < c.watchedBefore; ++i) user->AddWatchAdTimesInStore();
    UIStore* store = OpenDiamonds();
    int ran = 0;
    store->SetCloseCallback([&] { ++ran; });
    if (c.gain) {
      Videos(true);
      Tile(0)->OnBuyBtnClick();
    }
    store->Close(false);
    Frames(5);
    EXPECT_EQ(ran, 1);
    // The offer counts as made if it was logged or its view exists; the close callback runs once
    // either way.
    EXPECT_EQ(Logged("ShowTipVideoAddDiamond") || static_cast<bool>(control->uiTipVideoAddDiamond), c.offered);
    RecordsHooks::IsVideoReady = nullptr;
    // The next case must not meet this case's offer.
    if (QovView* offer = control->uiTipVideoAddDiamond.Get()) {
      offer->Close(false);
      Frames(60);
    }
  }
}

}  // namespace
}  // namespace metatest
