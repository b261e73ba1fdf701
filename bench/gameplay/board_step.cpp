// The board in play, built as the game builds it (board template, walls, border, dead line,
// pieces from the cell-code factory, balls from the ball template).
//
//   BM_BoardStep/swept:1  one fixed step (physics and every contact callback: brick hits, wall
//                         corrections, border ends) of an 11 x 20 board holding every piece kind
//                         built so far (plain, tall, wide and square bricks, some under ice) with
//                         1,000 balls in flight; balls that end their flight are shot again.
//                         step_budget = cost of a step / 20 ms. swept:0 is the same scene with
//                         every ball on Box2D's general path, for comparison.
//   BM_TurnEnd            the turn end of a full 13 x 20 board: props and temporary pieces,
//                         win check, floor step of every piece, the new row and the save of
//                         the board record; frame_budget = cost / 16.7 ms.
//   BM_BoardSave          the save of that board alone, for the share the store's write takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/Prefs.h"
#include "gameplay/NewBall.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBalls = 1000;
// Every kind built so far, cycled over the cells (multi-cell pieces take what they cover).
const std::vector<int> kKinds = {1, 81, 87, 1, 88, 201, 82, 1, 89, 401, 83, 90, 1, 84, 91, 85, 92, 86, 93, 601};

class Session {
 public:
  Session() {
    folder_ = std::filesystem::temp_directory_path() / ("plinkora-bench-board-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    engine::AppConfig::Current().dataDir = folder_.string();
    engine::AppConfig::Current().headless = true;
    engine::Log::SetEnabled(false);
    engine::Prefs::Open((folder_ / "prefs.db").string());
  }
  ~Session() {
    engine::MainLoop::ResetWorld();
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

UIBoardLevel* BuildBoard(int columns, int rows, int levelRows, int hp, bool mixed) {
  engine::MainLoop::ResetWorld();
  engine::Random::InitState(11);
  auto* control = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
  control->Publish();
  control->mGameLevelColumnCount = columns;
  control->mGameLevelRowCount = rows;
  control->mGameLevelScaleRate = 11.0f / static_cast<float>(columns);
  control->mGameLevelTargetScore = 1000;
  auto* world = engine::SceneObject::Create("World");
  const float k = 1.0f / UIBoardLevel::kBoardUnitsPerWorldUnit;
  world->transform().SetLocalScale({k, k, 1});
  auto* board = engine::Instantiate<UIBoardLevel>("UIBoardLevel", &world->transform());
  std::vector<std::vector<int32_t>> types, values;
  for (int r = 0; r < levelRows; ++r) {
    std::vector<int32_t> row;
    for (int c = 0; c < columns; ++c) row.push_back(mixed ? kKinds[static_cast<size_t>(r * columns + c) % kKinds.size()] : 1);
    types.push_back(row);
    values.emplace_back(static_cast<size_t>(columns), hp);
  }
  board->StarGame(types, values, {}, columns, rows);
  return board;
}

void ShootAgain(NewBall* ball) {
  const float a = engine::Random::Range(20.0f, 160.0f) * engine::kDeg2Rad;
  ball->isRecycled = false;
  ball->mRank = 1;
  ball->InitShoot(engine::Vec2{std::cos(a), std::sin(a)} * 12.0f, ShootAgain);
  ball->Shoot();
}

void BM_BoardStep(benchmark::State& state) {
  Session session;
  const bool swept = state.range(0) != 0;
  UIBoardLevel* board = BuildBoard(11, 20, 18, 1000000, true);
  engine::Physics2D::SetSweptBalls(swept);
  for (int i = 0; i < kBalls; ++i) {
    NewBall* ball = NewBall::Creat();
    ball->InitForNormal(board->mLauncherLine, 1);
    ShootAgain(ball);
  }
  // Let the stream spread over the board.
  for (int i = 0; i < 100; ++i) engine::Physics2D::Simulate(kStep);
  if (swept && engine::Physics2D::sweptBodyCount() != kBalls) {
    state.SkipWithError("balls are not on the swept path");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::Physics2D::Simulate(kStep);
    total += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  const double step = total / static_cast<double>(state.iterations());
  state.counters["step_budget"] = step / kStep;
  state.counters["swept_balls"] = engine::Physics2D::sweptBodyCount();
  state.counters["contacts"] = engine::Physics2D::contactCount();
  engine::Physics2D::SetSweptBalls(true);
}

BENCHMARK(BM_BoardStep)->ArgName("swept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_TurnEnd(benchmark::State& state) {
  Session session;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Rows 2 to 19 full, more rows to come.
    UIBoardLevel* board = BuildBoard(13, 20, 30, 5, false);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    board->UpdateNextFloor();
    total += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  state.counters["frame_budget"] = total / static_cast<double>(state.iterations()) / kFrame;
}

BENCHMARK(BM_TurnEnd)->Iterations(30)->Unit(benchmark::kMillisecond);

// The save alone (grid entries, JSON record, durable store write), the part of the turn end
// that waits for the disk.
void BM_BoardSave(benchmark::State& state) {
  Session session;
  UIBoardLevel* board = BuildBoard(13, 20, 30, 5, false);
  double total = 0;
  for (auto _ : state) {
    ++board->mCurrentScore;  // a changed record, as at every turn end
    const auto t0 = Clock::now();
    board->RecordBoardInfo();
    total += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  state.counters["frame_budget"] = total / static_cast<double>(state.iterations()) / kFrame;
}

BENCHMARK(BM_BoardSave)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
