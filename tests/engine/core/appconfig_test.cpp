/*
 * Feeds argument lists to the command line parser and looks at the fields, the defaults and the
 * refusals. A small helper turns strings into the argc and argv form that the parser takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AppConfig.h"

using engine::AppConfig;

namespace {

bool Parse(std::vector<std::string> args, AppConfig& out, std::string& error) {
  // The program name goes in before the pointers are collected, because an insert can move the
  // strings they point into.
  args.insert(args.begin(), "plinkora");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return AppConfig::Parse(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(AppConfigFlags, EveryFlagLandsInItsField) {
  AppConfig c;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--frames", "30", "--data-dir", "d", "--assets", "a", "--seed", "4294967295",
                     "--now", "-5", "--log", "l", "--editor", "--screen", "1080x1920", "--script", "s",
                     "--dump-state", "j", "--screenshot", "p"},
                    c, error))
      << error;
  EXPECT_TRUE(c.headless && c.editor);
  EXPECT_EQ(c.frames, 30);
  EXPECT_EQ(c.dataDir, "d");
  EXPECT_EQ(c.assetsDir, "a");
  EXPECT_EQ(c.seed, 4294967295u);
  // A value that starts with a dash is still taken as the value of --now, not as a flag.
  EXPECT_EQ(c.now, -5);
  EXPECT_EQ(c.logFile, "l");
  EXPECT_EQ(c.screenWidth, 1080);
  EXPECT_EQ(c.screenHeight, 1920);
  EXPECT_EQ(c.scriptFile, "s");
  EXPECT_EQ(c.dumpStateFile, "j");
  EXPECT_EQ(c.screenshotFile, "p");

  AppConfig defaults;
  ASSERT_TRUE(Parse({}, defaults, error));
  EXPECT_FALSE(defaults.headless);  // a real window
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_EQ(defaults.screenWidth, 720);
  EXPECT_EQ(defaults.screenHeight, 1280);
  // Seed and time are optional, so "not given" differs from a given 0.
  EXPECT_FALSE(defaults.seed.has_value());
  EXPECT_FALSE(defaults.now.has_value());
}

TEST(AppConfigFlags, BadValuesAreRefusedWithAReason) {
  // Several rows sit just past a limit: 4294967296 is one more than a 32-bit seed holds, and 8193
  // is too wide. "3x" shows that trailing text spoils a number.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},           {"--frames", "-1"},       {"--frames", "3x"},   {"--seed", "4294967296"},
      {"--seed", "-1"},       {"--now", "soon"},        {"--screen", "720"},  {"--screen", "0x1280"},
      {"--screen", "720x-1"}, {"--screen", "8193x100"}, {"--log"},            {"--no-such-flag"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
    AppConfig c;
    std::string error;
    EXPECT_FALSE(Parse(args, c, error));
    // A refusal must also fill in the message.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
