// The level proof's simulated player on the real in-game screen, headless.
//
//   BM_CandidateShot/L  one candidate shot of level L: the board restored from its saved record,
//                       one aim, simulated to the turn end. sim_per_cpu = simulated game seconds
//                       per second of this process's processor time (goal >= 500); vs_goal =
//                       sim_per_cpu / 500; sim_per_wall the same by the wall clock.
//   BM_ProveLevel/L     level L played whole, every shot chosen from its fan of candidates;
//                       levels_per_min = levels proven per minute of one core's processor time,
//                       candidates = shots tried per level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "tools/levelbot/LevelBot.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 500.0;

// Made in main and gone before the engine's own statics are.
levelbot::LevelPlayer* gPlayer = nullptr;
levelbot::LevelPlayer& Player() { return *gPlayer; }

void BM_CandidateShot(benchmark::State& state) {
  levelbot::LevelPlayer& player = Player();
  if (!player.Start(static_cast<int>(state.range(0)), false, 1)) {
    state.SkipWithError("the level did not start");
    return;
  }
  const levelbot::BoardState start = player.StartBoard();
  double simulated = 0;
  float angle = 20;
  const auto t0 = Clock::now();
  const std::clock_t c0 = std::clock();
  for (auto _ : state) {
    const levelbot::ShotOutcome out = player.Try(start, angle, 3);
    simulated += out.simulated;
    angle = angle >= 160 ? 20 : angle + 17;
    benchmark::DoNotOptimize(out.hpLeft);
  }
  const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  state.counters["sim_per_cpu"] = cpu > 0 ? simulated / cpu : 0;
  state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
  state.counters["vs_goal"] = cpu > 0 ? simulated / cpu / kGoal : 0;
  state.counters["sim_s_per_shot"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CandidateShot)->Arg(12)->Arg(305)->Arg(905)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ProveLevel(benchmark::State& state) {
  levelbot::LevelPlayer& player = Player();
  int shots = 0, won = 0;
  const std::clock_t c0 = std::clock();
  for (auto _ : state) {
    const auto report = player.Play(static_cast<int>(state.range(0)), false, 1);
    if (!report) {
      state.SkipWithError("the level did not start");
      return;
    }
    shots += report->shots;
    won += report->won ? 1 : 0;
  }
  const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
  const double n = static_cast<double>(state.iterations());
  state.counters["levels_per_min"] = cpu > 0 ? 60.0 * n / cpu : 0;
  state.counters["shots"] = shots / n;
  state.counters["won"] = won / n;
}
BENCHMARK(BM_ProveLevel)->Arg(12)->Arg(305)->Arg(905)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  levelbot::LevelPlayer player;
  gPlayer = &player;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gPlayer = nullptr;
  return 0;
}
