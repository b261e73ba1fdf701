#pragma once
// Runs of the game executable, headless, the way a tester or CI starts it: each test has a folder
// of its own under the build folder (kept after the run, to look at), with the data folder and the
// run's stderr (err.txt) in it.
//   ASSERT_EQ(RunGame(PLINKORA_GAME_EXE, "--frames 40 --seed 7"), 0) << Err();
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(PLINKORA_BINARY_DIR) / "scenario-tmp" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  // Exit code of the executable run headless over the test's data folder with these arguments
  // (-1 when it did not exit by itself).
  int RunGame(const std::string& exe, const std::string& args) const {
    const std::string cmd = "\"" + exe + "\" --headless --data-dir \"" + File("data") + "\" " + args + " 2> \"" +
                            File("err.txt") + "\"";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  std::string Err() const { return ReadAll(dir_ / "err.txt"); }

  std::filesystem::path dir_;
};

}  // namespace testsupport
