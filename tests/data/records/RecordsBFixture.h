#pragma once
// A fresh preference store, a clean world, the shipped tables and a fixed local clock per test.
// Managers are reached as the game reaches them (Instance()); Restart() drops every object, so the
// next access loads the records again as a new start of the app does.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/records/RecordsHooks.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"
#include "framework/core/QovLog.h"
#include "tests/support/Helpers.h"

namespace records_b_test {

// The device is two hours east of UTC, so a day test done in UTC shows up.
constexpr int32_t kUtcOffset = 2 * 3600;

class RecordsBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkora-records-b-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    savedConfig = engine::AppConfig::Current();
    engine::AppConfig::Current().dataDir = folder + "/data";
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::AppConfig::Current().editor = false;
    engine::AppConfig::Current().headless = true;
    engine::MainLoop::SetVirtualClock(true);
    engine::MainLoop::ResetWorld();
    engine::Log::SetEnabled(true);
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
    QovLog::SetLogType(QovLog::Enable_Debug | QovLog::Enable_Info | QovLog::Enable_Warning | QovLog::Enable_Error);
    engine::Random::InitState(20240315);
    RecordsHooks::Reset();
    engine::WallClock::SetUtcOffset(kUtcOffset);
    SetLocal(2024, 3, 15, 12, 0, 0);
    ASSERT_TRUE(engine::Prefs::Open(DbPath()));
  }

  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Messenger::Clear();
    engine::Prefs::Close();
    RecordsHooks::Reset();
    engine::Time::SetTimeScale(1);
    engine::WallClock::SetUtcOffset(std::nullopt);
    engine::WallClock::UseSystemTime();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    engine::AppConfig::Current() = savedConfig;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::string DbPath() const { return folder + "/prefs.db"; }

  static int64_t Local(int year, int month, int day, int hour, int minute, int second) {
    engine::LocalDateTime l;
    l.year = year;
    l.month = month;
    l.day = day;
    l.hour = hour;
    l.minute = minute;
    l.second = second;
    return engine::WallClock::FromLocal(l);
  }
  static int64_t SetLocal(int year, int month, int day, int hour, int minute, int second) {
    const int64_t t = Local(year, month, day, hour, minute, second);
    engine::WallClock::Set(t);
    return t;
  }

  static void Restart() { engine::MainLoop::ResetWorld(); }
  static void Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) engine::MainLoop::RunFrame();
  }

  static std::string Stored(std::string_view key) { return engine::Prefs::GetString(key, "<missing>"); }
  static void Store(std::string_view key, std::string_view text) { engine::Prefs::SetString(key, text); }

  // The shipped tables are replaced by these ones (name -> text) for the rest of the test.
  void UseTables(const std::vector<std::pair<std::string, std::string>>& tables) {
    const std::string assets = folder + "/assets";
    std::filesystem::create_directories(assets + "/Table");
    for (const auto& [name, text] : tables) {
      std::ofstream(assets + "/Table/" + name + ".csv", std::ios::binary) << text;
    }
    engine::AppConfig::Current().assetsDir = assets;
  }

  bool Logged(std::string_view part) const { return CountLogged(part) > 0; }
  int CountLogged(std::string_view part) const { return testsupport::CountContaining(logLines, part); }

  // Runs `body` in a child process that is killed with SIGKILL as soon as it returns, then opens
  // the store again here on a clean world, so only what was committed survives.
  void RunInKilledChild(const std::function<void()>& body) {
    testsupport::RunInKilledChild(DbPath(), body, [] { Restart(); });
  }

  std::string folder;
  std::vector<std::string> logLines;
  engine::AppConfig savedConfig;
};

}  // namespace records_b_test
