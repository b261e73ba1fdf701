/*
 * Opens and closes the single SDL window and keeps its state in one static record. Create starts
 * SDL's video part before the window, and Destroy undoes both in reverse order. The stored width
 * and height are those of the game screen, not of the window on the desktop.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct WindowState {
  SDL_Window* window = nullptr;
  int width = 0;
  int height = 0;
  bool videoUp = false;
};
WindowState& State() {
  static WindowState s;
  return s;
}
}  // namespace

bool Window::Create(int width, int height, const std::string& title) {
  WindowState& s = State();
  // An open window is closed first, even when the new size is then rejected.
  if (s.window) Destroy();
  if (width <= 0 || height <= 0) {
    Log::Error("Window size must be positive");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("Video could not start: ") + SDL_GetError());
    return false;
  }
  s.videoUp = true;
  // Keep the whole portrait screen visible on a landscape desktop.
  float scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The factor never exceeds 1, so a small screen is not enlarged. A 1080x1920 screen on a
    // usable area of 1920x1040 is limited by height: 0.95 * 1040 / 1920, about 0.51.
    scale = std::min({1.0f, 0.95f * static_cast<float>(usable.h) / static_cast<float>(height),
                      0.95f * static_cast<float>(usable.w) / static_cast<float>(width)});
  }
  int ww = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
  int wh = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
  s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    Log::Warning(std::string("Window could not be opened: ") + SDL_GetError());
    // SDL counts subsystem starts, so each successful one needs exactly one quit; clearing videoUp
    // stops Destroy from quitting again.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoUp = false;
    return false;
  }
  s.width = width;
  s.height = height;
  return true;
}

void Window::Destroy() {
  WindowState& s = State();
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  s.width = s.height = 0;
  if (s.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoUp = false;
}

bool Window::IsOpen() { return State().window != nullptr; }
int Window::Width() { return State().width; }
int Window::Height() { return State().height; }
SDL_Window* Window::Handle() { return State().window; }
uint32_t Window::Id() { return State().window ? SDL_GetWindowID(State().window) : 0; }

}  // namespace engine
