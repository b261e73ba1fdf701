#pragma once
// A clean world per test: fresh data folder and preference file, a fixed wall clock in UTC, every
// framework log level on, and the engine log captured instead of printed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/WallClock.h"
#include "engine/net/Web.h"
#include "engine/storage/Prefs.h"
#include "framework/core/QovLog.h"
#include "tests/support/Helpers.h"

namespace fwtest {

inline constexpr int64_t kNow = 1709622489;  // 2024-03-05 07:08:09 UTC

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkora-fw-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    ASSERT_FALSE(folder.empty());
    savedConfig = engine::AppConfig::Current();
    engine::AppConfig::Current().dataDir = folder + "/data";
    engine::AppConfig::Current().editor = false;
    engine::MainLoop::ResetWorld();
    engine::MainLoop::SetVirtualClock(true);
    engine::Log::SetEnabled(true);
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    QovLog::flag = 15;
    engine::WallClock::SetUtcOffset(0);
    engine::WallClock::Set(kNow);
    ASSERT_TRUE(engine::Prefs::Open(PrefsPath()));
  }

  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Web::CancelAll();
    engine::Prefs::Close();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    engine::Log::SetEnabled(true);
    QovLog::flag = 15;
    engine::WallClock::SetUtcOffset(std::nullopt);
    engine::WallClock::UseSystemTime();
    engine::AppConfig::Current() = savedConfig;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::string PrefsPath() const { return folder + "/prefs.db"; }

  bool Logged(std::string_view part) const { return CountLogged(part) > 0; }
  int CountLogged(std::string_view part) const { return testsupport::CountContaining(lines, part); }

  template <class Cond>
  bool RunFramesUntil(Cond cond, double seconds = 10) {
    return testsupport::RunFramesUntil(cond, seconds);
  }

  std::string folder;
  std::vector<std::string> lines;
  engine::AppConfig savedConfig;
};

}  // namespace fwtest
