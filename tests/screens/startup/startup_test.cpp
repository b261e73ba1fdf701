/*
 * Checks what a start of the game leads to: the loading steps, the first screen for a new and for
 * a returning player, damaged records, a chapter left out, and pause and resume. Most tests
 * prepare the data folder or a hook, boot the scene and then read views, pop-ups and records. The
 * preparation has to come before Boot, because records and content are read during the start. Two
 * table tests at the end call static functions without a scene.
 */
#include <set>

#include "StartupFixture.h"
#include "screens/UITipDailyLogin.h"
#include "data/records/DataLife.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UIHome.h"
#include "services/attribution/QovAppsFlyer.h"

using namespace startuptest;

namespace {

TEST_F(StartupTest, LoadingStepsRaiseTheProgressInOrderAndTheViewNeverRunsAhead) {
  Boot(false);
  ASSERT_NE(control, nullptr);
  // Boot(false) returns with the loading still under way, so the list begins with the value at
  // that point, 0.
  std::vector<int> seen{control->mLoadingProgress};
  std::vector<int> shown;
  int lastShown = 0;
  bool ahead = false, jumped = false;
  UILoadingScene* view = control->uiLoadingScene.Get();
  ASSERT_NE(view, nullptr);
  // Ends when the view is both hidden and at 100, or after 400 frames if that never happens.
  for (int frame = 0; frame < 400 && (view->gameObject()->activeSelf() || view->mProgress < 100); ++frame) {
    Frames(1);
    if (frame == 30) {
      EXPECT_EQ(Views(), std::vector<std::string>{"UILoadingScene"});
    }
    // Each new value is noted once. Two steps taken within one frame would leave a gap in the list
    // and fail the comparison below.
    if (control->mLoadingProgress != seen.back()) seen.push_back(control->mLoadingProgress);
    // The view follows the controller's progress: it may lag behind, but must not show more than
    // has been done.
    ahead = ahead || view->mProgress > control->mLoadingProgress;
    // Two fixed steps fit in a frame at most now and then (50 steps against 60 frames a second).
    jumped = jumped || view->mProgress - lastShown > 1;
    lastShown = view->mProgress;
    if (view->uiLoadingProgress) shown.push_back(view->mProgress);
    if (view->uiLoadingProgress && view->uiLoadingProgress->text() != std::to_string(view->mProgress) + "%")
      ADD_FAILURE() << "shows " << view->uiLoadingProgress->text() << " at " << view->mProgress;
  }
  const std::vector<int> steps{0, 8, 10, 20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 50, 60, 70, 80, 90, 100};
  EXPECT_EQ(seen, steps);
  EXPECT_FALSE(ahead);
  EXPECT_FALSE(jumped);
  EXPECT_EQ(shown.back(), 100);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->mProgress, 100);
}

TEST_F(StartupTest, FirstRunOpensLevelOneAtOnceAndKeepsTheDailyLoginForLater) {
  int banners = 0;
  // The hook is set before Boot because the banner is asked for during the start.
  ServicesLink::ShowBanner = [&] { ++banners; };
  Boot();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(Views(), std::vector<std::string>{"UIGameLevel"});
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(control->mGameLevelId, 1);
  EXPECT_EQ(control->mGameColorful, 0);
  // The flag stays set, so the login is still owed and can be offered when the player leaves a
  // later level.
  EXPECT_TRUE(control->needShowDailyLogin);
  EXPECT_FALSE(Logged("ShowDailyLogin asks for"));
  // The banner and the day's resets still happen.
  EXPECT_EQ(banners, 1);
  EXPECT_EQ(DataLife::Instance()->GetLife(), 20);  // no life is taken for it
  const auto records = engine::StateDump::Build()["records"];
  EXPECT_EQ(records["current"], 1);
  EXPECT_EQ(records["currentColorful"], false);
  EXPECT_EQ(records["lives"], 20);
  EXPECT_EQ(records["maxLevel"], 1);
  EXPECT_EQ(records["colorfulMax"], 0);
}

TEST_F(StartupTest, AReturningPlayerSeesHomeThenTheDailyLoginWhenDue) {
  StartedBefore();
  Boot();
  EXPECT_EQ(Views(), std::vector<std::string>{"UIHome"});
  // Opening the login has used up the flag, unlike on a first run.
  EXPECT_FALSE(control->needShowDailyLogin);
  // The login pop-up opens once, over home, as the start's own.
  EXPECT_EQ(Popups(), std::vector<std::string>{"UITipDailyLogin"});
  auto* login = dynamic_cast<UITipDailyLogin*>(control->uiTipDailyLogin.Get());
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->isBegin);
  EXPECT_EQ(control->uiHome->mCoin->text(), std::to_string(engine::StateDump::Build()["records"]["diamonds"].get<int>()));
}

TEST_F(StartupTest, CorruptRecordsReadAsDefaultsAndTheGameStillStarts) {
  // One text is not JSON at all, the other an array that breaks off. With the statistics back at
  // their defaults the player counts as new, hence level 1 below.
  engine::Prefs::SetString("DataLifeSave", "{not json");
  engine::Prefs::SetString("DataStatistics", "[1,");
  Boot();
  EXPECT_EQ(Views(), std::vector<std::string>{"UIGameLevel"});
  EXPECT_EQ(DataLife::Instance()->GetLife(), 20);
  // The unreadable text is kept under a second key and not lost when the defaults take over.
  EXPECT_EQ(engine::Prefs::GetString("DataLifeSave.bad", ""), "{not json");
}

TEST_F(StartupTest, AMissingChapterShowsLockedTilesAndTheRestPlays) {
  // Comes before StartedBefore, so both starts read the folder without the chapter.
  ShadowAssets({}, {"Level/chapter1.zip"});
  StartedBefore();
  Boot();
  ASSERT_NE(Map(), nullptr);
  control->uiHome->ShowLevel();
  Frames(5);
  int lockedMissing = 0, playable = 0;
  for (const auto& row : Map()->uiLevelItemGroupList)
    for (const auto& tile : row->uiLevelItemList) {
      // Tiles that are switched off, themselves or through a parent, are not on the map and do not
      // count.
      if (!tile->gameObject()->activeInHierarchy()) continue;
      if (tile->isMissing && tile->mLock->activeSelf() && !tile->isColorful) ++lockedMissing;
      if (!tile->isMissing) ++playable;
    }
  EXPECT_GT(lockedMissing, 0);
  EXPECT_GT(playable, 0);  // the bonus levels between them
}

// A component that counts what the pause hook hears.
class PauseProbe : public engine::Component {
  ENGINE_TYPE_NAME("PauseProbe")
 public:
  // Keeps the order as well as the number of calls.
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST_F(StartupTest, PauseAndResumeReachEveryComponentOnceAndTheLivesAreSaved) {
  Boot();
  auto* probe = engine::SceneObject::Create("Probe")->AddComponent<PauseProbe>();
  DataLife::Instance()->ReduceLife();
  // The game is paused on two frames running and then resumed. The probe hears true once and false
  // once, so a pause while already paused is not passed on.
  ASSERT_TRUE(engine::ScriptedInput::InstallText(
      std::to_string(engine::Time::frameCount() + 1) + " pause\n" + std::to_string(engine::Time::frameCount() + 2) +
          " pause\n" + std::to_string(engine::Time::frameCount() + 3) + " resume\n",
      "pause.txt"));
  Frames(5);
  engine::ScriptedInput::Uninstall();
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
  // Restart drops the world in memory, so the 19 lives read next come from the saved record: 20 at
  // the start less the one taken above.
  Restart();
  DataLife* life = DataLife::Instance();
  EXPECT_EQ(life->GetLife(), 19);
}

TEST(ScreenMatchTest, CanvasMatchAndRateByScreenShape) {
  struct Case {
    float aspect;
    bool matchWidth;
    float rate;
  };
  // The rate is the distance from 0.5625 (9:16) as a factor of at least 1. A narrower screen
  // matches the width: 0.5625 / 0.5 = 1.125. A wider one does not: 0.75 / 0.5625 = 1.3333. At
  // exactly 9:16 the width is matched and the rate is 1.
  for (const Case& c : {Case{0.5f, true, 1.125f}, Case{0.5625f, true, 1.0f}, Case{0.75f, false, 1.3333334f}}) {
    bool matchWidth = false;
    float rate = 0;
    UIControl::ScreenMatch(c.aspect, matchWidth, rate);
    EXPECT_EQ(matchWidth, c.matchWidth) << c.aspect;
    EXPECT_NEAR(rate, c.rate, 1e-5f) << c.aspect;
  }
}

TEST(AttributionTest, AdEventsThatSendAnAttributionToken) {
  struct Case {
    int event;
    const std::string* token;  // none: nothing is sent
  };
  // Tap and show events of the three ad kinds have a token. For the events without one, such as
  // 17, ForEvent returns an empty string.
  for (const Case& c : {Case{3, &AdjustEventKey::banner_tap}, Case{4, &AdjustEventKey::banner_show},
                        Case{9, &AdjustEventKey::interstitial_tap}, Case{11, &AdjustEventKey::interstitial_show},
                        Case{16, &AdjustEventKey::video_tap}, Case{18, &AdjustEventKey::video_show}, Case{17, nullptr},
                        Case{8, nullptr}, Case{0, nullptr}})
    EXPECT_EQ(AdjustEventKey::ForEvent(static_cast<Qov::AdBase::AdEvent>(c.event)), c.token ? *c.token : "")
        << c.event;
}

}  // namespace
