/*
 * Drives the rating, settings, how-to-play and new-skin dialogs the way a player would: a test
 * asks the control or the map to open one, works its switches and buttons, then checks the
 * records, the control's handle or what was opened outside the game. Ratings go through a hook
 * that collects them in a list, except in the test that removes it to reach the rating controller.
 * Dialogs open and close over time, so Settle runs between such steps, and a dialog that has
 * closed is opened and fetched anew before it is used again.
 */
#include "MetaFixture.h"
#include "data/levels/DataLevelManager.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataSetting.h"
#include "data/records/DataTheme.h"
#include "data/save/GameSaveData.h"
#include "framework/audio/Speaker.h"
#include "screens/ScreenServices.h"
#include "services/rating/RateController.h"
#include "screens/UITipGuide.h"
#include "screens/UITipNewSkin.h"
#include "screens/UITipOption.h"
#include "screens/UITipRate.h"

using namespace metatest;

namespace {

class SettingsDialogTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    // Installed after the base set-up, the hook takes the place of the rating controller, so a
    // test sees the reported stars in order; 0 stands for a decline.
    ScreenServices::rate = [this](int star, const std::string& appId) {
      rated.push_back(star);
      EXPECT_EQ(appId, "");
    };
  }
  UITipRate* OpenRate() {
    control->ShowRate();
    Settle(0.5);
    return As<UITipRate>(control->uiRate);
  }
  UITipOption* OpenOptions() {
    Map()->ShowOption();
    Settle(0.5);
    return As<UITipOption>(control->uiTipOption);
  }
  std::vector<int> rated;
};

// Each way out reports once: a star its number, the back key and "Not Now" a decline.
TEST_F(SettingsDialogTest, RatingReportsExactlyOnce) {
  for (int star = 1; star <= 5; ++star) {
    rated.clear();
    UITipRate* d = OpenRate();
    ASSERT_NE(d, nullptr);
    for (auto& s : d->mStars) EXPECT_FALSE(s->isOn());
    // Star n sits at index n - 1, and switching it on is the whole answer: for n = 3 the list must
    // be {3} and not {3, 1}.
    d->mStars[static_cast<size_t>(star - 1)]->SetIsOn(true);
    d->mStars[0]->SetIsOn(true);  // a second star in the same moment is ignored
    Settle(1);
    EXPECT_EQ(rated, std::vector<int>{star});
    EXPECT_TRUE(Logged("Starnum: " + std::to_string(star)));
    EXPECT_EQ(control->uiRate.Get(), nullptr);
  }
  rated.clear();
  OpenRate()->BackKey();
  Settle(1);
  EXPECT_EQ(rated, std::vector<int>{0});
  EXPECT_EQ(control->uiRate.Get(), nullptr);
  rated.clear();
  UITipRate* d = OpenRate();
  d->DoClose();
  d->DoClose();
  Settle(1);
  EXPECT_EQ(rated, std::vector<int>{0});
}

TEST_F(SettingsDialogTest, RatingWaitsWhileAPopupIsOverIt) {
  UITipRate* d = OpenRate();
  control->ShowGuide();
  Settle(0.5);
  // With the guide on top the close request is refused: nothing is reported and the dialog stays.
  d->DoClose();
  EXPECT_TRUE(rated.empty());
  EXPECT_NE(control->uiRate.Get(), nullptr);
}

TEST_F(SettingsDialogTest, RatingWithoutFiveSwitchesOnlyDeclines) {
  UITipRate* d = OpenRate();
  // Star() needs all five switches; with four it leaves init false, and changing a star then
  // reports nothing, so the single 0 comes from IgnoreRate.
  d->mStars.pop_back();
  d->Star();
  EXPECT_FALSE(d->init);
  d->mStars[0]->SetIsOn(false);
  d->IgnoreRate();
  Settle(1);
  EXPECT_EQ(rated, std::vector<int>{0});
}

// Unhooked, the answer is the rating controller's: it stops asking, and only five stars on the
// phone open the store's page.
TEST_F(SettingsDialogTest, RatingReachesTheRatingController) {
  ScreenServices::rate = nullptr;
  Qov::RateController* rating = Qov::RateController::Instance();
  rating->SetRated(false);
  OpenRate()->mStars[3]->SetIsOn(true);
  Settle(1);
  EXPECT_TRUE(rating->rated());
  EXPECT_FALSE(rating->IsShowRate());
  EXPECT_TRUE(opened.empty()) << "four stars open nothing";
  rating->SetRated(false);
  OpenRate()->mStars[4]->SetIsOn(true);
  Settle(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("play.google.com/store/apps/details?id="), std::string::npos) << opened[0];
}

// The how-to-play dialog opens on its second tab, from play and from the settings.
TEST_F(SettingsDialogTest, GuideOpensOnTheSecondTab) {
  UITipOption* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  options->HowToPlay();
  auto* guide = As<UITipGuide>(control->uiGuide);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->ShownTab(), 1);
  Settle(0.5);
  for (auto& s : guide->mScrollRects) EXPECT_TRUE(s->enabled());
  guide->OnClickTab(0);
  EXPECT_EQ(guide->ShownTab(), 0);
  guide->CloseForBtn();
  options->CloseForBtn();
  Settle(1);

  UIGameLevel* game = Play(12);
  game->HowToPlay();
  guide = As<UITipGuide>(control->uiGuide);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->ShownTab(), 1);
  EXPECT_TRUE(game->GetPauseState());
}

// Switches take effect at once; toggled quickly many times, the record holds the last value and
// was saved once per change.
TEST_F(SettingsDialogTest, SoundAndMusicSwitches) {
  UITipOption* d = OpenOptions();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->ToggleSound->isOn());
  EXPECT_TRUE(d->ToggleMusic->isOn());
  // Loads the save anew on each call, so the checks see what was stored and not what the dialog
  // holds.
  auto stored = [] { return *GameSaveData::Load<DataSetting::DataSettingSave>(DataSetting::SaveName); };
  // Each change is stored at once, so the record always holds the switch as last set.
  for (int i = 0; i < 7; ++i) {
    // Off on even steps and on at odd ones: seven steps end at i = 6 with the sound off, and the
    // four music steps below end at i = 3 with the music on.
    const bool on = i % 2 == 1;
    d->ToggleSound->SetIsOn(on);
    EXPECT_EQ(stored().sound, on) << i;
    EXPECT_EQ(Speaker::Instance->mSoundIsOn, on) << i;
  }
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  for (int i = 0; i < 4; ++i) {
    const bool on = i % 2 == 1;
    d->ToggleMusic->SetIsOn(on);
    EXPECT_EQ(stored().music, on) << i;
    // Storing the music must not bring back an old sound value.
    EXPECT_EQ(stored().sound, false);
  }
  EXPECT_TRUE(DataSetting::Instance()->GetGameMusic());
  d->CloseForBtn();
  Settle(1);
  // The next dialog shows the stored switches.
  d = OpenOptions();
  EXPECT_FALSE(d->ToggleSound->isOn());
  EXPECT_TRUE(d->ToggleMusic->isOn());
}

TEST_F(SettingsDialogTest, ContactAndPageLinks) {
  UITipOption* d = OpenOptions();
  d->Contact();
  d->FbLikeUs();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "mailto:support@plinkora.example.com?subject=Plinkora%20For%20Android&body=%0A--version%3A%20" +
                           engine::Platform::Version());
  EXPECT_EQ(opened[1], UITipOption::kMakerPage);
  EXPECT_EQ(UITipOption::MyEscapeURL("a b+c"), "a%20b%2Bc");
}

TEST_F(SettingsDialogTest, DevelopmentPanel) {
  UITipOption* d = OpenOptions();
  EXPECT_FALSE(d->mDebugObj->activeSelf());
  DataGameProgress* progress = DataGameProgress::Instance();
  struct Case {
    const char* text;
    int open;
  };
  // Text that is no number counts as 1, and numbers are held between 1 and 1000. The chosen level
  // is left open, the one before it finished and the one after it locked; going from 1000 to 12
  // shows that levels beyond the choice are locked again.
  for (const Case c : {Case{"abc", 1}, Case{"5000", 1000}, Case{"12", 12}, Case{"-4", 1}}) {
    d->textUnlockLevel->SetText(c.text);
    d->BtnUnlockLevel();
    EXPECT_EQ(progress->GetDataLevelSave(c.open)->levelState, LevelState::unLock) << c.text;
    if (c.open > 1) EXPECT_EQ(progress->GetDataLevelSave(c.open - 1)->levelState, LevelState::isFinish) << c.text;
    if (c.open < 1000) EXPECT_EQ(progress->GetDataLevelSave(c.open + 1)->levelState, LevelState::isLock) << c.text;
  }
  struct Wallet {
    const char* text;
    int before;
    int after;
  };
  // Empty or unreadable text adds 999, as in 10 + 999 = 1009. A negative amount subtracts, but the
  // balance stops at zero: 20 - 50 gives 0.
  for (const Wallet c : {Wallet{"", 10, 1009}, Wallet{"x", 0, 999}, Wallet{"25", 5, 30}, Wallet{"-50", 20, 0}}) {
    SetCoins(c.before);
    d->textAddCoin->SetText(c.text);
    d->BtnAddCoin();
    EXPECT_EQ(Coins(), c.after) << c.text;
    EXPECT_EQ(Map()->mCoin->text(), std::to_string(c.after));
  }
  const bool was = DataLevelManager::Instance()->isUseTestLevel;
  d->BtnTestLevel();
  EXPECT_NE(DataLevelManager::Instance()->isUseTestLevel, was);
  EXPECT_EQ(d->mTestLevelCheck->activeSelf(), !was);
  // Pressed a second time to put the shared flag back as it was found.
  d->BtnTestLevel();
  EXPECT_EQ(DataLevelManager::Instance()->isUseTestLevel, was);
}

TEST_F(SettingsDialogTest, NewSkinShowsItsSizeAndPutsItOn) {
  DataTheme* theme = DataTheme::Instance();
  for (int id = 1; id < DataTheme::kThemeCount; ++id) {
    control->ShowTipNewSkin(id);
    auto* d = As<UITipNewSkin>(control->uiNewSkin);
    ASSERT_NE(d, nullptr);
    int shown = 0;
    for (auto& mark : d->mSizes) shown += mark->activeSelf() ? 1 : 0;
    const int size = theme->GetBallSize(id);
    // A ball size of 8 lights three marks, 6 lights two and any other size one.
    EXPECT_EQ(shown, size == 8 ? 3 : size == 6 ? 2 : 1) << id;
    EXPECT_EQ(d->mBallImage->sprite(), control->mSkins[static_cast<size_t>(id)]);
    d->CloseForBtn();
    Settle(0.5);
  }
  // Both skins are owned beforehand, so what differs is only the way out: Yes puts 5 on, while
  // closing leaves 6 owned and 5 in use.
  theme->SetDataTheme(5, DataTheme::kOwned);
  theme->SetDataTheme(6, DataTheme::kOwned);
  control->ShowTipNewSkin(5);
  As<UITipNewSkin>(control->uiNewSkin)->Yes();
  Settle(0.5);
  EXPECT_EQ(theme->GetCurrentThemeId(), 5);
  // Closed otherwise: unlocked but not in use.
  control->ShowTipNewSkin(6);
  As<UITipNewSkin>(control->uiNewSkin)->CloseForBtn();
  Settle(0.5);
  EXPECT_EQ(theme->GetCurrentThemeId(), 5);
  EXPECT_EQ(theme->GetDataThemeState(6), DataTheme::kOwned);
}

}  // namespace
