// The meta-game screens open from the buttons a player presses: the level map's bottom bar and the
// in-game diamond counter; closing a view brings its caller back.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Runner.h"
#include "framework/ui/UIButton.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UILevel.h"
#include "tests/screens/meta/MetaScreensFixture.h"

namespace metatest {
namespace {

class EntryTest : public MetaScreensTest {
 protected:
  // Scripted input reaches the interface as in the game.
  void SetUp() override {
    MetaScreensTest::SetUp();
    ASSERT_TRUE(engine::RunnerHooks::Install(engine::AppConfig::Current()));
  }
  // One scripted event next frame ("button PATH" presses the button at that scene path), then
  // a second for what it opens or closes.
  void Script(const std::string& event) {
    const int64_t f = engine::Time::frameCount();
    ASSERT_TRUE(engine::ScriptedInput::InstallText(std::to_string(f + 1) + " " + event + "\n", "event.txt"));
    Seconds(1.0f);
    engine::ScriptedInput::Uninstall();
  }
  void Press(const std::string& path) { Script("button " + path); }
  void ScreenBack() { Script("back"); }
};

TEST_F(EntryTest, TheMapsBottomBarOpensEachScreen) {
  control->uiGameLevel->Close(false);
  Map()->Show(false);
  Seconds(0.5f);
  struct Case {
    const char* button;
    std::vector<std::string> views;  // what stands after the press
    std::vector<std::string> popups;
  };
  const Case cases[] = {
      {"Quest", {"UIQuest"}, {}},         {"Skin", {"UISkin"}, {}},
      {"Store", {"UIStore"}, {}},         {"DailyDraw", {"UILevel"}, {"UITipDailyDraw"}},
      {"DailyLogin", {"UILevel"}, {"UITipDailyLogin"}},
  };
  for (const Case& c : cases) {
    Press(std::string("Canvas/UILevel/Bottom/") + c.button);
    EXPECT_EQ(Views(), c.views) << c.button;
    EXPECT_EQ(Popups(), c.popups) << c.button;
    if (c.button == std::string("Store")) {
      EXPECT_FALSE(Store()->IsPropPageShown());
    }
    // Back: the view or pop-up goes and the map is there again, with nothing over it.
    ScreenBack();
    EXPECT_EQ(Views(), std::vector<std::string>{"UILevel"}) << c.button;
    EXPECT_TRUE(Popups().empty()) << c.button;
  }
}

TEST_F(EntryTest, TheInGameDiamondCounterOpensTheStoresDiamondsPageAndPlayComesBack) {
  ASSERT_EQ(Views(), std::vector<std::string>{"UIGameLevel"});
  Store()->SetShowPage(true);
  Press("Canvas/UIGameLevel/Hud/Coin");
  EXPECT_EQ(Views(), std::vector<std::string>{"UIStore"});
  EXPECT_FALSE(Store()->IsPropPageShown());
  ScreenBack();
  EXPECT_EQ(Views(), std::vector<std::string>{"UIGameLevel"});
}

}  // namespace
}  // namespace metatest
