/*
 * Drives the game frame by frame: it advances the clock, catches up on fixed steps, runs update,
 * late update and render work, then handles destroys and scene loads. Other engine parts join in
 * through hooks, kept per phase and sorted by order. Hooks may add or remove hooks while they run,
 * since such changes wait until the phase's list is idle. Shutdown ends a run, while ResetWorld
 * returns objects, scenes and time to a fresh state but keeps the hooks.
 */
#include "engine/core/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Shutdown has to be the last enumerator, since phases index an array of this size.
constexpr int kPhaseCount = static_cast<int>(LoopPhase::Shutdown) + 1;

struct Hook {
  MainLoop::HookId id;
  int order;
  std::function<void()> fn;
  bool removed = false;
};

// While running is above 0 the hooks vector is not altered: additions wait in added and removals
// only set a flag. It is a counter, not a flag, so that a nested run of the same phase settles
// only when the outermost one ends.
struct HookList {
  std::vector<std::shared_ptr<Hook>> hooks;  // sorted by order, then by id
  std::vector<std::shared_ptr<Hook>> added;  // added while running; merged afterwards
  int running = 0;
  bool dirty = false;

  void Insert(std::shared_ptr<Hook> h) {
    // With equal order the lower id comes first, so hooks run in the order they were added.
    auto pos = std::upper_bound(hooks.begin(), hooks.end(), h, [](const auto& a, const auto& b) {
      return a->order != b->order ? a->order < b->order : a->id < b->id;
    });
    hooks.insert(pos, std::move(h));
  }
  void Settle() {
    if (running > 0) return;
    if (dirty) {
      hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const auto& h) { return h->removed; }), hooks.end());
      dirty = false;
    }
    // A hook that was added and removed within the same run is dropped here without ever being
    // called.
    auto pending = std::move(added);
    added.clear();
    for (auto& h : pending)
      if (!h->removed) Insert(std::move(h));
  }
  void Run() {
    ++running;
    const size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) {
      Hook* h = hooks[i].get();
      if (!h->removed) h->fn();
    }
    --running;
    Settle();
  }
};

struct LoopState {
  HookList phases[kPhaseCount];
  MainLoop::HookId nextId = 1;
  bool quit = false;
  double accumulator = 0;
};

// Allocated once and never deleted, so it stays usable while static objects are destroyed at exit.
LoopState& State() {
  static LoopState* s = new LoopState;
  return *s;
}

void RunHooks(LoopPhase p) { State().phases[static_cast<int>(p)].Run(); }

// Collects Refs before calling anything, because a callback may destroy components later in the
// list; those are skipped.
void ForEachComponent(const std::function<void(Component*)>& fn) {
  std::vector<Ref<Component>> all;
  for (Component* c : FindObjectsOfType<Component>(true))
    if (!dynamic_cast<Transform*>(c)) all.emplace_back(c);
  for (auto& r : all)
    if (Component* c = r.Get()) fn(c);
}

}  // namespace

MainLoop::HookId MainLoop::AddHook(LoopPhase phase, std::function<void()> fn, int order) {
  // Ids start at 1, so 0 can stand for no hook.
  if (!fn) return 0;
  LoopState& s = State();
  auto h = std::make_shared<Hook>(Hook{s.nextId++, order, std::move(fn)});
  HookList& list = s.phases[static_cast<int>(phase)];
  const HookId id = h->id;
  if (list.running > 0) list.added.push_back(std::move(h));
  else list.Insert(std::move(h));
  return id;
}

void MainLoop::RemoveHook(HookId id) {
  for (HookList& list : State().phases) {
    for (auto* v : {&list.hooks, &list.added}) {
      for (auto& h : *v) {
        if (h->id == id && !h->removed) {
          h->removed = true;
          list.dirty = true;
          // Settle may erase from the vector being walked, so the return must follow directly.
          list.Settle();
          return;
        }
      }
    }
  }
}

void MainLoop::RunFrame() {
  detail::CallGuard guard;
  detail::World& w = detail::World::Get();
  detail::TimeState& t = detail::Clock();
  LoopState& s = State();

  double udt;
  // Every frame counts as 1/60 s however long it really takes, so headless runs do not depend on
  // machine speed.
  if (t.virtualClock) {
    udt = 1.0 / 60.0;
    ++t.virtualFramesTotal;
  } else {
    const double now = detail::SteadySeconds();
    // The first real frame has no predecessor to measure from, so it assumes the target rate, or
    // 60 without one: a target of 30 gives 1/30 s.
    udt = t.realFrameStart < 0 ? 1.0 / std::max(1, t.targetFrameRate > 0 ? t.targetFrameRate : 60)
                               : now - t.realFrameStart;
    t.realFrameStart = now;
  }
  ++t.frameCount;
  t.unscaledDeltaTime = udt;
  t.unscaledTime += udt;
  // The cap applies after scaling and to scaled time only. With a cap of 0.25, a 2 s stall at
  // scale 1 moves time by 0.25 but unscaledTime by 2.
  t.deltaTime = std::min(udt * t.timeScale, t.maximumDeltaTime);
  t.time += t.deltaTime;

  RunHooks(LoopPhase::BeginFrame);

  // Fixed steps follow scaled time; the capped frame delta bounds how many can pile up.
  s.accumulator += t.deltaTime;
  // With a fixed step of 0.02 and a delta of 0.05, two steps run and 0.01 carries over. The margin
  // accepts a step that rounding left barely short, and the max keeps the remainder from going
  // negative.
  while (s.accumulator + 1e-9 >= t.fixedDeltaTime) {
    s.accumulator = std::max(0.0, s.accumulator - t.fixedDeltaTime);
    ++t.fixedStepCount;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    w.RunPendingStarts();
    RunHooks(LoopPhase::PhysicsStep);
    RunHooks(LoopPhase::PhysicsDispatch);
    w.RunList(detail::kListFixed);
    Sequences::RunPhase(SequencePhase::FixedUpdate);
    RunHooks(LoopPhase::AfterFixedStep);
    t.inFixedStep = false;
  }

  w.RunPendingStarts();
  w.RunList(detail::kListUpdate);
  Sequences::RunPhase(SequencePhase::Update);
  RunHooks(LoopPhase::AfterUpdate);
  w.RunList(detail::kListLate);
  RunHooks(LoopPhase::AfterLateUpdate);
  RunHooks(LoopPhase::Render);

  // Destroys and scene loads wait until update and render work is over, and EndFrame hooks run
  // after both.
  w.ProcessDestroys();
  detail::ProcessPendingSceneLoad();
  RunHooks(LoopPhase::EndFrame);
  w.CompactAll();

  if (!t.virtualClock && t.targetFrameRate > 0) {
    // Measured from the frame's start, so its own work is deducted: at 50 frames per second, 6 ms
    // of work leaves 14 ms to sleep. A frame that overran does not wait.
    const double frameEnd = t.realFrameStart + 1.0 / t.targetFrameRate;
    const double wait = frameEnd - detail::SteadySeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}

// A negative count runs until quit. Quit is tested between frames, so the current frame finishes;
// the flag stays set until ResetWorld, and until then another Run returns at once.
void MainLoop::Run(int64_t frames) {
  for (int64_t i = 0; (frames < 0 || i < frames) && !State().quit; ++i) RunFrame();
}

void MainLoop::Run() { Run(AppConfig::Current().frames); }

void MainLoop::Quit() { State().quit = true; }
bool MainLoop::QuitRequested() { return State().quit; }

void MainLoop::SetVirtualClock(bool on) { detail::SetVirtualClockMode(on); }
bool MainLoop::VirtualClock() { return detail::Clock().virtualClock; }

void MainLoop::SendApplicationPause(bool paused) {
  detail::CallGuard guard;
  ForEachComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

namespace {
bool gApplicationPaused = false;
}  // namespace

void MainLoop::SetApplicationPaused(bool paused) {
  if (paused == gApplicationPaused) return;
  // Set before the callbacks, so ApplicationPaused already gives the new value inside them.
  gApplicationPaused = paused;
  SendApplicationPause(paused);
}

bool MainLoop::ApplicationPaused() { return gApplicationPaused; }

void MainLoop::SendApplicationFocus(bool focused) {
  detail::CallGuard guard;
  ForEachComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}

// Components hear of the quit while all objects still exist; the hooks follow, and the objects are
// destroyed last.
void MainLoop::Shutdown() {
  detail::CallGuard guard;
  ForEachComponent([](Component* c) { c->OnApplicationQuit(); });
  RunHooks(LoopPhase::Shutdown);
  detail::World::Get().DestroyAllObjects(true);
}

void MainLoop::ResetWorld() {
  {
    detail::CallGuard guard;
    detail::World& w = detail::World::Get();
    w.DestroyAllObjects(true);
    gApplicationPaused = false;
    Sequences::StopAllGlobal();
    // Emptied after the objects are destroyed, so entries queued during destruction go as well.
    w.pendingDestroy.clear();
    w.delayedDestroy.clear();
    w.pendingStart.clear();
    w.awakeQueue.clear();
    w.CompactAll();
    detail::ResetScenes();
    Time::Reset();
    State().accumulator = 0;
    State().quit = false;
  }
  // Runs last and outside the guard's scope, so these hooks find the world empty and the clock
  // reset. Pending invokes are cleared by one of them.
  RunHooks(LoopPhase::WorldReset);
}

}  // namespace engine
