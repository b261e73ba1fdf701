#pragma once
// The wall clock (Unix seconds) and a monotonic clock for durations. With the main loop's
// virtual clock both advance with its unscaled time only, so tests set the time and run frames;
// otherwise they follow real time.
#include <cstdint>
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

class WallClock {
 public:
  static int64_t Now();        // Unix seconds
  static double NowSeconds();  // with the fraction
  // From now on the clock reads unixSeconds and advances from there.
  static void Set(int64_t unixSeconds);
  // Back to the system's time.
  static void UseSystemTime();

  // Seconds for durations; never goes back (headless: virtual unscaled time).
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
