#pragma once
// The game window (window mode only). The renderer opens it; input reads SDL's events.
//
// Events: engine/input owns the SDL event queue. It calls SDL_PollEvent once per frame in its
// BeginFrame hook and turns SDL_QUIT into MainLoop::Quit(); nothing here reads events. Pointer
// positions in those events are already in game screen pixels (the renderer's logical size, so
// they do not depend on the window's size on the desktop); input only flips y to the engine's
// lower-left origin: y = Camera::main().pixelHeight() - event y.
#include <cstdint>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
 public:
  // A portrait window showing the game screen of width x height pixels, shrunk to fit the
  // display when needed (the picture keeps its aspect and its pixel coordinates). Resizable.
  static bool Create(int width, int height, const std::string& title = "Plinkora");
  static void Destroy();
  static bool IsOpen();
  // The game screen size the window shows (not its size on the desktop).
  static int Width();
  static int Height();
  // For SDL calls that need it (null while closed).
  static SDL_Window* Handle();
  // SDL's id of the window, to match window events (0 while closed).
  static uint32_t Id();
};

}  // namespace engine
