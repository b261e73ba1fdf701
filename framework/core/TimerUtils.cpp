/*
 * Converts between Unix seconds and calendar readings, counts days between dates and formats
 * durations. Current time and local dates come from the engine's wall clock, while the way back
 * from a date is pure arithmetic built on DaysFromCivil. The day comparisons use the same day
 * number, so month and year ends need no special case. Nothing here keeps state between calls.
 */
#include "framework/core/TimerUtils.h"

#include <cmath>
#include <cstdio>

#include "framework/core/QovLog.h"

namespace Qov {
namespace {

// Integer formatting as "D2": at least two digits, a minus sign in front of negative values.
std::string D2(int64_t v) {
  char buf[32];
  if (v < 0) std::snprintf(buf, sizeof buf, "-%02lld", static_cast<long long>(-v));
  else std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

int64_t FloorSeconds(double seconds) {
  // Far beyond any date the game meets; keeps the conversion defined.
  constexpr double kLimit = 1e13;
  // NaN is the one value unequal to itself; both limit checks below would let it through to the
  // cast.
  if (!(seconds == seconds)) return 0;
  if (seconds > kLimit) seconds = kLimit;
  if (seconds < -kLimit) seconds = -kLimit;
  // Floor rounds towards the past on both sides of zero: -0.5 gives -1, where a plain cast would
  // give 0.
  return static_cast<int64_t>(std::floor(seconds));
}

// Positive when date is the later one: from 23:59 on one day to 00:01 on the next counts as 1.
// Each call also writes a debug line.
int CompareDays(const DateTime& from, const DateTime& date) {
  int64_t days = TimerUtils::DaysFromCivil(date.year, date.month, date.day) -
                 TimerUtils::DaysFromCivil(from.year, from.month, from.day);
  QovLog::Debug("CompareDateTimeIntervalDays from:" + TimerUtils::DateTimeText(from) +
                ",data:" + TimerUtils::DateTimeText(date) + ",days:" + std::to_string(days));
  return static_cast<int>(days);
}

}  // namespace

int64_t TimerUtils::DaysFromCivil(int year, int month, int day) {
  int64_t y = year;
  int64_t m = month - 1;
  // Rolls months outside 1 to 12 into the year, rounding down: month 13 of 2023 is January 2024,
  // and month 0 of 2024 is December 2023.
  y += m >= 0 ? m / 12 : -((11 - m) / 12);
  m = ((m % 12) + 12) % 12 + 1;
  // Years run from March here, which puts the leap day at the end of the year. January and
  // February therefore belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 checks the constant: year 1969 from March, era 4, doe 135080, and 4 * 146097 +
  // 135080 - 719468 = 0. The day is added unchecked, so day 0 is the last day of the month before.
  return era * 146097 + doe - 719468 + (day - 1);
}

int64_t TimerUtils::GetTimeStamp() { return engine::WallClock::Now(); }
int64_t TimerUtils::GetUnixTime() { return engine::WallClock::Now(); }

DateTime TimerUtils::UnixTimeStampToDateTime(double unixTimeStamp) {
  return engine::WallClock::ToLocal(FloorSeconds(unixTimeStamp));
}

DateTime TimerUtils::UnixTimeStampToShortDateTime(double unixTimeStamp) {
  DateTime d = UnixTimeStampToDateTime(unixTimeStamp);
  d.hour = d.minute = d.second = 0;
  return d;
}

int64_t TimerUtils::DateTimeToUnixTimeStamp(const DateTime& dt) {
  return DaysFromCivil(dt.year, dt.month, dt.day) * 86400 + int64_t{dt.hour} * 3600 + int64_t{dt.minute} * 60 +
         dt.second;
}

int TimerUtils::CompareIntervalDays(const DateTime& from, const DateTime& date) { return CompareDays(from, date); }

bool TimerUtils::IsDateTimeIntervalDays(const DateTime& from, const DateTime& date, int interval) {
  return CompareDays(from, date) == interval;
}

std::string TimerUtils::FormatTime(int64_t time) {
  // Components keep the sign of the whole, as a time span's do.
  const int64_t hours = (time / 3600) % 24;
  const int64_t minutes = (time / 60) % 60;
  const int64_t seconds = time % 60;
  // 3725 gives "01:02:05" and 65 gives "01:05". 86465, a day and 65 seconds, also gives "01:05",
  // because the hours are taken modulo 24.
  if (hours != 0) return D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
  return D2(minutes) + ":" + D2(seconds);
}

std::string TimerUtils::DateTimeText(const DateTime& dt) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", dt.month, dt.day, dt.year, dt.hour, dt.minute,
                dt.second);
  return buf;
}

}  // namespace Qov
