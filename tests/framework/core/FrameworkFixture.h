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

  bool Logged(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  int CountLogged(std::string_view part) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

  // Runs frames (web results arrive in them) until cond holds; false after a few real seconds, so
  // a stuck queue fails the test instead of hanging it.
  template <class Cond>
  bool RunFramesUntil(Cond cond, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::MainLoop::RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::string folder;
  std::vector<std::string> lines;
  engine::AppConfig savedConfig;
};

}  // namespace fwtest
