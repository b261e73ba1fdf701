#pragma once
// The base the game's test fixtures extend: a clean world on the virtual clock, the engine log
// captured instead of printed, frames to pump, and (DataFolderTest) a temporary data folder with its
// own preference file. Everything is put back after each test, the wall clock included.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/core/WallClock.h"
#include "engine/net/Web.h"
#include "engine/storage/Prefs.h"
#include "tests/support/Helpers.h"

namespace testsupport {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedConfig = engine::AppConfig::Current();
    engine::AppConfig::Current().editor = false;
    engine::MainLoop::SetVirtualClock(true);
    engine::MainLoop::ResetWorld();
    engine::Log::SetEnabled(true);
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }

  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Web::CancelAll();
    engine::Messenger::Clear();
    engine::WallClock::SetUtcOffset(std::nullopt);
    engine::WallClock::UseSystemTime();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    engine::Log::SetEnabled(true);
    engine::AppConfig::Current() = savedConfig;
  }

  // Drops every object: the next access makes the managers again, as a new start of the app does.
  static void Restart() {
    engine::MainLoop::ResetWorld();
    engine::Web::CancelAll();
  }
  static void Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) engine::MainLoop::RunFrame();
  }
  // Headless frames of 1/60 s for that many seconds.
  static void RunSeconds(double seconds) { Frames(std::llround(seconds * 60.0)); }
  template <class Cond>
  static bool RunFramesUntil(Cond cond, double seconds = 10) {
    return testsupport::RunFramesUntil(cond, seconds);
  }

  bool Logged(std::string_view part) const { return CountLogged(part) > 0; }
  int CountLogged(std::string_view part) const { return CountContaining(lines, part); }

  std::vector<std::string> lines;  // the engine log of this test
  engine::AppConfig savedConfig;
};

class DataFolderTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkora-test-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    ASSERT_FALSE(folder.empty());
    engine::AppConfig::Current().dataDir = folder + "/data";
    ASSERT_TRUE(engine::Prefs::Open(DbPath()));
  }

  void TearDown() override {
    WorldTest::TearDown();
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::string DbPath() const { return folder + "/prefs.db"; }
  static std::string Stored(std::string_view key) { return engine::Prefs::GetString(key, "<missing>"); }
  static void Store(std::string_view key, std::string_view text) { engine::Prefs::SetString(key, text); }

  // Runs `body` in a child process that is killed with SIGKILL as soon as it returns, then opens
  // the store again here on a clean world, so only what was committed survives.
  void RunInKilledChild(const std::function<void()>& body) {
    testsupport::RunInKilledChild(DbPath(), body, [] { Restart(); });
  }

  std::string folder;
};

}  // namespace testsupport
