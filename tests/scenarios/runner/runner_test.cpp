// Runs the real game executable headless with a script, the way a tester or CI would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class RunnerScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(PLINKORA_BINARY_DIR) / "scenario-tmp" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // Exit code of the game run with these arguments; its stderr goes to err.txt.
  int Run(const std::string& args) {
    std::string cmd = std::string("\"") + PLINKORA_GAME_EXE + "\" --headless --data-dir \"" +
                      (dir_ / "data").string() + "\" " + args + " 2> \"" + (dir_ / "err.txt").string() + "\"";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void WriteScript(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  fs::path dir_;
};

TEST_F(RunnerScenario, SameInputsGiveByteIdenticalDumps) {
  WriteScript("play.txt",
              "# a tap, a drag and a back press\n"
              "5 down 360 640\n6 move 380 700\n8 up 380 700\n12 back\n"
              "20 dump " + (dir_ / "mid.json").string() + "\n");
  for (const char* run : {"a", "b"}) {
    fs::path out = dir_ / (std::string(run) + ".json");
    ASSERT_EQ(Run("--frames 40 --seed 7 --now 1700000000 --script \"" + (dir_ / "play.txt").string() +
                  "\" --dump-state \"" + out.string() + "\""),
              0)
        << ReadAll(dir_ / "err.txt");
    fs::rename(dir_ / "mid.json", dir_ / (std::string(run) + "-mid.json"));
  }
  std::string a = ReadAll(dir_ / "a.json");
  EXPECT_NE(a.find("\"frame\": 40"), std::string::npos) << a;
  EXPECT_EQ(a, ReadAll(dir_ / "b.json"));
  std::string mid = ReadAll(dir_ / "a-mid.json");
  EXPECT_NE(mid.find("\"frame\": 20"), std::string::npos) << mid;
  EXPECT_EQ(mid, ReadAll(dir_ / "b-mid.json"));
}

TEST_F(RunnerScenario, AMissingButtonFailsTheRunWithAClearMessage) {
  WriteScript("bad.txt", "3 button Canvas/NoSuchButton\n");
  EXPECT_NE(Run("--frames 10 --script \"" + (dir_ / "bad.txt").string() + "\""), 0);
  EXPECT_NE(ReadAll(dir_ / "err.txt").find("button Canvas/NoSuchButton"), std::string::npos);
}

TEST_F(RunnerScenario, AnEventAfterTheLastFrameFailsTheRunWithAClearLine) {
  WriteScript("late.txt", "3 back\n25 dump late.json\n");
  EXPECT_EQ(Run("--frames 10 --script \"" + (dir_ / "late.txt").string() + "\""), 1);
  const std::string err = ReadAll(dir_ / "err.txt");
  EXPECT_NE(err.find("late.txt:2: frame 25 is after the last frame of the run (10)"), std::string::npos) << err;
}

TEST_F(RunnerScenario, AMalformedScriptIsRefusedBeforeTheRun) {
  WriteScript("bad.txt", "3 down 10\n");
  EXPECT_EQ(Run("--frames 10 --script \"" + (dir_ / "bad.txt").string() + "\""), 2);
  EXPECT_NE(ReadAll(dir_ / "err.txt").find("bad.txt:1"), std::string::npos) << ReadAll(dir_ / "err.txt");
}

TEST_F(RunnerScenario, ScreenshotFlagWritesAPicture) {
  fs::path shot = dir_ / "last.png";
  ASSERT_EQ(Run("--frames 3 --screenshot \"" + shot.string() + "\""), 0) << ReadAll(dir_ / "err.txt");
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 0u);
}

}  // namespace
