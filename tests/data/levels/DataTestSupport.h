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
#include "tests/support/GameTest.h"

namespace datatest {

inline const std::string kBuiltAssets = PLINKORA_BINARY_DIR "/assets";

class DataTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    engine::AppConfig::Current().assetsDir = kBuiltAssets;
    engine::AppConfig::Current().headless = true;
    engine::Random::InitState(12345);
    AssetBundleManager::SetContentServerAddress(std::nullopt);
  }

  void TearDown() override {
    DataFolderTest::TearDown();
    AssetBundleManager::SetContentServerAddress(std::nullopt);
  }
};

}  // namespace datatest
