#pragma once
// A fresh preference store, a clean world, the shipped tables and a fixed local clock per test.
// Managers are reached as the game reaches them (Instance()); Restart() drops every object, so the
// next access loads the records again as a new start of the app does.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/records/RecordsHooks.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "framework/core/QovLog.h"
#include "tests/support/GameTest.h"

namespace records_b_test {

// The device is two hours east of UTC, so a day test done in UTC shows up.
constexpr int32_t kUtcOffset = 2 * 3600;

class RecordsBTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::AppConfig::Current().headless = true;
    QovLog::SetLogType(QovLog::Enable_Debug | QovLog::Enable_Info | QovLog::Enable_Warning | QovLog::Enable_Error);
    engine::Random::InitState(20240315);
    RecordsHooks::Reset();
    engine::WallClock::SetUtcOffset(kUtcOffset);
    SetLocal(2024, 3, 15, 12, 0, 0);
  }

  void TearDown() override {
    DataFolderTest::TearDown();
    RecordsHooks::Reset();
    engine::Time::SetTimeScale(1);
  }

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

  // The shipped tables are replaced by these ones (name -> text) for the rest of the test.
  void UseTables(const std::vector<std::pair<std::string, std::string>>& tables) {
    const std::string assets = folder + "/assets";
    std::filesystem::create_directories(assets + "/Table");
    for (const auto& [name, text] : tables) {
      std::ofstream(assets + "/Table/" + name + ".csv", std::ios::binary) << text;
    }
    engine::AppConfig::Current().assetsDir = assets;
  }
};

}  // namespace records_b_test
