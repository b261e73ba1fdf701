#include "MetaFixture.h"
#include "data/records/DataProps.h"
#include "gameplay/UIPropManage.h"
#include "screens/UITipProp.h"
#include "screens/UITipPropGuide.h"

using namespace metatest;

namespace {

class PropDialogTest : public MetaTest {
 protected:
  UITipProp* Unlock() const { return As<UITipProp>(control->uiTipProp); }
  UITipPropGuide* Guide() const { return As<UITipPropGuide>(control->uiTipPropGuide); }
  // The name of the one picture the unlock dialog shows, "" for none.
  std::string ShownPicture() const {
    UITipProp* d = Unlock();
    std::string shown;
    for (auto* o : {d->mCutValue.Get(), d->mCutRow.Get(), d->mAddBall.Get(), d->mDoubleLife.Get(), d->mMoveUp.Get(),
                    d->mRandomProp.Get(), d->mAddIron.Get(), d->mSuperAim.Get()})
      if (o && o->activeSelf()) shown += (shown.empty() ? "" : ",") + o->name();
    return shown;
  }
};

// Playing a prop's opening level announces it; closing the announcement opens the guide over the
// prop's button, and the guide's tap uses that prop once, free.
TEST_F(PropDialogTest, OpeningLevelAnnouncesThePropAndTheGuideUsesItFree) {
  struct Case {
    int level;
    const char* picture;
    int guideType;
    UIPropManage* UIGameLevel::*button;
    int (DataProps::*stock)() const;
  };
  const Case cases[] = {
      {7, "Textures/UI/Img_AimProp_small", 0, &UIGameLevel::mBricksSpuerAim, &DataProps::GetSuperAim},
      {10, "Textures/UI/Icon_plane_small", 1, &UIGameLevel::mBricksCutValueProp, &DataProps::GetBrickCutValue},
      {30, "Textures/UI/Icon_time_small", 5, &UIGameLevel::mBricksMoveUpProp, &DataProps::GetMoveUp},
      {40, "Textures/UI/Icon_iron_small", 7, &UIGameLevel::mBricksAddIronProp, &DataProps::GetAddIron},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    UIGameLevel* game = Play(c.level);
    ASSERT_NE(Unlock(), nullptr);
    EXPECT_EQ(ShownPicture(), c.picture);
    const int stock = (DataProps::Instance()->*c.stock)();
    Unlock()->CloseForBtn();
    Settle(1);
    EXPECT_EQ(Unlock(), nullptr);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->guideType, c.guideType);
    const engine::Vec3 hand = Guide()->mAni->position();
    const engine::Vec3 button = (game->*c.button)->transform().position();
    EXPECT_NEAR(hand.x, button.x, 0.01f);
    EXPECT_NEAR(hand.y, button.y, 0.01f);
    EXPECT_FLOAT_EQ(Guide()->mArrow->localPosition().y, Guide()->mAni->localPosition().y + 100);
    // Play waits under the guide.
    EXPECT_TRUE(game->GetPauseState());
    Guide()->Onclick();
    Settle(1);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ((DataProps::Instance()->*c.stock)(), stock) << "the opening level's use is free";
    EXPECT_FALSE(game->GetPauseState());
    game->GameGiveUp();
  }
}

TEST_F(PropDialogTest, SuperAimGuideTurnsSuperAimOn) {
  UIGameLevel* game = Play(7);
  Unlock()->CloseForBtn();
  Settle(1);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_FALSE(game->isSuperAim);
  Guide()->Onclick();
  Settle(1);
  EXPECT_TRUE(game->isSuperAim);
}

// Only a normal level at its opening level announces a prop; a level past it, a bonus level and a
// resumed game do not.
TEST_F(PropDialogTest, NoAnnouncementAwayFromTheOpeningLevel) {
  for (int level : {8, 11, 41}) {
    Play(level);
    EXPECT_EQ(Unlock(), nullptr) << level;
    control->uiGameLevel->GameGiveUp();
  }
  Play(1, true);
  EXPECT_EQ(Unlock(), nullptr);
}

// Opened by hand for a level that opens nothing: no picture, and the guide goes to super aim.
TEST_F(PropDialogTest, LevelThatOpensNothingShowsNoPictureAndGuidesSuperAim) {
  Play(8);
  control->ShowTipProp(8);
  ASSERT_NE(Unlock(), nullptr);
  EXPECT_EQ(ShownPicture(), "");
  // A second announcement while one is open is dropped.
  UITipProp* first = Unlock();
  control->ShowTipProp(10);
  EXPECT_EQ(Unlock(), first);
  EXPECT_EQ(ShownPicture(), "");
  Unlock()->CloseForBtn();
  Settle(1);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->guideType, 0);
}

// The box flies into the how-to-play button before the dialog goes.
TEST_F(PropDialogTest, CloseFlightEndsAtTheHowToPlayButton) {
  UIGameLevel* game = Play(15);
  UITipProp* d = Unlock();
  ASSERT_NE(d, nullptr);
  engine::Ref<engine::RectTransform> box = d->transformBox;
  d->CloseForBtn();
  engine::Vec3 last{};
  ASSERT_TRUE(testsupport::RunFramesUntil([&] {
    if (box) last = box->position();
    return !control->uiTipProp;
  }, 2));
  EXPECT_NEAR(last.x, game->transformBtnGuide->position().x, 0.05f);
  EXPECT_NEAR(last.y, game->transformBtnGuide->position().y, 0.05f);
}

}  // namespace
