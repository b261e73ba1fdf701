/*
 * Draws frames from one shared state object: items from the world components and the draw
 * callbacks are gathered into one list, sorted and handed to the device. Frames start from the
 * main loop's render hook or from a direct capture or draw call, and both routes pass through
 * DrawFrame. The camera holds the wanted size, and the device is re-opened when its own size
 * differs. Nothing is drawn until Init has succeeded, and Init may be called again after Shutdown.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

struct Callback {
  Renderer::CallbackId id = 0;
  int order = 0;
  Renderer::DrawCallback fn;
};

struct RendererState {
  bool initialized = false;
  bool headless = true;
  detail::RenderDevice device;
  DrawList list;
  std::vector<std::string> screenshots;
  std::vector<Callback> callbacks;
  Renderer::CallbackId nextCallback = 1;
  MainLoop::HookId renderHook = 0;
  MainLoop::HookId resetHook = 0;
  RenderStats stats;
};
RendererState& S() {
  static RendererState s;
  return s;
}

// Opens the output at the camera's size. A failed window or window renderer turns headless on in
// the shared state, so later re-opens stay off-screen until Init(false) is called again.
bool OpenDevice() {
  RendererState& s = S();
  Camera& cam = Camera::main();
  int w = cam.pixelWidth(), h = cam.pixelHeight();
  if (w <= 0 || h <= 0) {
    Log::Error("Screen size must be positive");
    return false;
  }
  if (!s.headless) {
    // A window of another size is replaced, not resized; the test below then creates the new one.
    if (Window::IsOpen() && (Window::Width() != w || Window::Height() != h)) Window::Destroy();
    if (!Window::IsOpen() && !Window::Create(w, h)) {
      Log::Warning("No window; drawing off-screen only when a screenshot is asked for");
      s.headless = true;
    } else if (s.device.OpenWindow(Window::Handle(), w, h)) {
      return true;
    } else {
      Window::Destroy();
      s.headless = true;
    }
  }
  return s.device.OpenSoftware(w, h);
}

// The output follows the camera's screen size, so a test or a resize only has to set that.
void EnsureDeviceSize() {
  RendererState& s = S();
  Camera& cam = Camera::main();
  if (s.device.IsOpen() && s.device.width() == cam.pixelWidth() && s.device.height() == cam.pixelHeight()) return;
  s.device.Close();
  OpenDevice();
}

// Rebuilds the list from nothing each frame, so items live for one frame and must be submitted
// again for the next.
void Collect() {
  RendererState& s = S();
  s.list.Clear();
  RenderRegistry::ForEach([&](RenderComponent& c) { c.Submit(s.list); });
  // Copy: a callback may add or remove callbacks.
  std::vector<Callback> callbacks = s.callbacks;
  // Because the loop walks the copy, a callback removed during it still runs this frame, and one
  // added during it first runs in the next. Clips left open by a submitter are popped afterwards,
  // before sorting.
  for (auto& cb : callbacks) cb.fn(s.list);
  while (s.list.clipDepth() > 0) s.list.PopClip();
  s.list.Sort();
}

// The size check comes first, so a camera size changed since the last frame takes effect before
// anything is collected. Totals grow with each call, while the last-frame figures are overwritten
// from the device.
void DrawFrame() {
  RendererState& s = S();
  EnsureDeviceSize();
  Collect();
  s.device.Draw(s.list, Camera::main(), Camera::main().backgroundColor());
  const auto& d = s.device.stats();
  ++s.stats.framesDrawn;
  s.stats.itemsSubmitted += static_cast<int64_t>(s.list.size());
  s.stats.itemsLastFrame = d.items;
  s.stats.geometryCallsLastFrame = d.geometryCalls;
  s.stats.trianglesLastFrame = d.triangles;
}

bool WriteSurface(SDL_Surface* pixels, const std::string& path) {
  TexturePtr t = Texture::Adopt(pixels, "Screenshot");
  return t && t->SavePng(path);
}

}  // namespace

bool Renderer::Init(bool headless) {
  RendererState& s = S();
  // On a repeated Init the device closes before the window, because its renderer may be drawing on
  // that window.
  if (s.initialized) {
    s.device.Close();
    Window::Destroy();
  }
  s.headless = headless;
  s.initialized = true;
  if (!OpenDevice()) {
    s.initialized = false;
    return false;
  }
  // A non-zero id means the hook is already in place, so re-opening doesn't make RenderFrame run
  // twice per loop pass.
  if (!s.renderHook) s.renderHook = MainLoop::AddHook(LoopPhase::Render, [] { RenderFrame(); });
  if (!s.resetHook)
    s.resetHook = MainLoop::AddHook(LoopPhase::WorldReset, [] { Camera::main().ResetView(); });
  return true;
}

void Renderer::Shutdown() {
  RendererState& s = S();
  if (s.renderHook) MainLoop::RemoveHook(s.renderHook);
  if (s.resetHook) MainLoop::RemoveHook(s.resetHook);
  // Zeroed ids let a later Init add the hooks again. Draw callbacks and statistics are kept across
  // a shutdown.
  s.renderHook = s.resetHook = 0;
  s.device.Close();
  Window::Destroy();
  s.list.Clear();
  s.screenshots.clear();
  s.initialized = false;
  Sprite::ClearCache();
  Font::CloseAll();
  detail::ShutdownImageLoading();
  // Other parts (audio, input) may still hold their SDL subsystems.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Renderer::IsInitialized() { return S().initialized; }
bool Renderer::IsHeadless() { return S().headless; }
int Renderer::Width() { return S().device.IsOpen() ? S().device.width() : Camera::main().pixelWidth(); }
int Renderer::Height() { return S().device.IsOpen() ? S().device.height() : Camera::main().pixelHeight(); }

// Before Init only the camera's size changes, and OpenDevice picks it up later.
void Renderer::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Renderer: ignoring screen size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  Camera::main().SetPixelSize(width, height);
  if (S().initialized) EnsureDeviceSize();
}

void Renderer::RequestScreenshot(const std::string& path) {
  if (path.empty()) return;
  if (!S().initialized) Log::Warning("Screenshot asked for before the renderer started: " + path);
  // A request made before Init stays queued and is written by the first frame rendered after it,
  // unless Shutdown clears the queue first.
  S().screenshots.push_back(path);
}

bool Renderer::ScreenshotPending() { return !S().screenshots.empty(); }

bool Renderer::WillDrawThisFrame() {
  const RendererState& s = S();
  return s.initialized && (!s.headless || !s.screenshots.empty());
}

void Renderer::RenderFrame() {
  RendererState& s = S();
  if (!s.initialized) return;
  if (!WillDrawThisFrame()) {
    ++s.stats.framesSkipped;
    return;
  }
  DrawFrame();
  if (!s.screenshots.empty()) {
    std::vector<std::string> paths;
    // Taking the whole queue at once empties it even when a write fails, so a failed path is
    // logged once and not retried on every frame.
    paths.swap(s.screenshots);
    for (const auto& path : paths) {
      // Pixels are read before Present, since SDL doesn't keep the back buffer's contents valid
      // after presenting. Each path reads its own surface, which is handed over to a texture.
      if (WriteSurface(s.device.ReadPixels(), path)) Log::Write("Screenshot written: " + path);
      else Log::Error("Screenshot failed: " + path);
    }
  }
  s.device.Present();
}

bool Renderer::SaveScreenshotNow(const std::string& path) {
  TexturePtr frame = CaptureFrame();
  if (!frame) {
    Log::Error("Screenshot failed (renderer not started): " + path);
    return false;
  }
  if (!frame->SavePng(path)) return false;
  Log::Write("Screenshot written: " + path);
  return true;
}

// Draws even in headless mode and doesn't present, so a window keeps showing its previous picture.
// Queued screenshot requests stay queued, but the frame counts in the statistics.
TexturePtr Renderer::CaptureFrame() {
  RendererState& s = S();
  if (!s.initialized) return nullptr;
  DrawFrame();
  return Texture::Adopt(s.device.ReadPixels(), "Frame");
}

Renderer::CallbackId Renderer::AddDrawCallback(DrawCallback fn, int order) {
  RendererState& s = S();
  Callback cb{s.nextCallback++, order, std::move(fn)};
  // upper_bound inserts after entries of equal order: adding order 0 to orders 0, 0, 5 lands at
  // index 2. The vector thus stays sorted, and Collect can simply walk it.
  auto at = std::upper_bound(s.callbacks.begin(), s.callbacks.end(), order,
                             [](int o, const Callback& c) { return o < c.order; });
  s.callbacks.insert(at, std::move(cb));
  return s.nextCallback - 1;
}

void Renderer::RemoveDrawCallback(CallbackId id) {
  auto& cbs = S().callbacks;
  cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [id](const Callback& c) { return c.id == id; }), cbs.end());
}

void Renderer::DrawNow() {
  if (!S().initialized) return;
  DrawFrame();
  S().device.Present();
}

const RenderStats& Renderer::Stats() { return S().stats; }
void Renderer::ResetStats() { S().stats = {}; }

}  // namespace engine
