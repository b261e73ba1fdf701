#pragma once
// The wall clock (Unix seconds) and a monotonic clock for durations. The wall clock follows the
// system's clock at every read (a changed clock or a device that slept is seen at once) unless a
// time was set (--now, tests): then it advances from that time with the monotonic clock. The
// monotonic clock counts the time the device slept; with the main loop's virtual clock it
// advances with its unscaled time only, so tests set the time and run frames.
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;    // 0 = Sunday
  int dayOfYear = 1;  // 1..366
  bool operator==(const LocalDateTime&) const = default;
  // Same calendar date (year, month, day).
  bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
};

// The system's clocks as the wall clock reads them, in seconds: the calendar time, and a clock
// that never goes back and keeps counting while the device sleeps. An empty member falls back to
// the standard library's clock (whose steady clock may stop while asleep); the platform layer
// installs the device's own (engine/platform/SystemClock.h), tests install settable ones.
struct SystemTimeSource {
  std::function<double()> calendar;
  std::function<double()> sinceBoot;
};

class WallClock {
 public:
  static void SetSystemTimeSource(SystemTimeSource source);

  static int64_t Now();        // Unix seconds
  static double NowSeconds();  // with the fraction
  // From now on the clock reads unixSeconds and advances from there with the monotonic clock.
  static void Set(int64_t unixSeconds);
  // Back to following the system's clock.
  static void UseSystemTime();
  static bool FollowsSystemTime();

  // Seconds for durations, time asleep included; never goes back (virtual clock: its unscaled
  // time).
  static double Monotonic();

  // Local time of the device. A fixed offset (seconds east of UTC, no daylight saving) replaces the
  // system's zone while set; tests use it for reproducible dates.
  static void SetUtcOffset(std::optional<int32_t> offsetSeconds);
  static LocalDateTime LocalTime();
  static LocalDateTime ToLocal(int64_t unixSeconds);
  static int64_t FromLocal(const LocalDateTime& local);  // uses year..second; out-of-range values roll over
  // Start of the local day that holds t, and the next one.
  static int64_t LocalMidnight(int64_t unixSeconds);
  static int64_t NextLocalMidnight(int64_t unixSeconds);
  static int64_t SecondsToNextLocalMidnight();

  static LocalDateTime ToUtc(int64_t unixSeconds);
};

}  // namespace engine
