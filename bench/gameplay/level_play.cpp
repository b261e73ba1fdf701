// A level played on the real in-game screen, built as the game builds it (canvas, controller,
// pools, the screen's template with its board, launcher and aim line), headless.
//
//   BM_WholeLevel/L   level L of the shipped chapters from its first shot to its win or loss,
//                     aimed by a fixed rule (a cycle of angles), one frame of 1/60 s at a time.
//                     sim_per_cpu = simulated game seconds per second of this process's
//                     processor time, one core (goal >= 500); vs_goal = sim_per_cpu / 500;
//                     sim_per_wall the same by the wall clock (lower on a loaded machine).
//   BM_AimCasts       one frame's aim while dragging on a full 11 x 13 board with the super aim
//                     (four circle casts against the real colliders, and the redraw of the
//                     segments); frame_percent = its cost in per cent of 16.7 ms (goal <= 5). Two legs
//                     (no super aim) are measured as BM_AimCasts/2 for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <iterator>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UILine.h"
#include "gameplay/UIShooterLevel.h"
#include "gameplay/WidgetPool.h"
#include "screens/UIControl.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 500.0;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFrameLimit = 400000;
const float kAims[] = {62, 97, 121, 78, 109, 55, 134, 88};

class Session {
 public:
  Session() {
    folder_ = std::filesystem::temp_directory_path() / ("plinkora-bench-level-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    engine::AppConfig::Current().dataDir = folder_.string();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::AppConfig::Current().headless = true;
    engine::Log::SetEnabled(false);
    engine::MainLoop::SetVirtualClock(true);
    engine::Tweens::EnsureHooked();
  }
  ~Session() {
    engine::MainLoop::ResetWorld();
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // A fresh world with the in-game screen; false when it could not be built.
  bool Build() {
    engine::MainLoop::ResetWorld();
    engine::Prefs::Close();
    std::filesystem::remove(folder_ / "prefs.db");
    engine::Prefs::Open((folder_ / "prefs.db").string());
    engine::Random::InitState(11);
    engine::Time::SetTimeScale(1);
    engine::Camera::main().SetPixelSize(720, 1280);
    engine::SceneObject* canvasObject = engine::SceneObject::Create<engine::RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(1);
    canvas->UpdateLayout();
    control = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
    control->canvas = canvas;
    control->canvasScaler = scaler;
    control->Publish();
    WidgetPool::Instance()->Init();
    screen = engine::Instantiate<UIGameLevel>("UIGameLevel", &canvas->transform());
    if (!screen) return false;
    control->uiGameLevel = screen;
    screen->InitWidgets();
    return true;
  }

  std::filesystem::path folder_;
  UIControl* control = nullptr;
  UIGameLevel* screen = nullptr;
};

Session& S() {
  static Session s;
  return s;
}

void BM_WholeLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double simulated = 0, wall = 0, cpu = 0;
  int shots = 0;
  bool won = false;
  for (auto _ : state) {
    state.PauseTiming();
    if (!S().Build() || !DataLevelManager::Instance()->LoadChapter(1)) {
      state.SkipWithError("the in-game screen or the chapter did not load");
      return;
    }
    std::optional<LevelInfo> info = DataLevelManager::Instance()->GetLevelInfo(level, false);
    if (!info) {
      state.SkipWithError("no such level");
      return;
    }
    S().control->SetCurrentGameLevel(level, *info);
    S().screen->Show(false);
    engine::MainLoop::RunFrame();
    engine::MainLoop::RunFrame();
    UIShooterLevel* shooter = S().screen->mShooter;
    const double start = engine::Time::time();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    const std::clock_t c0 = std::clock();
    int frames = 0;
    std::string play = S().screen->PlayState();
    for (; frames < kFrameLimit && play != "won" && play != "lost"; ++frames) {
      if (play == "aim" && !shooter->hadShootBall && !S().screen->GetBoardMoving()) {
        const float aim = kAims[shots % std::size(kAims)];
        shooter->ReadyToShoot(aim);
        shooter->Shoot(aim);
        ++shots;
      }
      engine::MainLoop::RunFrame();
      play = S().screen->PlayState();
    }
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    simulated += engine::Time::time() - start;
    won = play == "won";
    benchmark::DoNotOptimize(frames);
  }
  // On a shared machine the wall clock counts other programs' time too; the processor time of
  // this one is what one core gives it.
  const double ratio = cpu > 0 ? simulated / cpu : 0;
  state.counters["sim_per_cpu"] = ratio;
  state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
  state.counters["vs_goal"] = ratio / kGoal;
  state.counters["shots"] = shots / static_cast<double>(state.iterations());
  state.counters["won"] = won ? 1 : 0;
  state.SetLabel("simulated " + std::to_string(simulated / static_cast<double>(state.iterations())) + " s per play");
}
BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(12)->Arg(47)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AimCasts(benchmark::State& state) {
  const bool superAim = state.range(0) == 4;
  if (!S().Build()) {
    state.SkipWithError("the in-game screen did not build");
    return;
  }
  // Every cell of the first 11 rows a brick: the board as full as a level lays it out.
  std::string types, values;
  for (int r = 0; r < 11; ++r) {
    if (r) types += ",", values += ",";
    for (int c = 0; c < 11; ++c) {
      types += c ? ";1" : "1";
      values += c ? ";20" : "20";
    }
  }
  UIControl* control = S().control;
  control->mGameLevelId = 60;
  control->mGameLevelColumnCount = 11;
  control->mGameLevelRowCount = 13;
  control->mGameLevelBallCount = 100;
  control->mGameLevelTargetScore = 1000;
  control->mGameLevelBrickType = types;
  control->mGameLevelBrickValue = values;
  control->mGameLevelScaleRate = 1;
  S().screen->Show(false);
  engine::MainLoop::RunFrame();
  engine::MainLoop::RunFrame();
  UILine* line = S().screen->mShooter->mLine;
  float angle = 20;
  const std::clock_t c0 = std::clock();
  for (auto _ : state) {
    line->Aim(angle, superAim);
    angle = angle >= 160 ? 20 : angle + 1.7f;
    benchmark::DoNotOptimize(line->ContactPoints().size());
  }
  const double perAim = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
  state.counters["frame_percent"] = perAim / kFrameSeconds * 100;
}
BENCHMARK(BM_AimCasts)->Arg(4)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
