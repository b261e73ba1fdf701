// The executable's flags, through the real binary the scenario tests use too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

// Runs the game through the shell and returns its exit code, or -1 if it did not exit normally,
// for example when killed by a signal. The path is quoted so that spaces in it survive.
int RunGameExe(const std::string& args) {
  const std::string cmd = std::string("\"") + PLINKORA_GAME_EXE + "\" " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameEntry, BadFlagsExitWithTwo) {
  EXPECT_EQ(RunGameExe("--headless --frames 1 --no-such-flag"), 2);
  EXPECT_EQ(RunGameExe("--headless --frames x"), 2);
  // The flag comes last, so its value is absent.
  EXPECT_EQ(RunGameExe("--headless --seed"), 2);
}

TEST(GameEntry, HeadlessRunsTheFramesAndOpensTheLog) {
  // The random suffix keeps simultaneous runs out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("plinkora_entry_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto log = dir / "run.log";
  EXPECT_EQ(RunGameExe("--headless --frames 120 --seed 3 --now 1700000000 --log \"" + log.string() + "\""), 0);
  EXPECT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(RunGameExe("--headless --editor --frames 2"), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
