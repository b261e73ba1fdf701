#include <algorithm>

#include "MetaFixture.h"
#include "framework/ui/UIUtils.h"
#include "screens/UILifeItem.h"
#include "screens/UIStore.h"
#include "screens/UITipGameLevel.h"
#include "screens/UITipLifeShop.h"
#include "screens/UITipLoseLife.h"

using namespace metatest;

namespace {

class LivesShopTest : public MetaTest {
 protected:
  UITipLifeShop* Shop() const { return As<UITipLifeShop>(control->uiTipLifeShop); }
  UITipLifeShop* OpenShop() {
    Map()->ShowLifeShop();
    Settle(0.5);
    return Shop();
  }
  // Row r's buy button, as the player presses it.
  void Buy(int row) { Shop()->lifeShopItemList[static_cast<size_t>(row)]->BtnBuy(); }
  // The start dialog of a level, as a tile of the map opens it, past its opening animation.
  UITipGameLevel* OpenStart(int level) {
    control->SetCurrentGameLevel(level, *DataLevelManager::Instance()->GetLevelInfo(level, false));
    control->ShowTipGameLevelManual(level, control->mGameLevelColumnCount, control->mGameLevelRowCount, 0,
                                    control->mGameLevelBrickType, 0, control->mGameLevelColorHex);
    Settle(1);
    return As<UITipGameLevel>(control->uiTipGameLevel);
  }
};

TEST_F(LivesShopTest, RowsShowTheFourOffers) {
  UITipLifeShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->lifeShopItemList.size(), 4u);
  const struct {
    bool video;
    const char* lives;
    const char* price;
  } rows[] = {{true, "x 5", "0"}, {false, "x 10", "100"}, {false, "x 20", "160"}, {false, "x 50", "300"}};
  for (size_t i = 0; i < 4; ++i) {
    const UITipLifeShopItem* row = shop->lifeShopItemList[i].Get();
    EXPECT_EQ(row->mVideo->activeSelf(), rows[i].video) << i;
    EXPECT_EQ(row->mCost->activeSelf(), !rows[i].video) << i;
    EXPECT_EQ(row->textReward->text(), rows[i].lives) << i;
    EXPECT_EQ(row->textCost->text(), rows[i].price) << i;
  }
  // The rows stack instead of lying on each other.
  Settle(0.2);
  EXPECT_GT(shop->lifeShopItemList[0]->transform().position().y, shop->lifeShopItemList[1]->transform().position().y);
}

// Buying with diamonds: enough buys at once and the shop stays for another purchase; too few send
// the player to the store, and a full stock of lives takes more all the same.
TEST_F(LivesShopTest, DiamondOffersAgainstTheWallet) {
  struct Case {
    int coins;
    int row;
    int livesBefore;
    int coinsAfter;
    int livesAfter;
  };
  const Case cases[] = {
      {300, 3, 5, 0, 55}, {299, 3, 5, 299, 5}, {100, 1, 0, 0, 10}, {160, 2, 20, 0, 40}, {99, 1, 20, 99, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " diamonds, row " << c.row);
    SetCoins(c.coins);
    SetLives(c.livesBefore);
    lines.clear();
    ASSERT_NE(OpenShop(), nullptr);
    Buy(c.row);
    Settle(0.3);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Lives(), c.livesAfter);
    const bool bought = c.livesAfter != c.livesBefore;
    // Too few diamonds send the player to the store; the shop waits for it to close.
    auto* store = dynamic_cast<UIStore*>(control->uiStore.Get());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->IsShow(), !bought);
    if (store->IsShow()) {
      store->Close(false);
      Settle(0.5);
    }
    EXPECT_NE(Shop(), nullptr) << "the shop stays open";
    if (bought) EXPECT_EQ(Map()->mLife->text(), std::to_string(Lives()));
    Shop()->CloseForBtn();
    Settle(1);
  }
}

TEST_F(LivesShopTest, BuyingTwiceAddsTwice) {
  SetCoins(400);
  SetLives(0);
  OpenShop();
  Buy(1);
  Settle(0.3);
  Buy(2);
  EXPECT_EQ(Lives(), 30);
  EXPECT_EQ(Coins(), 140);
}

TEST_F(LivesShopTest, VideoOffer) {
  SetCoins(50);
  SetLives(2);
  OpenShop();
  // No video ready: the notice, nothing added.
  ScreenServices::isVideoReady = [] { return false; };
  Buy(0);
  Settle(0.3);
  EXPECT_NE(control->uiVideoUnavailable.Get(), nullptr);
  EXPECT_EQ(Lives(), 2);
  // Closed early: nothing.
  VideoReady(false);
  Buy(0);
  EXPECT_EQ(Lives(), 2);
  // Watched: five lives and no diamonds.
  VideoReady(true);
  Buy(0);
  EXPECT_EQ(Lives(), 7);
  EXPECT_EQ(Coins(), 50);
}

// Too few diamonds with a store: the shop hides while the store is open and comes back after it.
TEST_F(LivesShopTest, StoreRouteComesBackToTheShop) {
  UIStore* store = Store();
  ASSERT_NE(store, nullptr);
  SetCoins(10);
  UITipLifeShop* shop = OpenShop();
  Buy(1);
  Settle(0.3);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_TRUE(store->IsShow());
  store->Close(false);
  Settle(0.5);
  ASSERT_EQ(Shop(), shop);
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  const auto& sons = Map()->GetFloatSonDialog();
  EXPECT_EQ(std::count_if(sons.begin(), sons.end(), [&](const engine::Ref<QovView>& s) { return s.Get() == shop; }), 1)
      << "registered once over the map";
  // Left without buying diamonds, the store offers its video top-up over the map as well.
  EXPECT_NE(control->uiTipVideoAddDiamond.Get(), nullptr);
  EXPECT_EQ(Map()->FloatSonCount(), 2);
}

// No life left: the start dialog's play button opens the shop instead of the level.
TEST_F(LivesShopTest, NoLivesOnPlayOpensTheShop) {
  SetLives(0);
  UITipGameLevel* start = OpenStart(3);
  ASSERT_NE(start, nullptr);
  start->BtnPlay();
  Settle(1);
  EXPECT_EQ(control->uiTipGameLevel.Get(), nullptr);
  EXPECT_NE(Shop(), nullptr);
  EXPECT_FALSE(control->uiGameLevel->IsShow());
}

// With a life: the life icon jumps from the map's lives to the play button, shrinking to half,
// and the life is spent when it lands.
TEST_F(LivesShopTest, PlayFliesALifeFromTheMapToThePlayButton) {
  SetLives(3);
  UITipGameLevel* start = OpenStart(3);
  ASSERT_NE(start, nullptr);
  engine::Ref<UILifeItem> item = start->uILifeItem;
  ASSERT_TRUE(item);
  auto* dialogRect = static_cast<engine::RectTransform*>(&start->transform());
  const engine::Vec2 from = Qov::UIUtils::SwitchToRectTransform(Map()->lifeTransform.Get(), dialogRect);
  engine::Vec2 to = Qov::UIUtils::SwitchToRectTransform(start->startGameRectTrans.Get(), dialogRect);
  to.y += UITipGameLevel::kLifeRaise;
  start->BtnPlay();
  engine::MainLoop::RunFrame();
  ASSERT_TRUE(item && item->gameObject()->activeSelf());
  EXPECT_NEAR(item->transform().localPosition().x, from.x, 20);
  EXPECT_EQ(Lives(), 3) << "spent on landing";
  engine::Vec3 last{}, scale{};
  testsupport::RunFramesUntil([&] {
    if (!item || !item->gameObject()->activeSelf()) return true;
    last = item->transform().localPosition();
    scale = item->transform().localScale();
    return false;
  }, 1.5);
  EXPECT_NEAR(last.x, to.x, 15);
  EXPECT_NEAR(last.y, to.y, 15);
  EXPECT_NEAR(scale.x, UILifeItem::kEndScale, 0.05);
  Settle(1);
  EXPECT_EQ(Lives(), 2);
  EXPECT_TRUE(control->uiGameLevel->IsShow());
}

TEST_F(LivesShopTest, LeaveLevelConfirmation) {
  struct Case {
    int style;
    const char* title;
    const char* button;
  };
  for (const Case c : {Case{1, "Retry Level", "Retry"}, Case{0, "Quit Level", "Quit"}, Case{7, "Quit Level", "Quit"}}) {
    control->ShowTipLoseLife(c.style);
    auto* d = As<UITipLoseLife>(control->uiTipLoseLife);
    ASSERT_NE(d, nullptr);
    Settle(0.3);
    EXPECT_EQ(d->mTitle->text(), c.title);
    EXPECT_EQ(d->mBtnQuitText->text(), c.button);
    d->BtnCancel();
    Settle(1);
    EXPECT_EQ(control->uiTipLoseLife.Get(), nullptr);
  }
  // Quitting from play gives the level up and goes to the map, after the interstitial request.
  int interstitials = 0;
  ScreenServices::showSmartInterstitial = [&](int, const std::vector<std::string>*) { ++interstitials; };
  UIGameLevel* game = Play(12);
  control->ShowTipLoseLife(0);
  As<UITipLoseLife>(control->uiTipLoseLife)->BtnRetry();
  Settle(1);
  EXPECT_TRUE(game->mFinishedGame);
  EXPECT_EQ(interstitials, 1);
  EXPECT_TRUE(Map()->IsShow());
  EXPECT_FALSE(game->IsShow());
}

TEST_F(LivesShopTest, FlyingLifeJumpHeight) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>("Life", &control->canvas->transform());
  auto* item = o->AddComponent<UILifeItem>();
  int low = 1000, high = -1000;
  for (int i = 0; i < 2000; ++i) {
    const int y = static_cast<int>(item->GetJumpY({0, 200}));
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_EQ(low, 101);
  EXPECT_EQ(high, 150);
  bool landed = false;
  item->StartReduceLifeAnim({0, 0}, {100, -300}, 0.5f, [&] { landed = true; });
  EXPECT_TRUE(o->activeSelf());
  Settle(1);
  EXPECT_TRUE(landed);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-4);
  EXPECT_NEAR(o->transform().localPosition().x, 100, 1e-3);
}

}  // namespace
