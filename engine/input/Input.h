#pragma once
// Touch, mouse and keyboard, read by game code once per frame.
//
// Screen coordinates are pixels with the origin at the lower-left corner and y growing upwards
// (the convention of the camera, the interface and the scripted runs). The mouse's left button
// and the first finger are one pointer: touchCount() is 1 while it is down and in the frame it is
// released. Right and middle mouse buttons (1, 2) only answer GetMouseButton*.
//
// The state is advanced in the BeginFrame phase of the main loop: Install() hooks it, pumping
// SDL's events in window mode (SDL_QUIT quits the loop). Scripted runs and tests inject events
// with the Inject* calls instead; they count for the frame they are injected in.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// One change of the pointer, in the order it happened within the frame; the event system
// routes these to the interface.
struct PointerInputEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  Vec2 position;
};

class Input {
 public:
  // Hooks the per-frame step (idempotent). pumpSdl: read SDL's event queue each frame (window mode).
  static void Install(bool pumpSdl);
  static void Uninstall();
  static bool Installed();

  // Pointer (mouse button 0 / first finger).
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // went up this frame
  static Vec3 mousePosition();                 // z is 0
  static Vec2 mouseScrollDelta();              // wheel steps this frame (x, y)
  static int touchCount();
  static Touch GetTouch(int index);            // index 0 only; a default touch otherwise
  static bool touchSupported() { return true; }

  // Keyboard.
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // The text typed this frame (UTF-8), as the keyboard's layout gives it; empty while suspended.
  static const std::string& inputString();
  // The back key (Escape; Android's back button arrives as Escape too) went down this frame.
  static bool BackPressed() { return GetKeyDown(KeyCode::Escape); }

  // The pointer's changes of this frame, oldest first. The interface routes these, also while
  // game input is suspended.
  static const std::vector<PointerInputEvent>& PointerEvents();

  // While suspended (an overlay such as a full-screen ad holds the screen), the pointer, touch and
  // key queries above answer as if nothing were pressed; only the interface still gets the pointer.
  static void SetGameInputSuspended(bool suspended);
  static bool GameInputSuspended();

  // Injection, for scripted runs and tests.
  static void InjectPointerDown(Vec2 screen);
  static void InjectPointerMove(Vec2 screen);
  static void InjectPointerUp(Vec2 screen);
  static void InjectMouseButton(int button, bool down);  // buttons 1 and 2 (0 is the pointer)
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  static void InjectScroll(Vec2 delta);
  static void InjectText(std::string_view text);

  // The main camera's screen size in pixels (SDL's top-left positions are turned around with it).
  static Vec2 ScreenSize();
  // A screen point on the world's z = 0 plane, through the main camera.
  static Vec3 ScreenToWorldPoint(Vec2 screen);
  static Vec3 mouseWorldPosition() { return ScreenToWorldPoint(mousePosition().xy()); }

  // Starts the next frame: clears the per-frame flags and reads the SDL queue when pumping.
  // The hook calls this; tests that run without the main loop may call it themselves.
  static void BeginFrame();
  // Everything released and forgotten (tests).
  static void Reset();
};

}  // namespace engine
