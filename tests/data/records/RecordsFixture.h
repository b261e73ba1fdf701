#pragma once
// A fresh preference store, a clean world and a fixed clock per test. Managers are reached as
// the game reaches them (Instance()); Restart() drops every object, so the next access loads
// the records again as on a new start of the app.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"
#include "tests/support/Helpers.h"

namespace records_test {

// 2024-03-15 12:00:00 UTC, a Friday.
constexpr int64_t kMarch15Noon = 1710504000;

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkora-records-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::MainLoop::SetVirtualClock(true);
    engine::MainLoop::ResetWorld();
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
    engine::WallClock::SetUtcOffset(0);
    engine::WallClock::Set(kMarch15Noon);
    ASSERT_TRUE(engine::Prefs::Open(DbPath()));
  }

  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Messenger::Clear();
    engine::Prefs::Close();
    engine::WallClock::SetUtcOffset(std::nullopt);
    engine::WallClock::UseSystemTime();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::string DbPath() const { return folder + "/prefs.db"; }

  static void Restart() { engine::MainLoop::ResetWorld(); }
  static void Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) engine::MainLoop::RunFrame();
  }
  // Headless frames of 1/60 s for that many seconds of real time.
  static void RunSeconds(double seconds) { Frames(std::llround(seconds * 60.0)); }

  static std::string Stored(std::string_view key) { return engine::Prefs::GetString(key, "<missing>"); }
  static void Store(std::string_view key, std::string_view text) { engine::Prefs::SetString(key, text); }

  bool Logged(std::string_view part) const { return testsupport::CountContaining(logLines, part) > 0; }

  // Runs `body` in a child process that is killed with SIGKILL as soon as it returns, then opens
  // the store again here on a clean world, so only what was committed survives.
  void RunInKilledChild(const std::function<void()>& body) {
    testsupport::RunInKilledChild(DbPath(), body, [] { Restart(); });
  }

  std::string folder;
  std::vector<std::string> logLines;
};

// Counts the broadcasts of one message while alive.
class MessageCounter {
 public:
  explicit MessageCounter(std::string_view name)
      : id(engine::Messenger::AddListener<>(name, [this] { ++count; })) {}
  ~MessageCounter() { engine::Messenger::RemoveListener(id); }
  int count = 0;

 private:
  engine::Messenger::ListenerId id;
};

}  // namespace records_test
