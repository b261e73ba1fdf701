#pragma once
// The frame loop. One frame, in order:
//   BeginFrame hooks (input, platform events)
//   fixed steps from an accumulator of scaled time, each: pending Starts, PhysicsStep hooks,
//     PhysicsDispatch hooks (contact callbacks), FixedUpdate, fixed-phase sequences, AfterFixedStep hooks
//   pending Starts, Update, update-phase sequences
//   AfterUpdate hooks (tweens, web results)
//   LateUpdate, AfterLateUpdate hooks
//   Render hooks
//   deferred destroys, pending scene load, EndFrame hooks
// With the virtual clock (headless) each frame is exactly 1/60 s of unscaled time and nothing
// sleeps; otherwise frames take real time and are paced to Time::targetFrameRate().
#include <cstdint>
#include <functional>

namespace engine {

enum class LoopPhase {
  BeginFrame,
  PhysicsStep,
  PhysicsDispatch,
  AfterFixedStep,
  AfterUpdate,
  AfterLateUpdate,
  Render,
  EndFrame,
  WorldReset,  // inside ResetWorld, after every object is gone: subsystems drop their state
  Shutdown,    // inside Shutdown, before the objects are destroyed (exit dumps, screenshots)
};

class MainLoop {
 public:
  using HookId = uint64_t;

  // Hooks of a phase run by ascending order, then in the order they were added. Adding or
  // removing hooks from inside a hook is safe (a hook added now first runs next time).
  static HookId AddHook(LoopPhase phase, std::function<void()> fn, int order = 0);
  static void RemoveHook(HookId id);

  static void RunFrame();
  // Runs frames until Quit() or until `frames` frames ran (-1: no limit).
  static void Run(int64_t frames);
  // Same, with the frame limit of AppConfig::Current().
  static void Run();
  static void Quit();
  static bool QuitRequested();

  // Virtual clock on (the default, and headless runs) or real time with pacing.
  static void SetVirtualClock(bool on);
  static bool VirtualClock();

  // Tells every component (OnApplicationPause / OnApplicationFocus / OnApplicationQuit).
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  // The application went to the background (window minimised, hidden or unfocused, or the
  // platform's background event) or came back: the pause hooks hear each change once.
  static void SetApplicationPaused(bool paused);
  static bool ApplicationPaused();

  // End of a run: OnApplicationQuit on every component, the Shutdown hooks, then every object
  // is destroyed (with OnDisable / OnDestroy).
  static void Shutdown();

  // A clean world for the next run or test: every object destroyed (kept-on-load ones too),
  // global sequences stopped, pending destroys and scene load dropped, Time reset, quit cleared,
  // then the WorldReset hooks. Hooks themselves stay registered.
  static void ResetWorld();
};

}  // namespace engine
