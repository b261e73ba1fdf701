// The ad facade's event queue, once per frame on the main thread:
//  - BM_QuietFrameAgainstALock: a frame without events against one uncontended lock and unlock
//    of a mutex, measured side by side; "quiet_over_lock" below 1 shows the quiet frame takes no
//    lock (it reads one flag);
//  - BM_DrainEvents/N: N events appended and handled in one frame; "frame_ratio" is the share of
//    a 16.7 ms frame;
//  - BM_AppendFromThreads: events appended from several threads at once (the SDK's side), the
//    lock held only while one action is pushed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "services/ads/AdSdk.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

Qov::AdSdk* Facade() {
  static Qov::AdSdk* sdk = [] {
    engine::Log::SetStderr(false);
    engine::MainLoop::ResetWorld();
    return Qov::AdSdk::Instance();
  }();
  return sdk;
}

void BM_QuietFrameAgainstALock(benchmark::State& state) {
  Qov::AdSdk* sdk = Facade();
  std::mutex peer;
  constexpr int kBatch = 1000;
  double quiet = 0, locked = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) sdk->Update();
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) {
      peer.lock();
      benchmark::DoNotOptimize(&peer);
      peer.unlock();
    }
    auto t2 = std::chrono::steady_clock::now();
    quiet += std::chrono::duration<double>(t1 - t0).count();
    locked += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["quiet_over_lock"] = locked > 0 ? quiet / locked : 0;
}
BENCHMARK(BM_QuietFrameAgainstALock);

void BM_DrainEvents(benchmark::State& state) {
  Qov::AdSdk* sdk = Facade();
  const int n = static_cast<int>(state.range(0));
  int handled = 0;
  double spent = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) Qov::AdSdk::ExecuteInUpdate([&handled] { ++handled; });
    sdk->Update();
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  benchmark::DoNotOptimize(handled);
  state.counters["frame_ratio"] = benchmark::Counter(spent / kFrameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrainEvents)->Arg(1)->Arg(30)->Arg(1000);

void BM_AppendFromThreads(benchmark::State& state) {
  Qov::AdSdk* sdk = Facade();
  for (auto _ : state) Qov::AdSdk::ExecuteInUpdate([] {});
  // The main thread's drain, once the threads are done.
  if (state.thread_index() == 0) sdk->Update();
}
BENCHMARK(BM_AppendFromThreads)->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
