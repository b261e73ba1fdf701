// The simulated player as a pass of the development tools: its value-less flags reach it, and it
// writes the same lines as the committed proof.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/dev/cli/Passes.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LevelBotPass, WritesTheCommittedLinesAndTakesItsFlags) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / ("levelbot-pass-" + std::to_string(::getpid()) + ".csv");
  std::filesystem::remove(out);
  std::vector<std::string> words = {"plinkora-tools", "levelbot", "--main", "1-2", "--bonus", "1", "--jobs", "2", "--trace",
                                    "--out", out.string()};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  const std::vector<devcli::ToolPass> passes = {{"levelbot", devcli::LevelBot, "", devcli::kLevelBotFlags}};
  ASSERT_EQ(devcli::Dispatch(passes, static_cast<int>(argv.size()), argv.data()), devcli::kDone);

  const std::vector<std::string> committed = Lines(PLINKORA_SOURCE_DIR "/assets-src/levels/proof.csv");
  ASSERT_GT(committed.size(), 1001u);
  // The header, main levels 1 and 2, then bonus level 1 (the first line after the main ones).
  EXPECT_EQ(Lines(out.string()),
            (std::vector<std::string>{committed[0], committed[1], committed[2], committed[1001]}));

  // --update keeps the lines already there; a value where none belongs is refused.
  words = {"plinkora-tools", "levelbot", "--main", "3", "--out", out.string(), "--update"};
  argv.clear();
  for (std::string& w : words) argv.push_back(w.data());
  ASSERT_EQ(devcli::Dispatch(passes, static_cast<int>(argv.size()), argv.data()), devcli::kDone);
  EXPECT_EQ(Lines(out.string()),
            (std::vector<std::string>{committed[0], committed[1], committed[2], committed[3], committed[1001]}));
  devcli::PassArgs stray;
  stray.positional = {"7"};
  EXPECT_EQ(devcli::LevelBot(stray), devcli::kUsage);
  std::filesystem::remove(out);
}

}  // namespace
