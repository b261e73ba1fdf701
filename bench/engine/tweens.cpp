// Cost of one tween step with many running tweens (floor moves of a full board, pulses,
// sequences), as a share of the 16.7 ms budget of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr double kStep = 1.0 / 60.0;

void Report(benchmark::State& state, double seconds) {
  state.counters["frame_budget_ratio"] = seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
  state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
}

// Moves on parented transforms, endless yoyo so the count stays constant.
void BM_MoveTweens(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::MainLoop::ResetWorld();
  const int count = static_cast<int>(state.range(0));
  engine::SceneObject* board = engine::SceneObject::Create("board");
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create("piece", &board->transform());
    engine::DOLocalMoveY(o->transform(), -1, 0.2f).SetEase(engine::Ease::OutQuad).SetLoops(-1, engine::LoopType::Yoyo);
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::Tweens::Update(kStep, kStep);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  Report(state, seconds);
  engine::MainLoop::ResetWorld();
}
BENCHMARK(BM_MoveTweens)->Arg(100)->Arg(1000)->Arg(10000);

// Sequences of a scale, a move and a callback per object, looping.
void BM_Sequences(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::MainLoop::ResetWorld();
  const int count = static_cast<int>(state.range(0));
  int calls = 0;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create("effect");
    engine::TweenSequence s = engine::Tweens::Sequence();
    s.Append(engine::DOScale(o->transform(), 1.5f, 0.25f))
        .Join(engine::DOMoveX(o->transform(), 2, 0.5f))
        .AppendCallback([&calls] { ++calls; })
        .SetLoops(-1, engine::LoopType::Restart);
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::Tweens::Update(kStep, kStep);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  benchmark::DoNotOptimize(calls);
  Report(state, seconds);
  engine::MainLoop::ResetWorld();
}
BENCHMARK(BM_Sequences)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
