// Cost of one frame of the main loop with many idle components, as a share of the 16.7 ms
// budget of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

class IdleUpdate : public engine::Component {
 public:
  void Update() override {}
};

// Overrides three hooks where IdleUpdate has one, so comparing the two shows what the extra empty
// calls cost.
class IdleAllHooks : public engine::Component {
 public:
  void Update() override {}
  void FixedUpdate() override {}
  void LateUpdate() override {}
};

// The baseline: components that exist but override nothing.
class NoHooks : public engine::Component {};

template <class C>
void BM_FrameLoop(benchmark::State& state) {
  engine::Log::SetStderr(false);
  // The library may call this function several times while choosing an iteration count; without
  // the reset, objects from earlier calls would pile up.
  engine::MainLoop::ResetWorld();
  const int count = static_cast<int>(state.range(0));
  // Ten components per object under 100 parents: a board-like hierarchy.
  std::vector<engine::SceneObject*> parents;
  for (int p = 0; p < 100; ++p) parents.push_back(engine::SceneObject::Create("parent" + std::to_string(p)));
  // With count 10000 this makes 1000 objects, ten under each parent, as index 100 wraps back to
  // parent 0. Keep count a multiple of ten: the division drops any remainder, but the components
  // counter reports count itself.
  for (int i = 0; i < count / 10; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create("o", &parents[static_cast<size_t>(i) % parents.size()]->transform());
    for (int k = 0; k < 10; ++k) o->AddComponent<C>();
  }
  // Kept outside the timed loop so that first-frame work does not raise the average.
  engine::MainLoop::RunFrame();  // Start for everyone

  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::MainLoop::RunFrame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // For example, 2 s over 1000 frames is 2 ms each, a ratio of 0.12.
  state.counters["frame_budget_ratio"] = seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
  state.counters["components"] = count;
  engine::MainLoop::ResetWorld();
}

BENCHMARK_TEMPLATE(BM_FrameLoop, IdleUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameLoop, IdleAllHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameLoop, NoHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
