/*
 * Drives the headless runner with short text scripts and checks what it clicks, reports, writes to
 * disk and returns as exit code. SetUp builds a canvas with live, hidden and locked buttons, and a
 * click appends the button's name to the inherited clicks list. RunScript installs the hooks, then
 * the script, then steps frames; the number that opens a script line is the frame it runs in.
 * Leftover events and output files are checked after MainLoop::Shutdown, which closes the run.
 */
#include <filesystem>
#include <fstream>

#include "ui_fixture.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Canvas / UIHome / BtnPlay, with a second, hidden UIHome before the live one.
class ButtonPaths : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    RectTransform* hiddenHome = MakeBox("UIHome", &canvas->transform(), 0, 0, 720, 1280);
    MakeButton("BtnPlay", hiddenHome, 0, 0, 10, 10);
    hiddenHome->gameObject()->SetActive(false);
    RectTransform* home = MakeBox("UIHome", &canvas->transform(), 0, 0, 720, 1280);
    play = MakeButton("BtnPlay", home, 100, 100, 200, 80);
    RectTransform* store = MakeBox("UIStore", &canvas->transform(), 0, 0, 720, 1280);
    buy = MakeButton("BtnBuy", store, 100, 300, 200, 80);
    store->gameObject()->SetActive(false);
    locked = MakeButton("BtnLocked", home, 100, 500, 200, 80);
    locked->SetInteractable(false);
  }
  bool RunScript(const std::string& text, int frames) {
    AppConfig config;
    config.headless = true;
    RunnerHooks::Install(config);
    if (!ScriptedInput::InstallText(text)) return false;
    Frames(frames);
    return !ScriptedInput::Failed();
  }
  Canvas* canvas = nullptr;
  Button *play = nullptr, *buy = nullptr, *locked = nullptr;
};

TEST_F(ButtonPaths, AButtonPathClicksTheFirstActiveMatch) {
  EXPECT_TRUE(RunScript("2 button Canvas/UIHome/BtnPlay\n", 2));
  EXPECT_EQ(clicks, (Strings{"BtnPlay"}));
  // Both buttons log the same name, so only the object's address proves that the live one was
  // found and not the hidden one before it.
  EXPECT_EQ(RunnerHooks::FindPath("Canvas/UIHome/BtnPlay"), play->gameObject());
  EXPECT_EQ(RunnerHooks::ExitCode(), 0);
  EXPECT_FALSE(play->IsPressed());
}

struct FailCase {
  const char* path;
  const char* reason;
};

TEST_F(ButtonPaths, AMissingHiddenOrDisabledButtonFailsTheRun) {
  const FailCase table[] = {
      {"Canvas/UIHome/BtnNone", "no object at that path"},
      {"Nothing/UIHome/BtnPlay", "no object at that path"},
      {"Canvas/UIStore/BtnBuy", "hidden"},
      {"Canvas/UIHome/BtnLocked", "not interactable"},
      {"Canvas/UIHome", "has no button"},
      {"Canvas/UIHome/BtnPlay", "disabled"},
  };
  // SetUp has already run once for this test, so each row resets the world and builds it again,
  // which also points play at the new button. The fixture object outlives the rows, so clicks is
  // emptied by hand.
  for (const auto& c : table) {
    SCOPED_TRACE(c.path);
    ScriptedInput::Reset();
    MainLoop::ResetWorld();
    clicks.clear();
    SetUp();
    if (std::string(c.reason) == "disabled") play->SetEnabled(false);
    // The failing line sits between two others. Had the run gone on to frame 3, BtnPlay would have
    // been clicked in every row but the last, where it is disabled.
    EXPECT_FALSE(RunScript(std::string("1 back\n2 button ") + c.path + "\n3 button Canvas/UIHome/BtnPlay\n", 4));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(RunnerHooks::ExitCode(), 1);
    EXPECT_TRUE(MainLoop::QuitRequested());
    const std::string& msg = ScriptedInput::FailureMessage();
    EXPECT_NE(msg.find(std::string("button ") + c.path + ":"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    EXPECT_EQ(msg.rfind("script:2: button ", 0), 0u) << msg;
  }
}

// Script positions are the screenshot's pixels: top-left origin, y down. The button covers
// pointer y 100..180 (y up) of the 1280-pixel screen, that is rows 1100..1180 of the picture.
TEST_F(ButtonPaths, AScriptedTapAtTheButtonsPixelsInTheScreenshotReachesIt) {
  struct Case {
    const char* script;
    Strings clicks;
  };
  // Row r is pointer y 1280 - r: the first tap goes down at y 120 and up at y 125, inside
  // 100..180, with x inside 100..300. The last one, at x 400 and y 400, misses both ranges.
  const Case cases[] = {
      {"1 down 150 1160\n2 up 160 1155\n", {"BtnPlay"}},
      {"1 down 150 120\n2 up 160 125\n", {}},  // the mirror image: nothing there
      {"1 down 400 880\n2 up 400 880\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    clicks.clear();
    EXPECT_TRUE(RunScript(c.script, 3));
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonPaths, EventsAfterTheLastFrameFailTheRunAtExit) {
  AppConfig config;
  config.headless = true;
  ASSERT_TRUE(RunnerHooks::Install(config));
  ASSERT_TRUE(ScriptedInput::InstallText("2 back\n7 button Canvas/UIHome/BtnPlay\n9 back\n", "late.txt"));
  // The event of frame 2 has run; those of frames 7 and 9 are left, hence the 2 in the message,
  // which names the first of them.
  Frames(5);
  EXPECT_EQ(RunnerHooks::ExitCode(), 0) << "nothing has failed while the run goes on";
  MainLoop::Shutdown();
  EXPECT_EQ(RunnerHooks::ExitCode(), 1);
  EXPECT_TRUE(Logged("late.txt:2: frame 7 is after the last frame of the run (5); 2 event(s) never ran"));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonPaths, ExitFilesAreWrittenAtShutdown) {
  namespace fs = std::filesystem;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() / "plinkora_ui_tests" / info->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  AppConfig config;
  config.headless = true;
  config.dumpStateFile = (dir / "state.json").string();
  config.screenshotFile = (dir / "last.png").string();
  // Called when the dump is written: clicks is still empty here, yet the file holds the click made
  // in frame 2.
  StateDump::AddSection("clicks", [this] { return nlohmann::ordered_json(clicks); });
  ASSERT_TRUE(RunnerHooks::Install(config));
  ASSERT_TRUE(ScriptedInput::InstallText("2 button Canvas/UIHome/BtnPlay\n"));
  Frames(3);
  MainLoop::Shutdown();
  std::ifstream in(config.dumpStateFile);
  ASSERT_TRUE(in.good());
  auto j = nlohmann::ordered_json::parse(in);
  EXPECT_EQ(j["frame"], 3);
  EXPECT_EQ(j["clicks"], nlohmann::ordered_json({"BtnPlay"}));
  EXPECT_TRUE(fs::exists(config.screenshotFile));
  EXPECT_GT(fs::file_size(config.screenshotFile), 0u);
  EXPECT_EQ(RunnerHooks::ExitCode(), 0);
  Renderer::Shutdown();
  fs::remove_all(dir);
}

TEST_F(ButtonPaths, ABadScriptFileRefusesTheInstall) {
  AppConfig config;
  config.scriptFile = "/nonexistent/script.txt";
  EXPECT_FALSE(RunnerHooks::Install(config));
}

}  // namespace
