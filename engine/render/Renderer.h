#pragma once
// The frame renderer. Init(headless=false) opens the window (portrait, the game's screen size)
// and draws every frame there; Init(headless=true) opens no window and draws only frames whose
// picture is wanted (a screenshot), into an off-screen surface, so ordinary headless frames cost
// nothing. Both draw the same list the same way.
//
// Each drawn frame, in the main loop's Render phase: every enabled world renderer (RenderComponent)
// and every draw callback (the interface) submits its items to one DrawList, the list is sorted
// (see DrawList.h) and drawn; a screenshot asked for before then is written at the end of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

struct RenderStats {
  int64_t framesDrawn = 0;
  int64_t framesSkipped = 0;  // headless frames without a picture wanted
  int64_t itemsSubmitted = 0;  // over all drawn frames
  int itemsLastFrame = 0;
  int geometryCallsLastFrame = 0;
  int trianglesLastFrame = 0;
};

class Renderer {
 public:
  using CallbackId = uint64_t;
  using DrawCallback = std::function<void(DrawList&)>;

  // Opens the output and hooks into the main loop. A window that cannot be opened falls back to
  // the off-screen surface with a log line. Calling it again re-opens with the new mode.
  static bool Init(bool headless);
  // Frees every texture, text line and font; SDL_image and SDL_ttf shut down; the window closes.
  static void Shutdown();
  static bool IsInitialized();
  static bool IsHeadless();

  // Output size in pixels (the camera's screen size follows it).
  static int Width();
  static int Height();
  // Changes the output size (a resize, a test of another screen); re-opens the output.
  static void SetScreenSize(int width, int height);

  // Written at the end of this frame's render (or the next frame's, when asked after it).
  // Several requests in one frame each get the same picture.
  static void RequestScreenshot(const std::string& path);
  static bool ScreenshotPending();
  // Draws the current scene now and writes it (exit screenshots); false when it fails.
  static bool SaveScreenshotNow(const std::string& path);
  // Draws the current scene now and returns its pixels; null when the renderer is not open.
  static TexturePtr CaptureFrame();
  // Draws the current scene now, whatever the mode, keeping no picture (benchmarks, tools).
  static void DrawNow();

  // True when the current frame will be drawn: always with a window, headless only when a
  // screenshot is pending.
  static bool WillDrawThisFrame();

  // Called in each drawn frame after the world renderers, by ascending order then the order
  // they were added. The interface submits its canvases here.
  static CallbackId AddDrawCallback(DrawCallback fn, int order = 0);
  static void RemoveDrawCallback(CallbackId id);

  static const RenderStats& Stats();
  static void ResetStats();

  // The frame work itself (the Render hook calls it); draws when WillDrawThisFrame().
  static void RenderFrame();
};

}  // namespace engine
