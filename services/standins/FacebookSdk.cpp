/*
 * Simulates an SDK start that finishes later than it is asked for, and records the calls made to
 * it. Init queues its completion and marks a start as under way; a frame hook or a direct
 * CompleteInit call ends it and runs the queue. The state sits behind one mutex, which is released
 * before any delegate runs, so a delegate may call back into these methods.
 */
#include "services/standins/FacebookSdk.h"

#include <mutex>
#include <optional>

#include "engine/core/MainLoop.h"
#include "services/standins/CallLog.h"

namespace standins {
namespace {

struct State {
  bool initialized = false;
  FacebookInitMode mode = FacebookInitMode::NextFrame;
  std::vector<FacebookSdk::InitDelegate> pending;
  bool initAsked = false;  // a start is under way
  FacebookSdk::HideUnityDelegate onHide;
};

std::mutex stateMutex;
State& TheState() {
  static State state;
  return state;
}

void EnsureHooks() {
  static const bool hooked = [] {
    engine::MainLoop::AddHook(engine::LoopPhase::BeginFrame, [] {
      bool due = false;
      {
        // The lock ends with this block because CompleteInit takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(stateMutex);
        due = TheState().initAsked && TheState().mode == FacebookInitMode::NextFrame;
      }
      if (due) FacebookSdk::CompleteInit(true);
    });
    engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] { FacebookSdk::Reset(); });
    return true;
  }();
  (void)hooked;
}

}  // namespace

bool FacebookSdk::IsInitialized() {
  std::lock_guard<std::mutex> lock(stateMutex);
  return TheState().initialized;
}

void FacebookSdk::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
  EnsureHooks();
  CallLog::Record(Service, "init", "", std::nullopt);
  std::lock_guard<std::mutex> lock(stateMutex);
  // Several calls before completion each add a delegate and all are run, but only the last hide
  // handler is kept.
  TheState().pending.push_back(std::move(onInitComplete));
  TheState().onHide = std::move(onHideUnity);
  TheState().initAsked = true;
}

void FacebookSdk::ActivateApp() { CallLog::Record(Service, "activate_app", "", std::nullopt); }

void FacebookSdk::LogAppEvent(std::string_view logEvent, float valueToSum, const FacebookParameters& parameters) {
  engine::OrderedJson params = engine::OrderedJson::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  CallLog::Record(Service, "app_event", logEvent, static_cast<double>(valueToSum), params);
}

void FacebookSdk::SetInitMode(FacebookInitMode mode) {
  std::lock_guard<std::mutex> lock(stateMutex);
  TheState().mode = mode;
}

FacebookInitMode FacebookSdk::InitMode() {
  std::lock_guard<std::mutex> lock(stateMutex);
  return TheState().mode;
}

bool FacebookSdk::InitPending() {
  std::lock_guard<std::mutex> lock(stateMutex);
  return TheState().initAsked;
}

void FacebookSdk::CompleteInit(bool initialized) {
  std::vector<InitDelegate> completions;
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    if (!TheState().initAsked) return;
    TheState().initAsked = false;
    // A success sticks: if a later Init ends with false, the SDK still counts as initialised.
    TheState().initialized = TheState().initialized || initialized;
    // Taking the whole queue means an Init made inside a completion waits for the next start
    // instead of joining this loop.
    completions.swap(TheState().pending);
  }
  engine::OrderedJson params = engine::OrderedJson::object();
  params["initialized"] = initialized;
  CallLog::Record(Service, "init_complete", "", std::nullopt, params);
  for (InitDelegate& done : completions)
    if (done) done();
}

void FacebookSdk::NotifyHideUnity(bool isGameShown) {
  HideUnityDelegate onHide;
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    // Copied rather than moved, since the handler is needed for later notices too.
    onHide = TheState().onHide;
  }
  if (onHide) onHide(isGameShown);
}

void FacebookSdk::Reset() {
  std::lock_guard<std::mutex> lock(stateMutex);
  // Waiting completions are dropped without being run, and the mode returns to NextFrame.
  TheState() = State{};
}

}  // namespace standins
