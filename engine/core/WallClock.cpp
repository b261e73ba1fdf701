/*
 * Tells calendar time and converts between Unix seconds and local or UTC dates. The shared
 * ClockState decides where a reading comes from: the system's calendar, or a set base advanced by
 * the monotonic clock. Dates take one of two paths, the arithmetic here for UTC and fixed offsets,
 * or the C library for the device's zone. The midnight helpers go through both conversions.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

#include "engine/core/World.h"

namespace engine {
namespace {

struct ClockState {
  bool fixed = false;   // a time was set: base advanced by the monotonic clock
  double base = 0;      // wall seconds at monoAtBase
  double monoAtBase = 0;
  std::optional<int32_t> utcOffset;
  std::function<double()> calendar;
};

ClockState& State() {
  static ClockState s;
  return s;
}

double SystemSeconds() {
  const ClockState& s = State();
  if (s.calendar) return s.calendar();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Days since 1970-01-01 of a proleptic Gregorian date (month may be any value; it rolls over).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Months are brought into 1..12 with floor division: month 13 becomes January of the next year,
  // month 0 December of the year before.
  int64_t mm = m - 1;
  const int64_t carry = mm >= 0 ? mm / 12 : -((-mm + 11) / 12);
  y += carry;
  m = mm - carry * 12 + 1;
  // Years count from March here, which puts the leap day last, so January and February belong to
  // the previous year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The day enters linearly, so days past the end of a month roll over too: 32 January gives the
  // same result as 1 February.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalDateTime FromUnixUtc(int64_t t) {
  // For t = -1 this gives day -1 and leaves 86399 seconds, which is 23:59:59.
  int64_t days = t / 86400 - (t % 86400 < 0);  // floor, for any t
  int64_t secs = t - days * 86400;
  LocalDateTime l;
  l.hour = static_cast<int>(secs / 3600);
  l.minute = static_cast<int>(secs % 3600 / 60);
  l.second = static_cast<int>(secs % 60);
  // Adding 11 keeps the sum positive for days before 1970: day 0 gives 4 (Thursday), day -1 gives
  // 3.
  l.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  // The inverse of DaysFromCivil, through the same 400-year eras of 146097 days and March-based
  // years.
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
  l.year = static_cast<int>(y);
  l.month = static_cast<int>(m);
  l.day = static_cast<int>(d);
  l.dayOfYear = static_cast<int>(days - DaysFromCivil(y, 1, 1) + 1);
  return l;
}

std::mutex& ZoneMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

void WallClock::SetSystemTimeSource(SystemTimeSource source) {
  State().calendar = std::move(source.calendar);
  // The monotonic clock is rebased on the swap, so a time given to Set() keeps advancing without a
  // jump.
  detail::SetSinceBootSource(std::move(source.sinceBoot));
}

double WallClock::NowSeconds() {
  const ClockState& s = State();
  if (!s.fixed) return SystemSeconds();
  return s.base + (detail::MonotonicNow() - s.monoAtBase);
}

int64_t WallClock::Now() {
  // A clock set near the 64-bit limit reads as the limit instead of wrapping to the far past.
  constexpr double kLimit = 9.2e18;
  // The small addition keeps a sum that rounding left just under a whole second from reading one
  // second early.
  const double t = std::floor(NowSeconds() + 1e-6);
  // Written as a negation so that NaN takes this branch too and is never cast to an integer.
  if (!(t < kLimit)) return static_cast<int64_t>(kLimit);
  if (t < -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(t);
}

void WallClock::Set(int64_t unixSeconds) {
  ClockState& s = State();
  s.fixed = true;
  s.base = static_cast<double>(unixSeconds);
  s.monoAtBase = detail::MonotonicNow();
}

void WallClock::UseSystemTime() { State().fixed = false; }

bool WallClock::FollowsSystemTime() { return !State().fixed; }

double WallClock::Monotonic() { return detail::MonotonicNow(); }

void WallClock::SetUtcOffset(std::optional<int32_t> offsetSeconds) { State().utcOffset = offsetSeconds; }

LocalDateTime WallClock::ToUtc(int64_t unixSeconds) { return FromUnixUtc(unixSeconds); }

LocalDateTime WallClock::ToLocal(int64_t unixSeconds) {
  if (State().utcOffset) return FromUnixUtc(unixSeconds + *State().utcOffset);
  // localtime returns a pointer to shared storage, so the lock is held until the fields are
  // copied.
  std::lock_guard<std::mutex> lock(ZoneMutex());
  const std::time_t tt = static_cast<std::time_t>(unixSeconds);
  const std::tm* tm = std::localtime(&tt);
  if (!tm) return FromUnixUtc(unixSeconds);
  LocalDateTime l;
  l.year = tm->tm_year + 1900;
  l.month = tm->tm_mon + 1;
  l.day = tm->tm_mday;
  l.hour = tm->tm_hour;
  l.minute = tm->tm_min;
  l.second = tm->tm_sec;
  l.weekday = tm->tm_wday;
  l.dayOfYear = tm->tm_yday + 1;
  return l;
}

LocalDateTime WallClock::LocalTime() { return ToLocal(Now()); }

int64_t WallClock::FromLocal(const LocalDateTime& l) {
  if (State().utcOffset) {
    return DaysFromCivil(l.year, l.month, l.day) * 86400 + int64_t{l.hour} * 3600 + int64_t{l.minute} * 60 + l.second -
           *State().utcOffset;
  }
  std::lock_guard<std::mutex> lock(ZoneMutex());
  std::tm tm{};
  tm.tm_year = l.year - 1900;
  tm.tm_mon = l.month - 1;
  tm.tm_mday = l.day;
  tm.tm_hour = l.hour;
  tm.tm_min = l.minute;
  tm.tm_sec = l.second;
  // Lets the library decide whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

int64_t WallClock::LocalMidnight(int64_t unixSeconds) {
  LocalDateTime l = ToLocal(unixSeconds);
  l.hour = l.minute = l.second = 0;
  return FromLocal(l);
}

// Steps the calendar day instead of adding 86400, since a day with a daylight saving change is not
// 24 hours long. With a fixed offset of 3600, t = 0 is 01:00 local and the result is 82800.
int64_t WallClock::NextLocalMidnight(int64_t unixSeconds) {
  LocalDateTime l = ToLocal(unixSeconds);
  l.day += 1;
  l.hour = l.minute = l.second = 0;
  return FromLocal(l);
}

int64_t WallClock::SecondsToNextLocalMidnight() {
  const int64_t now = Now();
  return NextLocalMidnight(now) - now;
}

}  // namespace engine
