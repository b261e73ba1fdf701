// The game as a player meets it, run headless through the executable: a first start opens level
// 1 at once and a scripted finger wins it; the next start goes home, to the map, a tile's start
// dialog and play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace fs = std::filesystem;

namespace {

class StartupScenario : public testsupport::GameRunTest {
 protected:
  // Runs the game for `frames` with a script; the dump at the end.
  nlohmann::json Run(int frames, const std::string& script, const std::string& name) {
    std::ofstream(dir_ / (name + ".txt")) << script;
    const fs::path dump = dir_ / (name + ".json");
    EXPECT_EQ(RunGame(PLINKORA_GAME_EXE, "--seed 5 --frames " + std::to_string(frames) + " --script \"" +
                                             File(name + ".txt") + "\" --dump-state \"" + dump.string() + "\" --log \"" +
                                             File(name + ".log") + "\""),
              0)
        << Err();
    std::ifstream in(dump);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  }
};

TEST_F(StartupScenario, FirstStartPlaysLevelOneThenTheMapLeadsToAStartedLevel) {
  const nlohmann::json first = Run(200, "", "first");
  EXPECT_EQ(first["screen"]["views"], nlohmann::json::array({"UIGameLevel"}));
  EXPECT_EQ(first["level"]["level"], 1);
  EXPECT_EQ(first["records"]["lives"], 20);
  EXPECT_EQ(first["records"]["current"], 1);

  // Home (its day's login reward closed unclaimed), the map, tile 1 (lower left), a double press on play.
  const nlohmann::json again = Run(300,
                                   "136 back\n"
                                   "141 button Canvas/UIHome/Play\n"
                                   "170 dump " + (dir_ / "map.json").string() + "\n"
                                   "180 down 88 1003\n182 up 88 1003\n"
                                   "215 dump " + (dir_ / "dialog.json").string() + "\n"
                                   "220 down 220 990\n222 up 220 990\n224 down 220 990\n226 up 220 990\n",
                                   "again");
  const nlohmann::json map = nlohmann::json::parse(testsupport::ReadAll(dir_ / "map.json"));
  EXPECT_EQ(map["screen"]["views"], nlohmann::json::array({"UILevel"}));
  const nlohmann::json dialog = nlohmann::json::parse(testsupport::ReadAll(dir_ / "dialog.json"));
  EXPECT_EQ(dialog["screen"]["popups"], nlohmann::json::array({"UITipGameLevel"}));
  EXPECT_EQ(again["screen"]["views"], nlohmann::json::array({"UIGameLevel"}));
  EXPECT_EQ(again["records"]["lives"], 19);
  EXPECT_EQ(again["level"]["level"], 1);
}

// Shots from the launcher towards (x, 600) in screenshot pixels, one every 360 frames from frame
// 200 (level 1 is on screen by then); a shot made while balls still fly is not taken.
std::string Shots(const std::vector<int>& xs) {
  std::string s;
  for (size_t i = 0; i < xs.size(); ++i) {
    const int f = 200 + 360 * static_cast<int>(i);
    const std::string x = std::to_string(xs[i]);
    s += std::to_string(f) + " down 360 640\n" + std::to_string(f + 2) + " move " + x + " 600\n" +
         std::to_string(f + 4) + " up " + x + " 600\n";
  }
  return s;
}

TEST_F(StartupScenario, AFirstRunWinsLevelOneAndTheMapShowsItsStars) {
  const std::string shots = (dir_ / "shot").string();
  const nlohmann::json end = Run(2500,
                                 "60 screenshot " + shots + "-loading.png\n" + Shots({100, 30, 690, 330}) +
                                     "1760 dump " + (dir_ / "won.json").string() + "\n"
                                     "1760 screenshot " + shots + "-win.png\n"
                                     "1900 button Canvas/UITipWin/Panel/Next\n"
                                     "2400 screenshot " + shots + "-map.png\n",
                                 "win");
  const nlohmann::json won = nlohmann::json::parse(testsupport::ReadAll(dir_ / "won.json"));
  EXPECT_EQ(won["level"]["state"], "won");
  EXPECT_EQ(won["screen"]["top"], "UITipWin");
  // Back on the map: level 1 finished with the stars it earned, level 2 open, and its start
  // dialog offered.
  EXPECT_EQ(end["screen"]["views"], nlohmann::json::array({"UILevel"}));
  EXPECT_EQ(end["screen"]["popups"], nlohmann::json::array({"UITipGameLevel"}));
  EXPECT_EQ(end["records"]["maxLevel"], 2);
  EXPECT_EQ(end["records"]["current"], 2);
  ASSERT_TRUE(end["map"]["shown"].get<bool>()) << end["map"].dump();
  nlohmann::json first, second;
  for (const nlohmann::json& tile : end["map"]["tiles"]) {
    if (tile["colorful"].get<bool>()) continue;
    if (tile["level"] == 1) first = tile;
    if (tile["level"] == 2) second = tile;
  }
  EXPECT_EQ(first["state"], "finished") << first.dump();
  EXPECT_EQ(first["stars"], won["level"]["stars"]) << first.dump();
  EXPECT_GE(first["stars"].get<int>(), 1);
  EXPECT_EQ(second["state"], "open") << second.dump();
  EXPECT_EQ(second["stars"], 0);
  for (const char* shot : {"loading", "win", "map"})
    EXPECT_TRUE(fs::exists(shots + "-" + shot + ".png")) << shot;
}

TEST_F(StartupScenario, BackClosesTheTopPopupAndHomeOffersToQuit) {
  Run(200, "", "first");
  const nlohmann::json end = Run(300,
                                 "136 back\n"
                                 "141 button Canvas/UIHome/Play\n"
                                 "180 down 88 1003\n182 up 88 1003\n"
                                 "215 back\n"
                                 "240 dump " + (dir_ / "closed.json").string() + "\n"
                                 "250 back\n",
                                 "back");
  const nlohmann::json closed = nlohmann::json::parse(testsupport::ReadAll(dir_ / "closed.json"));
  EXPECT_EQ(closed["screen"]["popups"], nlohmann::json::array());
  EXPECT_EQ(closed["screen"]["views"], nlohmann::json::array({"UILevel"}));
  EXPECT_EQ(end["records"]["lives"], 20);
  // The second back at home opens the quit window under the ad canvas.
  EXPECT_EQ(end["screen"]["popups"], nlohmann::json::array({"QovQuitWindow"}));
}

}  // namespace
