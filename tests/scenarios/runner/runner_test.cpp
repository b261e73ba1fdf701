// Runs the real game executable headless with a script, the way a tester or CI would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "tests/support/GameRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadAll;

class RunnerScenario : public testsupport::GameRunTest {
 protected:
  int Run(const std::string& args) { return RunGame(PLINKORA_GAME_EXE, args); }

  void WriteScript(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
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

// A script is a regular file read with a cap: a device would be read forever, a FIFO would hang
// the run and a folder would read as an empty script.
TEST_F(RunnerScenario, AScriptThatIsNotARegularFileIsRefused) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  for (const fs::path& script : {fs::path("/dev/zero"), dir_ / "fifo", dir_ / "folder"}) {
    SCOPED_TRACE(script.string());
    EXPECT_NE(Run("--frames 3 --script \"" + script.string() + "\""), 0);
    const std::string err = ReadAll(dir_ / "err.txt");
    EXPECT_NE(err.find("script: cannot read " + script.string() + ": it is not a regular file"), std::string::npos)
        << err;
  }
}

// The outputs are renamed into place, which would replace a link or a device node: only a regular
// file or a new path is written, anything else fails the run with a line naming it.
TEST_F(RunnerScenario, OutputsOverLinksOrSpecialFilesAreRefused) {
  std::ofstream(dir_ / "target") << "precious";
  fs::create_symlink(dir_ / "target", dir_ / "link");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  struct Case {
    const char* flag;
    const char* line;
  } cases[] = {{"--dump-state", "StateDump: refusing to write "}, {"--screenshot", "Could not write picture "}};
  for (const Case& c : cases) {
    for (const char* name : {"link", "fifo"}) {
      SCOPED_TRACE(std::string(c.flag) + " " + name);
      const fs::path out = dir_ / name;
      EXPECT_NE(Run(std::string("--frames 2 ") + c.flag + " \"" + out.string() + "\""), 0);
      const std::string err = ReadAll(dir_ / "err.txt");
      EXPECT_NE(err.find(c.line + out.string()), std::string::npos) << err;
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(ReadAll(dir_ / "target"), "precious");
  EXPECT_EQ(fs::status(dir_ / "fifo").type(), fs::file_type::fifo);
}

// The temporary file's name is the run's own, so a file that happens to carry the old fixed name
// is neither replaced nor moved over the output.
TEST_F(RunnerScenario, OutputsUseTemporaryNamesOfTheirOwn) {
  std::ofstream(dir_ / "out.json.tmp") << "someone else's";
  std::ofstream(dir_ / "out.png.tmp-png") << "someone else's";
  ASSERT_EQ(Run("--frames 2 --dump-state \"" + (dir_ / "out.json").string() + "\" --screenshot \"" +
                (dir_ / "out.png").string() + "\""),
            0)
      << ReadAll(dir_ / "err.txt");
  EXPECT_EQ(ReadAll(dir_ / "out.json.tmp"), "someone else's");
  EXPECT_EQ(ReadAll(dir_ / "out.png.tmp-png"), "someone else's");
  EXPECT_NE(ReadAll(dir_ / "out.json").find("\"frame\": 2"), std::string::npos);
  EXPECT_GT(fs::file_size(dir_ / "out.png"), 0u);
}

// A data folder that cannot hold the store: the game says so once at start-up and plays on.
TEST_F(RunnerScenario, AStoreThatCannotBeWrittenIsToldOnceAtStart) {
  ASSERT_EQ(Run("--frames 3"), 0);
  EXPECT_EQ(ReadAll(dir_ / "err.txt").find("Progress not saved"), std::string::npos);
  std::ofstream(dir_ / "file") << "x";
  const std::string cmd = std::string("\"") + PLINKORA_GAME_EXE + "\" --headless --frames 5 --data-dir \"" +
                          (dir_ / "file" / "data").string() + "\" 2> \"" + (dir_ / "err.txt").string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string err = ReadAll(dir_ / "err.txt");
  EXPECT_NE(err.find("Showing \"Progress not saved\""), std::string::npos) << err;
  EXPECT_EQ(err.find("Showing", err.find("Showing") + 1), std::string::npos) << err;
}

}  // namespace
