#pragma once
// Game time, advanced by the main loop. Inside a fixed step deltaTime() is the fixed step and
// time() the fixed-step time, so FixedUpdate code can use them as Update code does.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();           // scaled seconds of this frame (fixedDeltaTime in a fixed step)
  static float unscaledDeltaTime();   // seconds of this frame, ignoring the time scale
  static float fixedDeltaTime();      // 0.02 unless changed
  static void SetFixedDeltaTime(float seconds);
  static float maximumDeltaTime();    // a frame never counts for more than this (1/3 s)
  static void SetMaximumDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);  // clamped to >= 0
  static double time();               // scaled seconds since start (fixed-step time in a fixed step)
  static double fixedTime();          // scaled time of the last fixed step
  static double unscaledTime();       // unscaled seconds at the start of this frame
  static double realtimeSinceStartup();  // headless: the virtual clock; windowed: real time now
  static int64_t frameCount();        // frames started so far (1 during the first frame)
  static int64_t fixedStepCount();    // fixed steps run so far
  static bool inFixedTimeStep();
  static int targetFrameRate();       // 60 unless set; <= 0: no frame pacing
  static void SetTargetFrameRate(int fps);

  // Back to the start state (frame 0, time 0, scale 1); the main loop's ResetWorld calls it.
  static void Reset();
};

}  // namespace engine
