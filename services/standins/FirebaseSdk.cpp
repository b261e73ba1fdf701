/*
 * Queues dependency checks, answers them at the start of a frame or on request, and turns
 * analytics events into log records. The queue and the status to report share one mutex, which is
 * released before the callbacks run. The event overloads all end in the one that takes a parameter
 * list, which writes the record.
 */
#include "services/standins/FirebaseSdk.h"

#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/MainLoop.h"
#include "services/standins/CallLog.h"

namespace standins {
namespace {

struct State {
  int status = FirebaseSdk::DependencyStatusAvailable;
  std::vector<FirebaseSdk::DependencyCallback> pending;
};

std::mutex stateMutex;
State& TheState() {
  static State state;
  return state;
}

void EnsureHooks() {
  static const bool hooked = [] {
    engine::MainLoop::AddHook(engine::LoopPhase::BeginFrame, [] { FirebaseSdk::AnswerPendingCheck(); });
    engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] { FirebaseSdk::Reset(); });
    return true;
  }();
  (void)hooked;
}

}  // namespace

void FirebaseSdk::CheckAndFixDependenciesAsync(DependencyCallback onChecked) {
  EnsureHooks();
  CallLog::Record(Service, "check_dependencies", "", std::nullopt);
  std::lock_guard<std::mutex> lock(stateMutex);
  // An empty callback may be queued too: its answer is still recorded, only the call is skipped.
  TheState().pending.push_back(std::move(onChecked));
}

void FirebaseSdk::SetDependencyStatus(int status) {
  std::lock_guard<std::mutex> lock(stateMutex);
  TheState().status = status;
}

bool FirebaseSdk::CheckPending() {
  std::lock_guard<std::mutex> lock(stateMutex);
  return !TheState().pending.empty();
}

void FirebaseSdk::AnswerPendingCheck() {
  std::vector<DependencyCallback> answers;
  int status = 0;
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    if (TheState().pending.empty()) return;
    // The swap empties the queue first, so a check asked from inside a callback waits for a later
    // answer.
    answers.swap(TheState().pending);
    // The status is read when answering, not when asked, so a change made between the two is what
    // the callback receives.
    status = TheState().status;
  }
  // Each queued check gets a record of its own, written before its callback runs.
  for (DependencyCallback& answer : answers) {
    CallLog::Record(Service, "dependencies_checked", "", static_cast<double>(status));
    if (answer) answer(status);
  }
}

void FirebaseSdk::LogEvent(std::string_view name) { LogEvent(name, std::vector<FirebaseParameter>{}); }

void FirebaseSdk::LogEvent(std::string_view name, std::string_view parameterName, double parameterValue) {
  LogEvent(name, std::vector<FirebaseParameter>{{std::string(parameterName), parameterValue}});
}

void FirebaseSdk::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
  LogEvent(name, std::vector<FirebaseParameter>{{std::string(parameterName), std::string(parameterValue)}});
}

void FirebaseSdk::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) {
  engine::OrderedJson params = engine::OrderedJson::object();
  for (const FirebaseParameter& p : parameters) {
    // A variant holding text is stored as a JSON string, otherwise as a number. A repeated name
    // overwrites the earlier value.
    if (const std::string* text = std::get_if<std::string>(&p.value))
      params[p.name] = *text;
    else
      params[p.name] = std::get<double>(p.value);
  }
  CallLog::Record(Service, "event", name, std::nullopt, params);
}

void FirebaseSdk::Reset() {
  std::lock_guard<std::mutex> lock(stateMutex);
  // Unanswered checks are dropped without a call, and the status is available again.
  TheState() = State{};
}

}  // namespace standins
