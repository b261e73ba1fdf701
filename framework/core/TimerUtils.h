#pragma once
// Unix time stamps, local dates and countdown texts. Local dates come from the engine's wall
// clock, which tests set.
#include <cstdint>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/core/WallClock.h"

namespace Qov {

// A calendar reading (local unless said otherwise).
using DateTime = engine::LocalDateTime;

class TimerUtils {
  ENGINE_STATIC_TYPE_NAME("Qov.TimerUtils")

  static constexpr DateTime unixTimeStampStart{1970, 1, 1, 0, 0, 0, 4, 1};  // UTC

  // Whole seconds since unixTimeStampStart (64-bit: stamps outlive 2038).
  static int64_t GetTimeStamp();
  static int64_t GetUnixTime();

  // The instant unixTimeStampStart + seconds, in local time (fraction dropped).
  static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
  // The local calendar date of that instant, at 00:00:00.
  static DateTime UnixTimeStampToShortDateTime(double unixTimeStamp);
  // Seconds from unixTimeStampStart to dt's clock reading taken as it stands (no zone applied),
  // so a local reading gives a stamp shifted by the zone's offset.
  static int64_t DateTimeToUnixTimeStamp(const DateTime& dt);

  // Whole days from the date of `from` to the date of `date`; times of day do not count.
  static int CompareIntervalDays(const DateTime& from, const DateTime& date);
  static bool IsDateTimeIntervalDays(const DateTime& from, const DateTime& date, int interval);

  // "HH:mm:ss" of the time of day, or "mm:ss" when the hours are 0; whole days are dropped.
  static std::string FormatTime(int64_t time);

  // The text form of a date in log lines: "MM/dd/yyyy HH:mm:ss".
  static std::string DateTimeText(const DateTime& dt);
  // Days since 1970-01-01 of a calendar date (months out of range roll over).
  static int64_t DaysFromCivil(int year, int month, int day);
};

}  // namespace Qov
