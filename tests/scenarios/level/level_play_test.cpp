// The game executable opens a level from the command line and a scripted finger plays it,
// headless, to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadAll;

class LevelScenario : public testsupport::GameRunTest {
 protected:
  // The fixed seed and clock give each run the same starting conditions, which the test that
  // compares two dumps byte for byte depends on.
  int Run(const std::string& args) { return RunGame(PLINKORA_GAME_EXE, "--seed 3 --now 1700000000 " + args); }

  // Parsing throws on text that is not JSON, so call this only after the run has been asserted to
  // return 0.
  nlohmann::json Dump(const std::string& name = "dump.json") { return nlohmann::json::parse(ReadAll(dir_ / name)); }

  // Shots every `gap` frames from the launcher at the bottom middle towards (x, 580) in
  // screenshot pixels, cycling through xs.
  std::string Shots(const std::vector<int>& xs, int count, int gap) {
    std::string s;
    int f = 30;
    // Press, aim and release fall on frames f, f + 2 and f + 4. With count 40 and gap 420 the last
    // press is at 30 + 39 * 420 = 16410 and its release at 16414.
    for (int i = 0; i < count; ++i, f += gap) {
      // The targets repeat once i passes the end of xs, which must not be empty because a
      // remainder by zero is undefined.
      const int x = xs[static_cast<size_t>(i) % xs.size()];
      s += std::to_string(f) + " down 360 640\n" + std::to_string(f + 2) + " move " + std::to_string(x) + " 600\n" +
           std::to_string(f + 4) + " up " + std::to_string(x) + " 600\n";
    }
    return s;
  }
};

TEST_F(LevelScenario, AScriptedFingerPlaysTheFirstLevelToItsEnd) {
  std::ofstream(dir_ / "play.txt") << Shots({300, 420, 250, 470, 200, 520, 330, 390}, 40, 420)
                                   << "60 screenshot " << (dir_ / "mid.png").string() << "\n";
  // A script event after the last frame fails the run, so the frame count has to stay above the
  // final release at 16414.
  ASSERT_EQ(Run("--frames 17000 --script \"" + (dir_ / "play.txt").string() + "\" --dump-state \"" +
                (dir_ / "dump.json").string() + "\""),
            0)
      << Err();
  const nlohmann::json d = Dump();
  EXPECT_EQ(d["screen"]["views"], nlohmann::json::array({"UIGameLevel"}));
  // Indexing a const json with a missing key is undefined, so the test stops here if the dump has
  // no level.
  ASSERT_TRUE(d.contains("level")) << d.dump();
  EXPECT_EQ(d["level"]["level"], 1);
  const std::string end = d["level"]["state"];
  EXPECT_TRUE(end == "won" || end == "lost") << d["level"].dump();
  // The level ends in its pop-up: the win dialog, or the lose dialog after the continue offer.
  const char* popup = end == "won" ? "UITipWin" : "UITipLose";
  EXPECT_EQ(d["screen"]["top"], popup);
  EXPECT_EQ(d["screen"]["popups"], nlohmann::json::array({popup}));
  EXPECT_GE(d["level"]["shots"].get<int>(), 1);
  EXPECT_GT(d["level"]["score"].get<int>(), 0);
  EXPECT_TRUE(fs::exists(dir_ / "mid.png"));
}

TEST_F(LevelScenario, TheFlagsOpenAMainAnEndlessOrABonusLevel) {
  struct Case {
    const char* flag;
    int level;
    int colorful;
  };
  for (const Case c : {Case{"--level 12", 12, 0}, Case{"--level 1004", 1004, 0}, Case{"--bonus 3", 3, 1}}) {
    // The cases share one dump file; stopping at a failed run keeps Dump() from reading the
    // previous case's result.
    ASSERT_EQ(Run(std::string("--frames 5 ") + c.flag + " --dump-state \"" + (dir_ / "dump.json").string() + "\""), 0)
        << c.flag << ": " << Err();
    const nlohmann::json d = Dump();
    EXPECT_EQ(d["level"]["level"], c.level) << c.flag;
    // Main level 3 and bonus level 3 carry the same number, so this flag is what tells them apart.
    EXPECT_EQ(d["level"]["colorful"].get<int>() != 0, c.colorful != 0) << c.flag;
    EXPECT_EQ(d["level"]["state"], "aim") << c.flag;
  }
}

TEST_F(LevelScenario, ALevelOutOfRangeIsRefusedWithACodeOfTwo) {
  struct Case {
    const char* flag;
    const char* says;
  };
  for (const Case c : {Case{"--bonus 101", "there is no bonus level 101"}, Case{"--level 0", "bad --level value"},
                       Case{"--bonus x", "bad --bonus value"}}) {
    EXPECT_EQ(Run(std::string("--frames 5 ") + c.flag), 2) << c.flag;
    EXPECT_NE(Err().find(c.says), std::string::npos) << c.flag << ": " << Err();
  }
}

TEST_F(LevelScenario, TheSameFingerGivesTheSameDump) {
  std::ofstream(dir_ / "play.txt") << Shots({280, 440}, 4, 300);
  for (const char* run : {"a.json", "b.json"}) {
    // Both runs must start from the same stored data, or what the first one saved could change the
    // second dump.
    fs::remove_all(dir_ / "data");
    ASSERT_EQ(Run("--frames 1300 --level 3 --script \"" + (dir_ / "play.txt").string() + "\" --dump-state \"" +
                  (dir_ / run).string() + "\""),
              0)
        << Err();
  }
  EXPECT_EQ(ReadAll(dir_ / "a.json"), ReadAll(dir_ / "b.json"));
  // Equal dumps would prove little if no shot had been taken, so at least two of the four must
  // have counted.
  EXPECT_GE(Dump("a.json")["level"]["shots"].get<int>(), 2);
}

}  // namespace
