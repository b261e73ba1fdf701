// The game as a player meets it, run headless through the executable: a first start opens level
// 1 at once; the next start goes home, to the map, a tile's start dialog and play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

class StartupScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(PLINKORA_BINARY_DIR) / "scenario-tmp" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Runs the game for `frames` with a script; the dump at the end.
  nlohmann::json Run(int frames, const std::string& script, const std::string& name) {
    std::ofstream(dir_ / (name + ".txt")) << script;
    const fs::path dump = dir_ / (name + ".json");
    const std::string cmd = std::string("\"") + PLINKORA_GAME_EXE + "\" --headless --seed 5 --data-dir \"" +
                            (dir_ / "data").string() + "\" --frames " + std::to_string(frames) + " --script \"" +
                            (dir_ / (name + ".txt")).string() + "\" --dump-state \"" + dump.string() + "\" --log \"" +
                            (dir_ / (name + ".log")).string() + "\" 2> \"" + (dir_ / "err.txt").string() + "\"";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir_ / "err.txt");
    std::ifstream in(dump);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  }
  std::string Read(const fs::path& p) const {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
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
  const nlohmann::json map = nlohmann::json::parse(Read(dir_ / "map.json"));
  EXPECT_EQ(map["screen"]["views"], nlohmann::json::array({"UILevel"}));
  const nlohmann::json dialog = nlohmann::json::parse(Read(dir_ / "dialog.json"));
  EXPECT_EQ(dialog["screen"]["popups"], nlohmann::json::array({"UITipGameLevel"}));
  EXPECT_EQ(again["screen"]["views"], nlohmann::json::array({"UIGameLevel"}));
  EXPECT_EQ(again["records"]["lives"], 19);
  EXPECT_EQ(again["level"]["level"], 1);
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
  const nlohmann::json closed = nlohmann::json::parse(Read(dir_ / "closed.json"));
  EXPECT_EQ(closed["screen"]["popups"], nlohmann::json::array());
  EXPECT_EQ(closed["screen"]["views"], nlohmann::json::array({"UILevel"}));
  EXPECT_EQ(end["records"]["lives"], 20);
  EXPECT_NE(Read(dir_ / "back.log").find("the quit dialog waits for the outside services"), std::string::npos);
}

}  // namespace
