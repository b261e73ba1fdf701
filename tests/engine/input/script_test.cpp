/*
 * Checks scripted input, where each line of text names a frame, an event and its arguments. The
 * parser tests work on text alone and need no engine state; the others install a script and step
 * the main loop, then look at what reached Input, the handlers or the disk. Loading is all or
 * nothing: one bad line refuses the whole script. A step that fails while running instead marks
 * the run as failed, asks the loop to quit and drops the later steps.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input_fixture.h"

#include "engine/core/Time.h"

using namespace engine;

namespace {

using Kind = ScriptEvent::Kind;

TEST(ScriptParse, ReadsEveryEventKindSkippingCommentsAndBlankLines) {
  // Also covers leading spaces, a Windows line ending and a last line with no newline at all.
  const char* text =
      "# a comment\n"
      "\n"
      "  12 down 360 640\r\n"
      "13 move 360.5 700\n"
      "14 up 360 700\n"
      "   # indented comment\n"
      "20 back\n"
      "21 key F5\n"
      "30 button Canvas/UIHome/Btn Play\n"
      "40 screenshot out dir/shot.png\n"
      "41 dump state.json";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ScriptedInput::Parse(text, events, error)) << error;
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].kind, Kind::Down);
  EXPECT_EQ(events[0].frame, 12);
  EXPECT_EQ(events[0].position, (Vec2{360, 640}));
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[1].position, (Vec2{360.5f, 700}));
  EXPECT_EQ(events[2].kind, Kind::Up);
  EXPECT_EQ(events[3].kind, Kind::Back);
  EXPECT_EQ(events[4].kind, Kind::Key);
  EXPECT_EQ(events[4].key, KeyCode::F5);
  EXPECT_EQ(events[5].kind, Kind::Button);
  EXPECT_EQ(events[5].arg, "Canvas/UIHome/Btn Play");  // the rest of the line: names may hold spaces
  EXPECT_EQ(events[6].arg, "out dir/shot.png");
  EXPECT_EQ(events[7].kind, Kind::Dump);
  EXPECT_EQ(events[7].arg, "state.json");
}

TEST(ScriptParse, EventsRunInFrameOrderKeepingTheOrderWithinAFrame) {
  std::vector<ScriptEvent> events;
  std::string error;
  // Sorting by frame must be stable: down and move of frame 2 come first, then up and key of frame
  // 5, each pair in the order written.
  ASSERT_TRUE(ScriptedInput::Parse("5 up 1 1\n2 down 1 1\n5 key A\n2 move 2 2\n", events, error));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, Kind::Down);
  EXPECT_EQ(events[1].kind, Kind::Move);
  EXPECT_EQ(events[2].kind, Kind::Up);
  EXPECT_EQ(events[3].kind, Kind::Key);
}

struct BadLine {
  const char* line;
  const char* why;
};

// Each bad line is refused with a message that holds the script's name, the line number, the
// reason and the line itself in quotes.
TEST(ScriptParse, AMalformedLineRefusesTheScriptNamingTheLine) {
  const BadLine table[] = {
      {"abc down 1 2", "frame"},
      {"-1 back", "frame"},
      {"7", "missing event"},
      {"7 jump", "unknown event 'jump'"},
      {"7 down 1", "down wants X Y"},
      {"7 down 1 2 3", "down wants X Y"},
      {"7 move x 2", "move wants X Y"},
      {"7 up 1 nan", "up wants X Y"},
      {"7 key", "key wants one key name"},
      {"7 key NotAKey", "unknown key 'NotAKey'"},
      {"7 key A B", "key wants one key name"},
      {"7 back now", "back takes no arguments"},
      {"7 button", "button wants a scene path"},
      {"7 dump", "dump wants a file"},
      {"7 DOWN 1 2", "unknown event 'DOWN'"},
  };
  for (const auto& row : table) {
    // The bad line is the third, between valid ones. The list must come back empty although "1
    // back" was read without trouble.
    std::string text = std::string("1 back\n# fine so far\n") + row.line + "\n9 back\n";
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(text, events, error, "run.txt")) << row.line;
    EXPECT_TRUE(events.empty());
    EXPECT_NE(error.find("run.txt:3:"), std::string::npos) << error;
    EXPECT_NE(error.find(row.why), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("\"") + row.line + "\""), std::string::npos) << error;
  }
}

TEST_F(InputTest, InstallRefusesABadScriptAndAMissingFile) {
  // The first line is valid, yet nothing is installed: the second one refuses the script as a
  // whole.
  EXPECT_FALSE(ScriptedInput::InstallText("1 down 1 2\n2 wiggle\n", "s.txt"));
  EXPECT_FALSE(ScriptedInput::Installed());
  EXPECT_TRUE(Logged("s.txt:2: unknown event 'wiggle'"));
  EXPECT_FALSE(ScriptedInput::Install("/nonexistent/dir/script.txt"));
  EXPECT_TRUE(Logged("cannot read /nonexistent/dir/script.txt"));
}

TEST_F(InputTest, PointerEventsArriveInTheirFrames) {
  ASSERT_TRUE(ScriptedInput::InstallText("2 down 10 20\n3 move 15 20\n3 up 15 25\n"));
  Frames(1);
  // The first frame is number 1, so an event meant for frame 2 must not show yet.
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frames(1);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vec3{10, 20, 0}));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The release gives its own position, which replaces the y of 20 set by the move in the same
  // frame.
  EXPECT_EQ(Input::mousePosition(), (Vec3{15, 25, 0}));
  // move, then the implied move to the release point, then up
  ASSERT_EQ(Input::PointerEvents().size(), 3u);
  EXPECT_EQ(ScriptedInput::Pending(), 0u);
}

TEST_F(InputTest, KeysAndBackArePressedForOneFrame) {
  ASSERT_TRUE(ScriptedInput::InstallText("1 back\n1 key Return\n"));
  Frames(1);
  // Handlers aside, a key step needs no matching release in the script: the press shows in its own
  // frame, and the next frame brings the key up by itself.
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(KeyCode::Return));
  Frames(1);
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, ButtonsAndScreenshotsGoToTheirHandlers) {
  std::vector<std::string> clicked, shots;
  // The handler returns true when the click worked; its second argument is there to carry a reason
  // when it did not.
  ScriptedInput::SetButtonHandler([&](const std::string& path, std::string&) {
    clicked.push_back(path);
    return true;
  });
  ScriptedInput::SetScreenshotHandler([&](const std::string& file) { shots.push_back(file); });
  ASSERT_TRUE(ScriptedInput::InstallText("2 button A/B\n3 screenshot s.png\n"));
  Frames(2);
  EXPECT_EQ(clicked, (std::vector<std::string>{"A/B"}));
  // The screenshot belongs to frame 3, so after two frames only the button step has run.
  EXPECT_TRUE(shots.empty());
  Frames(1);
  EXPECT_EQ(shots, (std::vector<std::string>{"s.png"}));
  EXPECT_FALSE(ScriptedInput::Failed());
}

TEST_F(InputTest, AFailedStepQuitsWithAnExitCodeAndDropsTheRest) {
  int later = 0;
  ScriptedInput::SetButtonHandler([&](const std::string& path, std::string& error) {
    // Counts calls for the second step, which must never come because the first one fails.
    if (path == "Later") ++later;
    error = "no object at that path";
    return path == "Later";
  });
  ASSERT_TRUE(ScriptedInput::InstallText("2 button Canvas/Missing\n3 button Later\n"));
  Frames(2);
  EXPECT_TRUE(ScriptedInput::Failed());
  EXPECT_EQ(ScriptedInput::ExitCode(), 1);
  EXPECT_TRUE(MainLoop::QuitRequested());
  // The 1 is the line in the script, not the frame, which is 2. "script" stands in the message
  // since no name was passed to InstallText, and the handler's own text comes last.
  EXPECT_NE(ScriptedInput::FailureMessage().find("script:1: button Canvas/Missing: no object at that path"),
            std::string::npos)
      << ScriptedInput::FailureMessage();
  EXPECT_TRUE(Logged("button Canvas/Missing"));
  // Goes past frame 3, where the dropped step would have run.
  Frames(2);
  EXPECT_EQ(later, 0);
}

TEST_F(InputTest, ADumpIsWrittenAtTheEndOfItsFrame) {
  namespace fs = std::filesystem;
  fs::path dir = TempDir();
  std::string file = (dir / "state.json").string();
  int calls = 0;
  // The section returns how often it was called, so reading 1 from the file shows that the dump
  // asked for it just once and not on earlier frames.
  StateDump::AddSection("probe", [&] {
    ++calls;
    return nlohmann::ordered_json(calls);
  });
  ASSERT_TRUE(ScriptedInput::InstallText("3 dump " + file + "\n"));
  Frames(2);
  // Two frames have run and the dump is set for the third, so no file may exist yet.
  EXPECT_FALSE(fs::exists(file));
  Frames(1);
  ASSERT_TRUE(fs::exists(file));
  std::ifstream in(file);
  auto j = nlohmann::ordered_json::parse(in);
  EXPECT_EQ(j["frame"], 3);
  EXPECT_EQ(j["probe"], 1);
}

TEST_F(InputTest, ADumpThatCannotBeWrittenFailsTheRun) {
  // The script itself is valid, so installing succeeds; the missing folder only matters when the
  // dump is written, and that failure must end the run like a failed button step.
  ASSERT_TRUE(ScriptedInput::InstallText("1 dump /nonexistent/dir/state.json\n"));
  Frames(1);
  EXPECT_TRUE(ScriptedInput::Failed());
  EXPECT_EQ(ScriptedInput::ExitCode(), 1);
}

}  // namespace
