#pragma once
// A clean world per test: fresh data folder and preference file, a fixed wall clock in UTC, every
// framework log level on, and the engine log captured instead of printed.
#include <string>

#include "tests/support/FixedClock.h"

namespace fwtest {

inline constexpr int64_t kNow = testsupport::kFixedNow;

class FrameworkTest : public testsupport::FixedClockTest {};

}  // namespace fwtest
