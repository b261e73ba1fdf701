// The cost of saving a player record: one Prefs::SetString of a ~1 KB JSON text, which commits and
// waits for the disk (WAL, synchronous FULL). Reported against the 16.7 ms frame budget as
// "frame_ratio" (1.0 = one whole frame). The store sits in a folder under the working directory,
// so run it from a folder on the disk the game would use (/tmp is often in memory, where fsync is free).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/storage/Prefs.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

std::string Record(int n) {
  std::string text = "{\"coins\":" + std::to_string(n) + ",\"nowDay\":27,\"levels\":[";
  for (int i = 0; text.size() < 1000; ++i) text += (i ? "," : "") + std::string("{\"levelState\":2,\"starNum\":3}");
  return text + "]}";
}

class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::current_path() / ".bench-prefs-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : ".";
    engine::Prefs::Open(path_ + "/prefs.db");
  }
  ~StoreFolder() {
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

void ReportFrameRatio(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  state.counters["frame_ratio"] = benchmark::Counter(
      std::chrono::duration<double>(spent).count() / kFrameSeconds, benchmark::Counter::kAvgIterations);
}

void BM_PrefsSaveRecord(benchmark::State& state) {
  StoreFolder folder;
  int n = 0;
  const std::string first = Record(0);
  state.SetLabel(std::to_string(first.size()) + " byte record");
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    std::string text = Record(++n);
    auto start = std::chrono::steady_clock::now();
    engine::Prefs::SetString("UserData", text);
    spent += std::chrono::steady_clock::now() - start;
  }
  ReportFrameRatio(state, spent);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(first.size()));
}
BENCHMARK(BM_PrefsSaveRecord)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reading the record back at start-up, for comparison: no disk wait.
void BM_PrefsLoadRecord(benchmark::State& state) {
  StoreFolder folder;
  engine::Prefs::SetString("UserData", Record(1));
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine::Prefs::GetString("UserData"));
    spent += std::chrono::steady_clock::now() - start;
  }
  ReportFrameRatio(state, spent);
}
BENCHMARK(BM_PrefsLoadRecord)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
