// The road from start to play, as the executable runs it (headless, virtual clock):
//
//   BM_ColdStart     a fresh data folder to the first interactive frame (level 1 on a first run):
//                    frames = frames run, loading_frames = frames until the start sequence has
//                    finished every load step (progress 100), loading_budget = loading_frames /
//                    60 (the goal is 1 or less); the time is the wall time of one whole start.
//                    The loading view itself climbs one percent a fixed step, so it shows "100%"
//                    about 120 frames in whatever the loads cost.
//   BM_MapScroll     one frame of the level map while it coasts at full speed (rows recycled as
//                    they leave the view), with its drawing into the off-screen surface;
//                    frame_budget = cost / 16.7 ms (goal: 0.25 or less). draw:0 is the frame's
//                    work alone.
//   BM_MapStill      the same frame with the map at rest, as the peer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "data/records/DataStatistics.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "screens/UIControl.h"
#include "screens/UIHome.h"
#include "screens/UILevel.h"
#include "screens/UILoadingScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;
// A hard fling: units of the reference canvas a second.
constexpr float kFullSpeed = 8000.0f;
constexpr int kFrameLimit = 1000;

class Session {
 public:
  Session() {
    folder_ = std::filesystem::temp_directory_path() / ("plinkora-bench-startup-" + std::to_string(getpid()));
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::AppConfig::Current().headless = true;
    engine::MainLoop::SetVirtualClock(true);
    engine::Tweens::EnsureHooked();
    engine::Log::SetEnabled(false);
    engine::Renderer::Init(true);
  }
  ~Session() {
    Close();
    engine::Renderer::Shutdown();
  }
  void Fresh() {
    Close();
    std::filesystem::create_directories(folder_);
    engine::AppConfig::Current().dataDir = (folder_ / "data").string();
    engine::Prefs::Open((folder_ / "prefs.db").string());
    engine::Random::InitState(3);
  }
  void Close() {
    engine::MainLoop::ResetWorld();
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

bool Interactive() {
  const UIControl* c = UIControl::gUIControl;
  return c && c->uiLoadingScene && c->uiLoadingScene->mProgress == 100 &&
         !c->uiLoadingScene->gameObject()->activeSelf();
}

// Runs the start; the frames to the first interactive frame and to the last load step.
void Start(int& frames, int& loading) {
  engine::SceneManager::LoadSceneImmediate("MainScene");
  frames = 0;
  loading = -1;
  while (!Interactive() && frames < kFrameLimit) {
    engine::MainLoop::RunFrame();
    ++frames;
    if (loading < 0 && UIControl::gUIControl && UIControl::gUIControl->mLoadingProgress == 100) loading = frames;
  }
}

void BM_ColdStart(benchmark::State& state) {
  Session session;
  int frames = 0, loading = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.Fresh();
    state.ResumeTiming();
    Start(frames, loading);
  }
  state.counters["frames"] = frames;
  state.counters["loading_frames"] = loading;
  state.counters["loading_budget"] = loading / 60.0;
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// The map of a returning player, shown from home.
UILevel* OpenMap(Session& session) {
  session.Fresh();
  int frames = 0, loading = 0;
  Start(frames, loading);
  DataStatistics::Instance()->StartBattle();
  engine::MainLoop::ResetWorld();
  Start(frames, loading);
  UIControl* c = UIControl::gUIControl;
  c->uiHome->ShowLevel();
  for (int i = 0; i < 10; ++i) engine::MainLoop::RunFrame();
  return c->GetLevelView();
}

void MapFrames(benchmark::State& state, bool moving, bool draw) {
  Session session;
  UILevel* map = OpenMap(session);
  engine::ScrollRect* scroll = map ? map->uiNBScrollView->mScrollRect.Get() : nullptr;
  if (!scroll) {
    state.SkipWithError("no level map");
    return;
  }
  engine::RectTransform* content = scroll->content();
  float direction = -1;  // content moving down shows later rows
  double totalMs = 0;
  int64_t n = 0;
  int rowsMoved = 0;
  int lastIndex = map->uiNBScrollView->currentIndex;
  for (auto _ : state) {
    if (moving) {
      const float y = content->anchoredPosition().y;
      const float lowest = static_cast<engine::RectTransform*>(&scroll->transform())->rect().height - content->rect().height;
      if (y <= lowest + 500) direction = 1;
      if (y >= -500) direction = -1;
      scroll->SetVelocity({0, direction * kFullSpeed});
    }
    const auto t0 = Clock::now();
    engine::MainLoop::RunFrame();
    if (draw) engine::Renderer::DrawNow();
    totalMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ++n;
    if (map->uiNBScrollView->currentIndex != lastIndex) ++rowsMoved;
    lastIndex = map->uiNBScrollView->currentIndex;
  }
  state.counters["rows_recycled"] = rowsMoved;
  state.counters["frame_budget"] = n ? totalMs / static_cast<double>(n) / kFrameMs : 0;
}

void BM_MapScroll(benchmark::State& state) { MapFrames(state, true, state.range(0) != 0); }
void BM_MapStill(benchmark::State& state) { MapFrames(state, false, state.range(0) != 0); }
BENCHMARK(BM_MapScroll)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_MapStill)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
