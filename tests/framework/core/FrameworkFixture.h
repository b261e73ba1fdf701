#pragma once
// A clean world per test: fresh data folder and preference file, a fixed wall clock in UTC, every
// framework log level on, and the engine log captured instead of printed.
#include <string>

#include "engine/core/WallClock.h"
#include "framework/core/QovLog.h"
#include "tests/support/GameTest.h"

namespace fwtest {

inline constexpr int64_t kNow = 1709622489;  // 2024-03-05 07:08:09 UTC

class FrameworkTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    QovLog::flag = 15;
    engine::WallClock::SetUtcOffset(0);
    engine::WallClock::Set(kNow);
  }

  void TearDown() override {
    DataFolderTest::TearDown();
    QovLog::flag = 15;
  }
};

}  // namespace fwtest
