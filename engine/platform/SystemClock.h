#pragma once
// The device's own clocks behind the wall clock: the calendar time, and the time since boot with
// the time asleep included (CLOCK_BOOTTIME on Linux and Android), so durations such as the lives'
// refill count a night the phone slept.
namespace engine {

class SystemClock {
 public:
  static double CalendarSeconds();   // Unix seconds with the fraction
  static double SinceBootSeconds();  // never goes back; counts suspend where the system can
  // Makes the wall clock read these two.
  static void Install();
};

}  // namespace engine
