/*
 * Reads the system's clocks as seconds in a double and registers both readers with WallClock
 * through Install, so code asking the wall clock reaches clock_gettime.
 */
#include "engine/platform/SystemClock.h"

#include <time.h>

#include "engine/core/WallClock.h"

namespace engine {
namespace {

double Read(clockid_t id) {
  timespec ts{};
  // A clock that cannot be read gives 0, not an error.
  if (clock_gettime(id, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

double SystemClock::CalendarSeconds() { return Read(CLOCK_REALTIME); }

double SystemClock::SinceBootSeconds() {
#ifdef CLOCK_BOOTTIME
  return Read(CLOCK_BOOTTIME);
#else
  return Read(CLOCK_MONOTONIC);
#endif
}

void SystemClock::Install() { WallClock::SetSystemTimeSource({&CalendarSeconds, &SinceBootSeconds}); }

}  // namespace engine
