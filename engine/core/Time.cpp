/*
 * Holds the one TimeState that the main loop advances and gives game code a read-mostly view of it
 * through Time. Beside game time it keeps a monotonic clock, which is a base plus the progress of
 * its current source, so that the source can be swapped without a jump.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "engine/core/World.h"

namespace engine {
namespace detail {

TimeState& Clock() {
  static TimeState state;
  return state;
}

// The origin is taken on the first call, so that call reads about 0 and only differences carry
// meaning.
double SteadySeconds() {
  using namespace std::chrono;
  static const steady_clock::time_point origin = steady_clock::now();
  return duration<double>(steady_clock::now() - origin).count();
}

namespace {
std::function<double()>& SinceBoot() {
  static std::function<double()> source;
  return source;
}

// The virtual clock counts 60 frames to the second, so 90 frames read as 1.5.
double MonotonicSource(const TimeState& t) {
  if (t.virtualClock) return static_cast<double>(t.virtualFramesTotal) / 60.0;
  return SinceBoot() ? SinceBoot()() : SteadySeconds();
}
}  // namespace

void SetSinceBootSource(std::function<double()> source) {
  TimeState& t = Clock();
  // Must be read before the source changes. If the clock reads 12 and the new source reads 500, it
  // continues as 12 + (500 - 500) = 12.
  const double mono = MonotonicNow();
  SinceBoot() = std::move(source);
  t.monoBase = mono;
  t.monoSourceBase = MonotonicSource(t);
}

double MonotonicNow() {
  const TimeState& t = Clock();
  return t.monoBase + (MonotonicSource(t) - t.monoSourceBase);
}

void SetVirtualClockMode(bool on) {
  TimeState& t = Clock();
  if (t.virtualClock == on) return;
  const double mono = MonotonicNow();
  t.virtualClock = on;
  t.monoBase = mono;
  t.monoSourceBase = MonotonicSource(t);
  // A negative value marks that no real frame has begun, so realtimeSinceStartup() returns plain
  // unscaledTime until one does.
  t.realFrameStart = -1;
}

}  // namespace detail

using detail::Clock;

float Time::deltaTime() {
  const auto& t = Clock();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(Clock().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(Clock().fixedDeltaTime); }
// Zero and negative steps are raised to 0.0001.
void Time::SetFixedDeltaTime(float seconds) { Clock().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::maximumDeltaTime() { return static_cast<float>(Clock().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) { Clock().maximumDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return static_cast<float>(Clock().timeScale); }
void Time::SetTimeScale(float scale) { Clock().timeScale = std::max(scale, 0.0f); }
double Time::time() {
  const auto& t = Clock();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::fixedTime() { return Clock().fixedTime; }
double Time::unscaledTime() { return Clock().unscaledTime; }
double Time::realtimeSinceStartup() {
  const auto& t = Clock();
  if (t.virtualClock || t.realFrameStart < 0) return t.unscaledTime;
  // With unscaledTime 8 and a frame begun 0.004 s ago this gives 8.004, so it advances within a
  // frame.
  return t.unscaledTime + (detail::SteadySeconds() - t.realFrameStart);
}
int64_t Time::frameCount() { return Clock().frameCount; }
int64_t Time::fixedStepCount() { return Clock().fixedStepCount; }
bool Time::inFixedTimeStep() { return Clock().inFixedStep; }
int Time::targetFrameRate() { return Clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Clock().targetFrameRate = fps; }

// Leaves the clock mode and the monotonic fields alone, so durations measured across a reset stay
// right.
void Time::Reset() {
  auto& t = Clock();
  t.deltaTime = t.unscaledDeltaTime = 0;
  t.fixedDeltaTime = 0.02;
  t.maximumDeltaTime = 1.0 / 3.0;
  t.timeScale = 1;
  t.time = t.fixedTime = t.unscaledTime = 0;
  t.frameCount = t.fixedStepCount = 0;
  t.inFixedStep = false;
  t.targetFrameRate = 60;
  t.realFrameStart = -1;
}

}  // namespace engine
