// The analytics table reader and the frame-rate overlay.
#include <gtest/gtest.h>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "tests/tools/dev/DevToolsTest.h"
#include "tools/dev/GADataAnalysis.h"
#include "tools/dev/ShowFPS.h"
#include "tools/dev/cli/Passes.h"

namespace {

using devtest::DevToolsTest;
using Progress = GADataAnalysis::LevelProgress;

// Reads analytics tables from the copied fixtures, measures and draws the frame-rate overlay, and
// sends command lines to passes, checking results through returned values, the log and captured
// pixels. The table tests point the reader at the copy and then inspect its level lists; this
// helper turns such a list into id and count pairs, so one comparison covers both content and
// order. The overlay tests bring up a renderer and input in a fixture of their own and move time
// on by running frames. The dispatch test uses small passes that record what reached them.
std::vector<std::pair<int, int>> Pairs(const std::vector<Progress>& levels) {
  std::vector<std::pair<int, int>> out;
  for (const Progress& p : levels) out.emplace_back(p.id, p.count);
  return out;
}

using AnalyticsTest = DevToolsTest;

// The logged number is the length of a list, not the sum of its counts: the four start entries,
// column-name row included, log as 4.
TEST_F(AnalyticsTest, TablesAreCountedAndSortedByLevel) {
  GADataAnalysis* a = GADataAnalysis::Instance();
  a->resourceRoot = work + "/Analytics";
  ASSERT_TRUE(a->SetLevelProgressData());
  // The row of column names reads as level 0 and sorts first; "Stage, 00011" stays one field.
  EXPECT_EQ(Pairs(a->startLevels), (std::vector<std::pair<int, int>>{{0, 0}, {7, 300}, {11, 90}, {42, 120}}));
  EXPECT_EQ(Pairs(a->completeLevels), (std::vector<std::pair<int, int>>{{7, 288}, {42, 90}}));
  EXPECT_TRUE(Logged("[Qov] StartLevel Count: 4"));
  EXPECT_TRUE(Logged("[Qov] FailLevel Count: 3"));
  EXPECT_TRUE(Logged("[Qov] CompleteLevel Count: 2"));
}

TEST_F(AnalyticsTest, FieldsAreTrimmedAndTyped) {
  // The text has three lines with mixed line ends. The second starts with an empty first field and
  // gives no row, so two remain. Quotes keep "x,y" whole, backslashes are dropped, and
  // "Level_00042" reads as the integer 42.
  const auto rows = GADataAnalysis::ReadCsv("\"a\\\\b\",\"x,y\",2.5,7\r\n,skipped\n\"Level_00042\",3", {"id", "name", "ratio", "n"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::get<std::string>(rows[0].at("id")), "ab");
  EXPECT_EQ(std::get<std::string>(rows[0].at("name")), "x,y");
  EXPECT_FLOAT_EQ(std::get<float>(rows[0].at("ratio")), 2.5f);
  EXPECT_EQ(std::get<int>(rows[0].at("n")), 7);
  EXPECT_EQ(std::get<int>(rows[1].at("id")), 42);
  EXPECT_EQ(rows[1].count("ratio"), 0u) << "a short row has no value for the missing columns";

  // The two entries with id 5 come out in the order they went in, 1 before 2.
  std::vector<Progress> levels = {{5, 1}, {3, 1}, {5, 2}, {1, 9}};
  GADataAnalysis::SortLevelById(levels);
  EXPECT_EQ(Pairs(levels), (std::vector<std::pair<int, int>>{{1, 9}, {3, 1}, {5, 1}, {5, 2}}));
}

TEST_F(AnalyticsTest, AMissingTableFailsTheRead) {
  std::filesystem::remove(work + "/Analytics/FailLevel.csv");
  // The other two tables are still there, yet no count is logged: one missing table ends the pass
  // before it reports anything.
  EXPECT_EQ(devcli::AnalyticsTables(Args({{"in", work + "/Analytics"}, {"data-dir", folder + "/cli"}})), devcli::kFailed);
  EXPECT_TRUE(Logged("Missing table FailLevel"));
  EXPECT_FALSE(Logged("Count: "));
}

class OverlayTest : public DevToolsTest {
 protected:
  // A key pressed and let go in the next two frames, as the player's keyboard gives it.
  static void Press(engine::KeyCode key) {
    // The key goes in from a BeginFrame hook, so it arrives inside the frame that is about to run.
    // The hook is removed after that one frame; left in place, it would inject the same event
    // again in later frames.
    for (bool down : {true, false}) {
      const auto hook = engine::MainLoop::AddHook(engine::LoopPhase::BeginFrame, [key, down] {
        if (down) engine::Input::InjectKeyDown(key);
        else engine::Input::InjectKeyUp(key);
      });
      Frames(1);
      engine::MainLoop::RemoveHook(hook);
    }
  }
  void SetUp() override {
    DevToolsTest::SetUp();
    ASSERT_TRUE(engine::Renderer::Init(true));
    // The pixel test converts rows from the top with this height of 1280, so the two must change
    // together.
    engine::Renderer::SetScreenSize(720, 1280);
    // Left hooked after: the interface of later tests in the same run reads it too.
    engine::Input::Install(false);
  }
  void TearDown() override {
    engine::Renderer::Shutdown();
    DevToolsTest::TearDown();
  }
};

TEST_F(OverlayTest, LabelShowsTheRateOfTheLastHalfSecond) {
  ShowFPS* fps = engine::SceneObject::Create("FPS")->AddComponent<ShowFPS>();
  fps->f_Fps = 120;
  EXPECT_EQ(fps->LabelText(), "FPS:120.00");
  // 60 frames a second on the virtual clock; the first half second also counts the frame the
  // overlay started in.
  Frames(40);
  // The start frame makes it 32 frames over 31 frame times: 32 / (31/60) = 61.935. The next window
  // has no such extra frame and gives 60.00.
  EXPECT_EQ(fps->LabelText(), "FPS:61.94");
  Frames(30);
  EXPECT_EQ(fps->LabelText(), "FPS:60.00");
}

TEST_F(OverlayTest, LabelIsDrawnYellowInTheTopLeftAreaAndTheKeySwitchesIt) {
  // GetPixel counts rows from the bottom, so screen rows 100 to 170 become y 1110 to 1179.
  auto yellowPixels = [] {
    engine::TexturePtr frame = engine::Renderer::CaptureFrame();
    int n = 0;
    // Screen rows 100 to 170 from the top, columns 100 to 400.
    for (int y = 1280 - 170; y < 1280 - 100; ++y)
      for (int x = 100; x < 400; ++x) {
        const engine::Color c = frame->GetPixel(x, y);
        if (c.r > 0.9f && c.g > 0.8f && c.b < 0.2f) ++n;
      }
    return n;
  };
  ShowFPS::InstallToggleKey();
  EXPECT_EQ(yellowPixels(), 0);
  Press(engine::KeyCode::F3);
  Frames(40);
  ASSERT_NE(engine::FindObjectOfType<ShowFPS>(), nullptr);
  EXPECT_GT(yellowPixels(), 500);
  Press(engine::KeyCode::F3);
  EXPECT_EQ(engine::FindObjectOfType<ShowFPS>(), nullptr);
  EXPECT_EQ(yellowPixels(), 0);
}

// The command line: passes found by name, wrong calls told apart from failures.
TEST_F(AnalyticsTest, CommandLineDispatch) {
  int ran = 0;
  // The "flags" pass packs both inputs into one number: 10 for the flag plus the value of times,
  // so flag and 4 give 14.
  const devcli::ToolPass passes[] = {
      {"count", [&ran](const devcli::PassArgs& a) { ran = std::stoi(a.Get("times", "1")); return devcli::kDone; }, ""},
      {"fail", [](const devcli::PassArgs&) { return devcli::kFailed; }, ""},
      {"flags", [&ran](const devcli::PassArgs& a) { ran = a.Has("trace") * 10 + std::stoi(a.Get("times", "0")); return devcli::kDone; },
       "", {"trace"}},
  };
  // The words are taken by value because argv needs writable pointers into strings that live until
  // Dispatch returns.
  auto call = [&passes](std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return devcli::Dispatch(passes, static_cast<int>(argv.size()), argv.data());
  };
  EXPECT_EQ(call({"plinkora-tools", "count", "--times", "3"}), devcli::kDone);
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(call({"plinkora-tools", "fail"}), devcli::kFailed);
  EXPECT_EQ(call({"plinkora-tools", "nothing"}), devcli::kUsage);
  EXPECT_EQ(call({"plinkora-tools"}), devcli::kUsage);
  EXPECT_EQ(call({"plinkora-tools", "count", "--times"}), devcli::kUsage);
  // A flag takes no value, wherever it stands; the other options still need theirs.
  for (const auto& [words, expected] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"plinkora-tools", "flags", "--trace"}, 10},
           {{"plinkora-tools", "flags", "--trace", "--times", "4"}, 14},
           {{"plinkora-tools", "flags", "--times", "4", "--trace"}, 14},
           {{"plinkora-tools", "flags", "--times", "4"}, 4}}) {
    // Reset to a value no pass here produces, so a result left by the previous call can't pass for
    // this one.
    ran = -1;
    EXPECT_EQ(call(words), devcli::kDone) << words.back();
    EXPECT_EQ(ran, expected) << words.back();
  }
  // The flag before it does not excuse "--times" from needing a value.
  EXPECT_EQ(call({"plinkora-tools", "flags", "--trace", "--times"}), devcli::kUsage);
  EXPECT_EQ(call({"plinkora-tools", "count", "--trace"}), devcli::kUsage) << "a flag of another pass";
  // Called directly, the pass itself rejects a missing "out" and a "first-saved" that is no
  // number, and both count as wrong use rather than failure.
  EXPECT_EQ(devcli::RemakeBatch(Args({{"in", work}})), devcli::kUsage);
  EXPECT_EQ(devcli::RemakeBatch(Args({{"in", work}, {"out", folder}, {"first-saved", "ten"}})), devcli::kUsage);
}

}  // namespace
