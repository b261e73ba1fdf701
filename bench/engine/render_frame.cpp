// Cost of drawing one headless frame of an interface-like screen into the off-screen surface,
// as a share of the 16.7 ms frame budget at 60 frames a second; budget_ratio below 1 means a
// drawn frame fits in a frame. The sprite series keeps every sprite the same size as the count
// grows (so it measures sprites, not filled area); the screenshot figure is a whole screenshot:
// the frame drawn and encoded as a PNG file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

// The shipped interface pictures, or flat stand-ins when the shipped folder was not generated.
std::vector<SpritePtr> Pictures() {
  std::vector<SpritePtr> pics = Sprite::LoadAll("Textures/UI");
  if (pics.size() >= 8) return pics;
  for (int i = 0; i < 16; ++i) {
    TexturePtr t = Texture::Create(96, 96, {0.2f + 0.05f * i, 0.5f, 1 - 0.05f * i, 1}, "Stand-in");
    pics.push_back(Sprite::Create(t));
  }
  return pics;
}

struct Scene {
  std::vector<TextRenderer*> counters;
};

// A grid of icons and panels with labels, like a store or a level map page, plus a few texts
// that change every frame (counters, timers).
// spriteSize > 0: every sprite that many world units across, laid out in rows that wrap over
// the view (overlapping once they fill it); otherwise each fills its cell of the grid.
Scene BuildScreen(int sprites, int texts, float spriteSize = 0) {
  Scene scene;
  auto pics = Pictures();
  Rect view = Camera::main().ViewRect();
  int columns = 8;
  int rows = (sprites + columns - 1) / columns;
  float cellW = view.width / columns, cellH = view.height / static_cast<float>(std::max(rows, 1));
  for (int i = 0; i < sprites; ++i) {
    SceneObject* o = SceneObject::Create("Icon" + std::to_string(i));
    o->transform().SetPosition({view.x + cellW * (static_cast<float>(i % columns) + 0.5f),
                                view.y + cellH * (static_cast<float>(i / columns) + 0.5f), 0});
    const SpritePtr& s = pics[static_cast<size_t>(i) % pics.size()];
    float m = std::max(s->size().x, s->size().y);
    float k = (spriteSize > 0 ? spriteSize : std::min(cellW, cellH) * 0.9f) / std::max(m, 1e-3f);
    if (spriteSize > 0) {
      // A fixed pitch of one size: rows wrap, and further sprites lie over the earlier ones.
      const int perRow = std::max(1, static_cast<int>(view.width / spriteSize));
      const int perView = perRow * std::max(1, static_cast<int>(view.height / spriteSize));
      const int at = i % perView;
      o->transform().SetPosition({view.x + spriteSize * (static_cast<float>(at % perRow) + 0.5f),
                                  view.y + spriteSize * (static_cast<float>(at / perRow) + 0.5f), 0});
    }
    o->transform().SetLocalScale({k, k, 1});
    auto* r = o->AddComponent<SpriteRenderer>(s);
    r->SetSortingOrder(i % 3);
  }
  for (int i = 0; i < texts; ++i) {
    SceneObject* o = SceneObject::Create("Label" + std::to_string(i));
    o->transform().SetPosition({view.x + cellW * (static_cast<float>(i % columns) + 0.5f),
                                view.y + cellH * (static_cast<float>(i / columns) + 0.2f), -1});
    auto* t = o->AddComponent<TextRenderer>();
    t->SetText(i % 4 == 0 ? "x" + std::to_string(i * 5) : "Level " + std::to_string(i + 1));
    t->SetFontSize(0.22f);
    t->SetBold(i % 2 == 0);
    if (i % 5 == 0) t->SetOutline(Color::Black(), 0.02f);
    t->SetSortingOrder(10);
    if (i % 16 == 0) scene.counters.push_back(t);
  }
  return scene;
}

void RunFrames(benchmark::State& state, int sprites, int texts, float spriteSize = 0) {
  Log::SetStderr(false);
  MainLoop::ResetWorld();
  Renderer::Init(true);
  Renderer::ResetStats();
  Scene scene = BuildScreen(sprites, texts, spriteSize);
  Renderer::DrawNow();  // uploads and text lines happen once, as in a running game
  double totalMs = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    for (TextRenderer* t : scene.counters) t->SetText(std::to_string(frame));
    auto start = std::chrono::steady_clock::now();
    Renderer::DrawNow();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++frame;
  }
  double perFrame = frame > 0 ? totalMs / static_cast<double>(frame) : 0;
  state.counters["frame_ms"] = perFrame;
  state.counters["budget_ratio"] = perFrame / kBudgetMs;
  state.counters["items"] = Renderer::Stats().itemsLastFrame;
  state.counters["draw_calls"] = Renderer::Stats().geometryCallsLastFrame;
  MainLoop::ResetWorld();
  Renderer::Shutdown();
}

void BM_InterfaceScreenFrame(benchmark::State& state) { RunFrames(state, 300, 150); }
BENCHMARK(BM_InterfaceScreenFrame)->Unit(benchmark::kMillisecond);

// Sprites of 0.6 world units (77 interface units) each, however many there are.
void BM_SpritesOnlyFrame(benchmark::State& state) {
  RunFrames(state, static_cast<int>(state.range(0)), 0, 0.6f);
}
BENCHMARK(BM_SpritesOnlyFrame)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ScreenshotWithPng(benchmark::State& state) {
  // The interface screen drawn and written as a PNG, as --screenshot does.
  Log::SetStderr(false);
  MainLoop::ResetWorld();
  Renderer::Init(true);
  BuildScreen(300, 150);
  Renderer::DrawNow();
  const std::string path = std::string(PLINKORA_BINARY_DIR) + "/bench_screenshot.png";
  double totalMs = 0;
  int64_t shots = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!Renderer::SaveScreenshotNow(path)) {
      state.SkipWithError("screenshot not written");
      break;
    }
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++shots;
  }
  const double perShot = shots > 0 ? totalMs / static_cast<double>(shots) : 0;
  state.counters["screenshot_ms"] = perShot;
  state.counters["budget_ratio"] = perShot / kBudgetMs;
  std::remove(path.c_str());
  MainLoop::ResetWorld();
  Renderer::Shutdown();
}
BENCHMARK(BM_ScreenshotWithPng)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameWithoutScreenshot(benchmark::State& state) {
  // The common headless frame: the render phase skips everything.
  Log::SetStderr(false);
  MainLoop::ResetWorld();
  Renderer::Init(true);
  Renderer::ResetStats();
  BuildScreen(300, 150);
  for (auto _ : state) Renderer::RenderFrame();
  state.counters["frames_drawn"] = static_cast<double>(Renderer::Stats().framesDrawn);
  state.counters["frames_skipped"] = static_cast<double>(Renderer::Stats().framesSkipped);
  MainLoop::ResetWorld();
  Renderer::Shutdown();
}
BENCHMARK(BM_HeadlessFrameWithoutScreenshot);

}  // namespace

BENCHMARK_MAIN();
