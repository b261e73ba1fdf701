#pragma once
// Internal to the engine core: the state behind scene objects, the frame lists and the clocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneGraph.h"

namespace engine::detail {

enum ListKind { kListUpdate = 0, kListFixed = 1, kListLate = 2 };

struct World {
  static World& Get();

  std::vector<std::unique_ptr<SceneObject>> objects;  // every live scene object
  std::vector<Transform*> roots;                      // root transforms in sibling order
  std::vector<Component*> lists[3];                   // per-frame hooks; null slots are compacted later
  bool listDirty[3] = {false, false, false};
  std::vector<Ref<Component>> pendingStart, startSpare;
  std::vector<Ref<Object>> pendingDestroy, destroySpare;
  struct Delayed {
    Ref<Object> object;
    double due;
  };
  std::vector<Delayed> delayedDestroy;
  std::vector<std::unique_ptr<Object>> graveyard;  // logically destroyed, freed once back in the engine
  int callDepth = 0;
  int awakeBatchDepth = 0;
  // While set, every scene object created is noted here (a template being built).
  std::vector<Ref<SceneObject>>* createdLog = nullptr;
  std::vector<Ref<Component>> awakeQueue;

  void Wake(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void Register(Component* c);
  void Unregister(Component* c);
  void Compact(int kind);
  void CompactAll();
  void RunList(int kind);
  void RunPendingStarts();
  void FlushAwakeQueue();
  void PropagateActive(SceneObject* o, bool parentActive);
  void DestroyNow(Object* o);
  void DestroyObjectNow(SceneObject* o);
  void DestroyComponentNow(Component* c);
  void QueueDestroy(Object* o);
  void KeepOnLoad(SceneObject* o);
  void ProcessDestroys();
  void DestroyAllObjects(bool keepOnLoadToo);
  void RemoveRoot(Transform* t);
  void FlushGraveyard();
};

// Held while the engine calls into game code from a public entry point; the outermost one frees
// the objects destroyed meanwhile.
struct CallGuard {
  CallGuard() { ++World::Get().callDepth; }
  ~CallGuard();
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;
};

// Clock state written by the main loop.
struct TimeState {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1;
  double time = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = 60;
  bool virtualClock = true;
  // Monotonic clock: never reset, continuous across clock mode changes.
  int64_t virtualFramesTotal = 0;
  double monoBase = 0;
  double monoSourceBase = 0;
  double realFrameStart = -1;  // steady seconds at the start of the current frame (real clock)
};
TimeState& Clock();
double SteadySeconds();   // real steady clock, seconds since process start
double MonotonicNow();
// The real clock MonotonicNow follows outside the virtual clock: one that counts time asleep
// where the platform installs it; empty: the steady clock.
void SetSinceBootSource(std::function<double()> source);
void SetVirtualClockMode(bool on);

// Scene loads requested with SceneManager::LoadScene, run by the main loop at the end of a frame.
void ProcessPendingSceneLoad();
void ResetScenes();

}  // namespace engine::detail
