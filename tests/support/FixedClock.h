#pragma once
// A test over a fresh data folder on a fixed wall clock in UTC, with every framework log level on.
#include <cstdint>

#include "engine/core/WallClock.h"
#include "framework/core/QovLog.h"
#include "tests/support/GameTest.h"

namespace testsupport {

inline constexpr int64_t kFixedNow = 1709622489;  // 2024-03-05 07:08:09 UTC

class FixedClockTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    QovLog::flag = 15;
    engine::WallClock::SetUtcOffset(0);
    engine::WallClock::Set(kFixedNow);
  }

  void TearDown() override {
    DataFolderTest::TearDown();
    QovLog::flag = 15;
  }
};

}  // namespace testsupport
