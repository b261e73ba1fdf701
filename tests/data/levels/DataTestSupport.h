#pragma once
// A clean world per test: its own data folder, preference file and shipped folder (the build's
// assets unless a test points elsewhere), the player profile, the log captured.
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

#include "data/levels/AssetBundleManager.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/net/Web.h"
#include "engine/storage/Prefs.h"
#include "tests/support/Helpers.h"

namespace datatest {

inline const std::string kBuiltAssets = PLINKORA_BINARY_DIR "/assets";

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkora-data-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    ASSERT_FALSE(folder.empty());
    savedConfig = engine::AppConfig::Current();
    engine::AppConfig::Current().dataDir = folder + "/data";
    engine::AppConfig::Current().assetsDir = kBuiltAssets;
    engine::AppConfig::Current().editor = false;
    engine::AppConfig::Current().headless = true;
    engine::MainLoop::ResetWorld();
    engine::MainLoop::SetVirtualClock(true);
    engine::Log::SetEnabled(true);
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    engine::Random::InitState(12345);
    AssetBundleManager::SetContentServerAddress(std::nullopt);
    ASSERT_TRUE(engine::Prefs::Open(folder + "/prefs.db"));
  }

  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Web::CancelAll();
    engine::Prefs::Close();
    AssetBundleManager::SetContentServerAddress(std::nullopt);
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    engine::AppConfig::Current() = savedConfig;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // A new run on the same data folder and preferences: every manager is made again.
  void Restart() {
    engine::MainLoop::ResetWorld();
    engine::Web::CancelAll();
  }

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

}  // namespace datatest
