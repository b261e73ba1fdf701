// One chain reaction over a full board of 13 columns and 20 rows of bombs and row, column and
// cross lasers, set off by breaking one brick: every brick is reached once, each victim scores,
// asks for the cleared-board check and shows its fly text, and the frame's end destroys them.
// "frame_ratio" is the time of the chain and that frame's end in frames (1.0 = one whole 16.7 ms
// frame); it must stay at or below 1. "bricks" is how many bricks the chain broke (260).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kColumns = 13;
constexpr int kRows = 20;
constexpr int kCodes[] = {14, 15, 16, 17};  // bomb, row, column and cross lasers

int Bricks(const UIBoardLevel* board) {
  int n = 0;
  for (int r = 0; r <= board->Rows(); ++r)
    for (int c = 0; c < board->Columns(); ++c)
      if (auto* b = dynamic_cast<NewBrickParent*>(board->AnchorAt(r, c)); b && !b->IsDead()) ++n;
  return n;
}

UIBoardLevel* FullBoard() {
  engine::MainLoop::ResetWorld();
  auto* control = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
  control->Publish();
  control->mGameLevelColumnCount = kColumns;
  control->mGameLevelScaleRate = UIControl::kBoardColumns / kColumns;
  auto* board = engine::Instantiate<UIBoardLevel>("UIBoardLevel");
  std::vector<std::vector<int32_t>> codes(kRows, std::vector<int32_t>(kColumns));
  std::vector<std::vector<int32_t>> values(kRows, std::vector<int32_t>(kColumns, 5));
  std::vector<std::vector<std::string>> colours(kRows, std::vector<std::string>(kColumns, "0"));
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) codes[r][c] = kCodes[engine::Random::Range(0, 4)];
  board->StarGame(codes, values, colours, kColumns, kRows + 2);
  engine::MainLoop::RunFrame();
  return board;
}

void BM_ChainOverFullBoard(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Random::InitState(13);
  // The interface's fly texts come from their own template, one per victim.
  int broken = 0;
  double total = 0;
  for (auto _ : state) {
    UIBoardLevel* board = FullBoard();
    const int before = Bricks(board);
    auto* first = dynamic_cast<NewBrickParent*>(board->AnchorAt(kRows / 2 + 2, kColumns / 2));
    const auto start = std::chrono::steady_clock::now();
    first->Death(first->ScoreCheckPoint(), true, true);
    engine::MainLoop::RunFrame();
    const auto spent = std::chrono::steady_clock::now() - start;
    broken = before - Bricks(board);
    if (broken != kColumns * kRows) {
      state.SkipWithError("the chain did not reach every brick");
      break;
    }
    const double seconds = std::chrono::duration<double>(spent).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["frame_ratio"] = benchmark::Counter(total / kFrameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["bricks"] = broken;
  engine::MainLoop::ResetWorld();
}

}  // namespace

BENCHMARK(BM_ChainOverFullBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
