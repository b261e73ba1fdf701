// Skins: buying with diamonds or a video, trials that end, a locked skin that cannot be picked,
// level skins from progress, the view's looks.
#include "data/records/DataGameProgress.h"
#include "data/records/DataTheme.h"
#include "screens/UISkin.h"
#include "screens/UITipSkinPayConfirm.h"
#include "tests/screens/meta/MetaScreensFixture.h"

namespace metatest {
namespace {

class SkinTest : public MetaScreensTest {
 protected:
  UISkin* View() {
    auto* v = dynamic_cast<UISkin*>(control->uiSkin.Get());
    if (!v->IsShow()) {
      v->Show(false);
      Frames(2);
    }
    return v;
  }
  UISkinItem* Tile(int id) { return View()->mSkinItemList[static_cast<size_t>(id)].Get(); }
  static int State(int id) { return DataTheme::Instance()->GetDataThemeState(id); }
  // The tile's unlock pop-up, then one of its buttons.
  void Unlock(int id, bool tryIt) {
    Tile(id)->UnlockSkin();
    Frames(30);
    auto* prompt = Find<UITipSkinPayConfirm>();
    ASSERT_NE(prompt, nullptr);
    if (tryIt) {
      prompt->BtnTry();
      prompt->BtnTry();
    } else {
      prompt->PayConfirm();
      prompt->PayConfirm();
    }
    Frames(60);
  }
};

TEST_F(SkinTest, BuyingWithDiamondsPaysOnceAndSelects) {
  ASSERT_EQ(State(0), DataTheme::kInUse);
  SetCoins(120);
  Unlock(2, false);  // 50 diamonds
  EXPECT_EQ(Coins(), 70);
  EXPECT_EQ(State(2), DataTheme::kInUse);
  EXPECT_EQ(State(0), DataTheme::kOwned);
  EXPECT_TRUE(Tile(2)->mSelected->activeSelf());
  EXPECT_TRUE(Tile(0)->mOpen->activeSelf());
  // Picking the old one again costs nothing.
  Tile(0)->Select(false);
  EXPECT_EQ(State(0), DataTheme::kInUse);
  EXPECT_EQ(Coins(), 70);
}

TEST_F(SkinTest, AVideoSkinNeedsAWatchedVideo) {
  Videos(false);
  Unlock(1, false);
  EXPECT_EQ(State(1), DataTheme::kLocked);
  Videos(true);
  Unlock(1, false);
  EXPECT_EQ(State(1), DataTheme::kInUse);
  EXPECT_EQ(videosShown, 2);
}

TEST_F(SkinTest, TrialsEndWithTheLastSelectedSkinBack) {
  SetCoins(200);
  Unlock(2, false);  // skin 2 selected
  Videos(true);
  Unlock(5, true);  // a trial of skin 5
  EXPECT_EQ(State(5), DataTheme::kOnTrial);
  EXPECT_EQ(State(2), DataTheme::kOwned);
  EXPECT_TRUE(Tile(5)->mSelected->activeSelf());
  EXPECT_TRUE(Tile(2)->mOpen->activeSelf());
  Unlock(7, true);  // a second trial sends the first back to locked
  EXPECT_EQ(State(7), DataTheme::kOnTrial);
  EXPECT_EQ(State(5), DataTheme::kLocked);
  EXPECT_TRUE(Tile(5)->mLock->activeSelf());
  DataTheme::Instance()->ClearTryTheme();  // a won level
  EXPECT_EQ(State(7), DataTheme::kLocked);
  EXPECT_EQ(State(2), DataTheme::kInUse);
  EXPECT_EQ(Coins(), 150);
}

TEST_F(SkinTest, ALockedSkinCannotBePickedFromItsTile) {
  UISkinItem* tile = Tile(4);
  ASSERT_TRUE(tile->mLock->activeSelf());
  // The owned look's button: only an owned skin is selected by it.
  UIButton* pick = tile->mOpen->GetComponent<UIButton>();
  pick->onClick().Invoke();
  EXPECT_EQ(State(4), DataTheme::kLocked);
  EXPECT_EQ(State(0), DataTheme::kInUse);
}

TEST_F(SkinTest, BadgesFollowTheWayASkinIsGot) {
  struct Case {
    int id;
    bool price, video, level, trial;
  };
  const Case cases[] = {{1, false, true, false, false}, {2, true, false, false, true}, {3, false, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    UISkinItem* tile = Tile(c.id);
    EXPECT_EQ(tile->mPriceItem->activeSelf(), c.price);
    EXPECT_EQ(tile->mVideoItem->activeSelf(), c.video);
    EXPECT_EQ(tile->mLevelItem->activeSelf(), c.level);
    EXPECT_EQ(tile->mTryItem->activeSelf(), c.trial);
  }
  Tile(1)->UnlockSkin();
  Frames(30);
  auto* prompt = Find<UITipSkinPayConfirm>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->mWatchVideoBtn->activeSelf());
  EXPECT_FALSE(prompt->mTryBtn->activeSelf());
  EXPECT_FALSE(prompt->mBuyBtn->activeSelf());
}

TEST_F(SkinTest, LevelSkinsUnlockWithProgress) {
  struct Case {
    int finished;
    std::vector<int> owned, locked;
  };
  const Case cases[] = {{4, {}, {3, 6}}, {5, {3}, {6}}, {20, {3, 6}, {9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finished);
    DataGameProgress::Instance()->DebugToUnlockLevel(c.finished + 1);
    UISkin::CheckSkinUnlock();
    for (int id : c.owned) EXPECT_EQ(State(id), DataTheme::kOwned);
    for (int id : c.locked) EXPECT_EQ(State(id), DataTheme::kLocked);
  }
}

TEST_F(SkinTest, TheViewOpensAtTheSelectedSkinsRowWithTwoRowsAbove) {
  struct Case {
    int skin;
    float pageY;  // how far the list is scrolled
  };
  // Rows of 250; the last rows cannot come higher than the list's end (13 rows + 40 in 1140).
  for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{16, 750}, Case{38, 2150}}) {
    DataTheme::Instance()->SetDataTheme(c.skin, DataTheme::kInUse);
    UISkin* view = View();
    EXPECT_FLOAT_EQ(view->mContent->anchoredPosition().y, c.pageY) << c.skin;
    // Tiles out of sight are culled; the selected one shows.
    EXPECT_TRUE(Tile(c.skin)->mContent->activeSelf()) << c.skin;
    EXPECT_EQ(Tile(c.skin == 0 ? 38 : 0)->mContent->activeSelf(), c.skin == 7) << c.skin;
    view->Close(false);
    Frames(30);
  }
}

}  // namespace
}  // namespace metatest
