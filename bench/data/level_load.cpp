// Level content at start-up and past the shipped levels, against the 16.7 ms frame:
//  - BM_LoadAllChapters: the ten chapter bundles, the bonus levels and the building blocks read,
//    checked and placed (the start-up spreads them over frames, one loader a frame). Beside it, in
//    the same iterations, its floor: the same twelve bundle files only read whole and checksummed
//    ("floor_ratio" is the load over that floor, "floor_ms" the floor itself);
//  - BM_LoadOneChapter: one of those loaders, the cost of one loading-view frame;
//  - BM_EndlessLevelFirstRequest: drawing, storing and translating the recipe of a new endless level
//    (the store commits to disk, so run it from a folder on the disk the game would use);
//  - BM_EndlessLevelAgain: translating a stored recipe, as every later start of that level does.
//  - BM_EndlessLevelByNumber/N: a new endless level N made from nothing; far numbers must cost what
//    the longest level (10100) costs, never more ("rows" is the level's length).
// "frame_ratio" is the time per iteration in frames (1.0 = one whole 16.7 ms frame).
// The shipped folder is the build's assets (PLINKORA_ASSETS overrides it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class World {
 public:
  World() {
    std::string pattern = (std::filesystem::current_path() / ".bench-levels-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : ".";
    engine::AppConfig::Current().dataDir = path_ + "/data";
    if (const char* assets = std::getenv("PLINKORA_ASSETS")) engine::AppConfig::Current().assetsDir = assets;
    engine::Log::SetStderr(false);
    engine::Random::InitState(7);
    engine::Prefs::Open(path_ + "/prefs.db");
    manager_ = DataLevelManager::Instance();
  }
  ~World() {
    engine::MainLoop::ResetWorld();
    engine::Prefs::Close();
    engine::Log::SetStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DataLevelManager* manager() const { return manager_; }

 private:
  std::string path_;
  DataLevelManager* manager_ = nullptr;
};

void ReportFrameRatio(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  state.counters["frame_ratio"] = benchmark::Counter(
      std::chrono::duration<double>(spent).count() / kFrameSeconds, benchmark::Counter::kAvgIterations);
}

// The bundles' files read whole and checksummed: what any load of them costs at least.
bool ReadAndChecksumBundles() {
  uint32_t crc = 0;
  std::vector<std::string> names;
  for (int c = 1; c <= 10; ++c) names.push_back("Level/chapter" + std::to_string(c) + ".zip");
  names.push_back("Level/colorful.zip");
  names.push_back("Level/mode.zip");
  for (const std::string& name : names) {
    std::optional<std::string> bytes = engine::Files::ReadCapped(engine::Files::Join(engine::Files::AssetsFolder(), name),
                                                                 engine::Bundle::kMaxArchiveBytes);
    if (!bytes) return false;
    crc ^= engine::Crc32(*bytes);
  }
  benchmark::DoNotOptimize(crc);
  return true;
}

void BM_LoadAllChapters(benchmark::State& state) {
  World world;
  DataLevelManager* manager = world.manager();
  std::chrono::steady_clock::duration spent{};
  std::chrono::steady_clock::duration floor{};
  for (auto _ : state) {
    state.PauseTiming();
    const auto floorStart = std::chrono::steady_clock::now();
    if (!ReadAndChecksumBundles()) {
      state.SkipWithError("a level bundle cannot be read: build the assets target first");
      break;
    }
    floor += std::chrono::steady_clock::now() - floorStart;
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int c = 1; c <= 10; ++c) ok = manager->LoadChapter(c) && ok;
    ok = manager->LoadColorful() && ok;
    ok = manager->LoadMode() && ok;
    spent += std::chrono::steady_clock::now() - start;
    if (!ok) {
      state.SkipWithError("a level bundle did not load: build the assets target first");
      break;
    }
    benchmark::DoNotOptimize(manager->allLevelInfo.data());
  }
  ReportFrameRatio(state, spent);
  if (floor.count() > 0) {
    state.counters["floor_ratio"] = std::chrono::duration<double>(spent) / std::chrono::duration<double>(floor);
    state.counters["floor_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(floor).count(),
                                                    benchmark::Counter::kAvgIterations);
  }
  state.counters["levels"] = static_cast<double>(manager->allLevelInfo.size() + manager->allColorfulLevelInfo.size() +
                                                 manager->allModeInfo.size());
}
BENCHMARK(BM_LoadAllChapters)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LoadOneChapter(benchmark::State& state) {
  World world;
  DataLevelManager* manager = world.manager();
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const bool ok = manager->LoadChapter(5);
    spent += std::chrono::steady_clock::now() - start;
    if (!ok) {
      state.SkipWithError("chapter 5 did not load: build the assets target first");
      break;
    }
  }
  ReportFrameRatio(state, spent);
}
BENCHMARK(BM_LoadOneChapter)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EndlessLevelFirstRequest(benchmark::State& state) {
  World world;
  DataLevelManager* manager = world.manager();
  if (!manager->LoadMode()) {
    state.SkipWithError("the building blocks did not load: build the assets target first");
    return;
  }
  std::chrono::steady_clock::duration spent{};
  int level = 1001;
  for (auto _ : state) {
    // Recipes accumulate as they would in play; keep the stored list short so each save stays the
    // size of a player's first endless levels.
    if (manager->allInfinityLevelInfo.size() >= 20) manager->allInfinityLevelInfo.clear();
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(manager->GetLevelInfo(level++, false));
    spent += std::chrono::steady_clock::now() - start;
  }
  ReportFrameRatio(state, spent);
}
BENCHMARK(BM_EndlessLevelFirstRequest)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EndlessLevelAgain(benchmark::State& state) {
  World world;
  DataLevelManager* manager = world.manager();
  if (!manager->LoadMode() || !manager->GetLevelInfo(1500, false)) {
    state.SkipWithError("the building blocks did not load: build the assets target first");
    return;
  }
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(manager->GetLevelInfo(1500, false));
    spent += std::chrono::steady_clock::now() - start;
  }
  ReportFrameRatio(state, spent);
}
BENCHMARK(BM_EndlessLevelAgain)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_EndlessLevelByNumber(benchmark::State& state) {
  World world;
  DataLevelManager* manager = world.manager();
  if (!manager->LoadMode()) {
    state.SkipWithError("the building blocks did not load: build the assets target first");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  size_t rows = 0;
  for (auto _ : state) {
    manager->allInfinityLevelInfo.clear();  // a first request every time
    std::optional<LevelInfo> record = manager->GetLevelInfo(level, false);
    if (!record) {
      state.SkipWithError("the endless level was not made");
      break;
    }
    rows = DataLevelManager::SplitStrAndChangeToListString((*record)[LevelRecord::TypeGrid]).size();
    benchmark::DoNotOptimize(record->data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_EndlessLevelByNumber)->Arg(1001)->Arg(10100)->Arg(50000000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
