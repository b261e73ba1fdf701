#include "MetaFixture.h"
#include "data/records/DataProps.h"
#include "gameplay/UIPropManage.h"
#include "screens/UIStore.h"
#include "screens/UITipNoDiamond.h"
#include "screens/UITipPay.h"
#include "screens/UITipPayConfirm.h"
#include "screens/UITipUnlock.h"
#include "screens/UITipVideoAddDiamond.h"
#include "screens/UITipVideoUnavailable.h"

using namespace metatest;

namespace {

class DiamondPromptTest : public MetaTest {
 protected:
  UITipPayConfirm* Pay() const { return As<UITipPayConfirm>(control->uiPayConfirm); }
  // A game on a level past every prop's opening level, with the cut-value stock used up, so its
  // button buys with diamonds.
  UIGameLevel* PlayWithoutStock() {
    DataProps* props = DataProps::Instance();
    while (props->GetBrickCutValue() > 0) props->DecreaseBrickCutValue(false);
    UIGameLevel* game = Play(45);
    game->UpdatePropStates(true);
    return game;
  }
};

// A prop bought with diamonds: the price against the wallet decides, and the buyer's step runs
// only once the prompt has closed.
TEST_F(DiamondPromptTest, PayPromptTakesThePriceOrSendsToTheStore) {
  struct Case {
    int coins;
    bool paid;
  };
  for (const Case c : {Case{100, true}, Case{250, true}, Case{99, false}, Case{0, false}}) {
    SCOPED_TRACE(c.coins);
    UIGameLevel* game = PlayWithoutStock();
    SetCoins(c.coins);
    game->BricksCutValueBuy();
    UITipPayConfirm* d = Pay();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mGoodsDesc->text(), "Halve Bricks Rank!");
    EXPECT_EQ(d->mPriceText->text(), "100");
    EXPECT_TRUE(game->GetPauseState());
    d->PayConfirm();
    d->PayConfirm();
    Settle(1);
    if (c.paid) {
      EXPECT_EQ(Pay(), nullptr);
      EXPECT_EQ(Coins(), c.coins - 100);
      EXPECT_TRUE(game->mBricksCutValueProp->mBuyTip->activeSelf()) << "the prop was used";
    } else {
      // Too few diamonds: the store opens over the level, the prompt waits hidden and nothing is
      // taken; closing the store brings the prompt back for another try.
      auto* store = dynamic_cast<UIStore*>(control->uiStore.Get());
      ASSERT_NE(store, nullptr);
      EXPECT_TRUE(store->IsShow());
      ASSERT_EQ(Pay(), d);
      EXPECT_FALSE(d->gameObject()->activeSelf());
      EXPECT_EQ(Coins(), c.coins);
      store->Close(false);
      Settle(1);
      ASSERT_EQ(Pay(), d);
      EXPECT_TRUE(d->gameObject()->activeSelf());
      d->CloseForBtn();
      Settle(1);
    }
    game->GameGiveUp();
  }
}

TEST_F(DiamondPromptTest, ClosingWithoutConfirmingTakesNothing) {
  int ran = 0;
  SetCoins(500);
  control->ShowPayConfirm("Continue The Challenge!", 100, [&] { ++ran; }, true);
  ASSERT_NE(Pay(), nullptr);
  Pay()->CloseForBtn();
  Settle(1);
  EXPECT_EQ(Pay(), nullptr);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(ran, 0);
  // After it has closed the next request opens a new one; one open drops another.
  control->ShowPayConfirm("Super Aim!", 100, [&] { ++ran; }, true);
  UITipPayConfirm* first = Pay();
  control->ShowPayConfirm("Extra 50 Balls!", 100, [&] { ran += 10; }, true);
  EXPECT_EQ(Pay(), first);
  EXPECT_EQ(Pay()->mGoodsDesc->text(), "Super Aim!");
  Pay()->PayConfirm();
  EXPECT_EQ(ran, 0) << "the buyer's step waits for the close";
  Settle(1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Coins(), 400);
}

// With a store: the prompt and the pop-ups under it wait hidden while the store is open and come
// back over the paused game; the second try compares the price again.
TEST_F(DiamondPromptTest, StoreRouteFromPlayBringsThePromptBack) {
  UIStore* store = Store();
  ASSERT_NE(store, nullptr);
  UIGameLevel* game = PlayWithoutStock();
  SetCoins(40);
  game->BricksCutValueBuy();
  UITipPayConfirm* d = Pay();
  ASSERT_NE(d, nullptr);
  d->PayConfirm();
  Settle(0.5);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_TRUE(store->IsShow());
  EXPECT_FALSE(game->IsShow());
  SetCoins(120);
  store->Close(false);
  Settle(0.5);
  EXPECT_TRUE(game->IsShow());
  ASSERT_EQ(Pay(), d);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_TRUE(game->GetPauseState()) << "play stays paused under the prompt";
  d->PayConfirm();
  Settle(1);
  EXPECT_EQ(Pay(), nullptr);
  EXPECT_EQ(Coins(), 20);
}

TEST_F(DiamondPromptTest, InsideTheStoreTooFewDiamondsCloseThePrompt) {
  UIStore* store = Store();
  ASSERT_NE(store, nullptr);
  store->Show(false);
  SetCoins(10);
  int ran = 0;
  control->ShowPayConfirm("Super Aim!", 100, [&] { ++ran; }, true);
  Pay()->PayConfirm();
  Settle(1);
  EXPECT_EQ(Pay(), nullptr);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Coins(), 10);
}

// The undo costs 200: below that the notice opens, and its button leads to the store.
TEST_F(DiamondPromptTest, UndoWithoutDiamondsOpensTheNotice) {
  UIGameLevel* game = Play(45);
  SetCoins(199);
  game->canFallDownBall = true;
  game->Undo();
  auto* notice = As<UITipNoDiamond>(control->uiNoDiamond);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Coins(), 199);
  notice->BtnStore();
  Settle(1);
  EXPECT_EQ(control->uiNoDiamond.Get(), nullptr);
  auto* store = dynamic_cast<UIStore*>(control->uiStore.Get());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->IsShow());
  EXPECT_FALSE(game->IsShow()) << "the store opens in place of the level";
}

TEST_F(DiamondPromptTest, VideoForDiamondsOffer) {
  struct Case {
    bool editor;
    bool ready;
    const char* opens;  // "", "unavailable" or "gift"
  };
  for (const Case c : {Case{true, true, ""}, Case{false, false, "unavailable"}, Case{false, true, "gift"}}) {
    SCOPED_TRACE(std::string(c.opens) + (c.editor ? " editor" : ""));
    engine::AppConfig::Current().editor = c.editor;
    ScreenServices::Reset();
    if (c.ready) VideoReady(true);
    else ScreenServices::isVideoReady = [] { return false; };
    const int before = Coins();
    lines.clear();
    control->ShowTipVideoAddDiamond();
    auto* offer = As<UITipVideoAddDiamond>(control->uiTipVideoAddDiamond);
    ASSERT_NE(offer, nullptr);
    offer->WatchVideo();
    Settle(1);
    EXPECT_EQ(control->uiTipVideoAddDiamond.Get(), nullptr);
    EXPECT_EQ(control->uiVideoUnavailable.Get() != nullptr, std::string(c.opens) == "unavailable");
    EXPECT_EQ(Coins(), before + (std::string(c.opens) == "gift" ? 50 : 0));
    if (auto* notice = As<UITipVideoUnavailable>(control->uiVideoUnavailable)) {
      notice->CloseForBtn();
      Settle(1);
    }
  }
  engine::AppConfig::Current().editor = false;
}

TEST_F(DiamondPromptTest, PromptsNothingOpensBehaveAsOpened) {
  control->ShowUnlockStage(12);
  auto* unlock = As<UITipUnlock>(control->uiTipUnlock);
  ASSERT_NE(unlock, nullptr);
  EXPECT_EQ(unlock->mStarText->text(), "12");
  unlock->OK();
  Settle(1);
  EXPECT_EQ(control->uiTipUnlock.Get(), nullptr);

  int paid = 0;
  control->ShoTipPay([&] { ++paid; });
  auto* pay = As<UITipPay>(control->uiTipPay);
  ASSERT_NE(pay, nullptr);
  pay->Pay();
  pay->Pay();
  EXPECT_EQ(paid, 0);
  Settle(1);
  EXPECT_EQ(paid, 1);
}

}  // namespace
