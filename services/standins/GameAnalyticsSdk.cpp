/*
 * Records analytics calls and remembers two things about them: whether the service was initialised
 * and the three custom dimensions. Event methods write straight to the log without looking at the
 * initialised flag, so events sent before Initialize are recorded as well. The remembered state is
 * guarded by a mutex that is not held while the log is written, and a world reset clears it once
 * Initialize has added the hook.
 */
#include "services/standins/GameAnalyticsSdk.h"

#include <array>
#include <mutex>
#include <optional>

#include "engine/core/MainLoop.h"
#include "services/standins/CallLog.h"

namespace standins {
namespace {

struct State {
  bool initialized = false;
  // Zero-based, while callers count from 1: dimension 1 is at index 0.
  std::array<std::string, 3> dimensions;
};

std::mutex stateMutex;
State& TheState() {
  static State state;
  return state;
}

void EnsureResetHook() {
  static const bool hooked = (engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] { GameAnalyticsSdk::Reset(); }), true);
  (void)hooked;
}

std::string_view StatusName(GAProgressionStatus status) {
  switch (status) {
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Complete: return "Complete";
    case GAProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  return "Undefined";
}

// The status becomes the record's name and the score its value; without a score the value is
// written as null, which keeps it distinct from a score of 0.
void Progression(GAProgressionStatus status, std::string_view p1, std::string_view p2, std::optional<double> score) {
  engine::OrderedJson params = engine::OrderedJson::object();
  params["progression01"] = std::string(p1);
  params["progression02"] = std::string(p2);
  CallLog::Record(GameAnalyticsSdk::Service, "progression", StatusName(status), score, params);
}

// The index must be 1 to 3, as it is not checked here; the callers pass constants. Index 2 fills
// dimensions[1] and is recorded as "custom_dimension02".
void Dimension(int index, std::string_view dimension) {
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    TheState().dimensions[static_cast<size_t>(index - 1)] = std::string(dimension);
  }
  CallLog::Record(GameAnalyticsSdk::Service, "custom_dimension0" + std::to_string(index), dimension, std::nullopt);
}

}  // namespace

void GameAnalyticsSdk::Initialize() {
  EnsureResetHook();
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    TheState().initialized = true;
  }
  CallLog::Record(Service, "initialize", "", std::nullopt);
}

bool GameAnalyticsSdk::IsInitialized() {
  std::lock_guard<std::mutex> lock(stateMutex);
  return TheState().initialized;
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventName) {
  CallLog::Record(Service, "design", eventName, std::nullopt);
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventName, float eventValue) {
  // A float fits into a double exactly, so the value is not rounded by the cast.
  CallLog::Record(Service, "design", eventName, static_cast<double>(eventValue));
}

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02) {
  Progression(status, progression01, progression02, std::nullopt);
}

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02, int score) {
  Progression(status, progression01, progression02, static_cast<double>(score));
}

void GameAnalyticsSdk::SetCustomDimension01(std::string_view dimension) { Dimension(1, dimension); }
void GameAnalyticsSdk::SetCustomDimension02(std::string_view dimension) { Dimension(2, dimension); }
void GameAnalyticsSdk::SetCustomDimension03(std::string_view dimension) { Dimension(3, dimension); }

std::string GameAnalyticsSdk::CustomDimension(int index) {
  // An index out of range gives the same empty string as a dimension that was not set.
  if (index < 1 || index > 3) return {};
  std::lock_guard<std::mutex> lock(stateMutex);
  return TheState().dimensions[static_cast<size_t>(index - 1)];
}

void GameAnalyticsSdk::Reset() {
  std::lock_guard<std::mutex> lock(stateMutex);
  TheState() = State{};
}

}  // namespace standins
