/*
 * Gathers keyboard, mouse, touch and text input into one shared State and answers the game's
 * queries from it. At the start of a frame BeginFrame clears what belongs to the last frame and
 * then, if asked to, drains SDL's event queue. SDL events and direct callers go through the same
 * Inject functions, which turn changes of held state into down and up flags and pointer events.
 * The left mouse button and the first finger are one and the same pointer.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <array>

#include "engine/core/MainLoop.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// The held arrays last until a release or a Reset; the down and up arrays, events, typed text and
// scroll last one frame. installed, pumpSdl and hook describe the connection to the main loop and
// survive a Reset.
struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  Vec2 position;
  Vec2 frameStartPosition;
  Vec2 scroll;
  std::vector<PointerInputEvent> events;
  std::string typed;
  bool installed = false;
  bool pumpSdl = false;
  bool suspended = false;
  MainLoop::HookId hook = 0;
};

State& S() {
  static State s;
  return s;
}

// A code outside the table falls back to slot 0, which anyKeyDown skips, so the arrays are never
// indexed out of bounds.
size_t Index(KeyCode k) {
  auto i = static_cast<size_t>(k);
  return i < kKeys ? i : 0;
}

// The three ranges rely on letters, digits and F-keys being consecutive in both SDL and KeyCode:
// SDLK_c is two past SDLK_a and so becomes A + 2. Keys without a counterpart become None, which
// the Inject functions drop.
KeyCode FromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    // Android's back button arrives as this key and so acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    default: return KeyCode::None;
  }
}

// SDL reports top-left positions; ours grow upwards from the bottom.
Vec2 FromSdlPixels(float x, float y) { return {x, Input::ScreenSize().y - y}; }

// Handles events until the queue is empty, so several presses, moves or wheel steps can land in a
// single frame.
void PumpSdl() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        MainLoop::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        MainLoop::SetApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        MainLoop::SetApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
          // Losing the focus pauses the application just as minimising does.
          case SDL_WINDOWEVENT_FOCUS_LOST: MainLoop::SetApplicationPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_FOCUS_GAINED: MainLoop::SetApplicationPaused(false); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        // Key repeats are dropped here; otherwise a key kept down across a Reset would count as a
        // fresh press.
        if (!e.key.repeat) Input::InjectKeyDown(FromSdl(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        Input::InjectKeyUp(FromSdl(e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        Input::InjectText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry touches
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vec2 p = FromSdlPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT) {
          if (down) Input::InjectPointerDown(p);
          else Input::InjectPointerUp(p);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          // SDL numbers the middle button before the right one, while here right is 1 and middle
          // is 2, so buttons are matched by name.
          Input::InjectMouseButton(1, down);
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
          Input::InjectMouseButton(2, down);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        // Touches also produce synthetic mouse motion, which would double the finger's moves.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::InjectPointerMove(FromSdlPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEWHEEL:
        Input::InjectScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only the first finger down is the pointer; the others are ignored until it lifts.
        static SDL_FingerID active = -1;
        if (e.type == SDL_FINGERDOWN) {
          // While the pointer is down, by finger or mouse, another finger cannot take it over.
          if (S().mouseHeld[0]) break;
          active = e.tfinger.fingerId;
        } else if (e.tfinger.fingerId != active) {
          break;
        }
        Vec2 size = Input::ScreenSize();
        // Finger positions are fractions of the window from its top left: (0.25, 0.25) on an 800
        // by 600 screen becomes (200, 450).
        Vec2 p{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
        if (e.type == SDL_FINGERDOWN) Input::InjectPointerDown(p);
        else if (e.type == SDL_FINGERUP) Input::InjectPointerUp(p);
        else Input::InjectPointerMove(p);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

// Calling it again only switches the SDL pumping on or off; a second hook would clear the frame's
// input twice.
void Input::Install(bool pumpSdl) {
  State& s = S();
  s.pumpSdl = pumpSdl;
  if (s.installed) return;
  s.installed = true;
  // First in the frame: everything after it reads this frame's input.
  s.hook = MainLoop::AddHook(LoopPhase::BeginFrame, [] { Input::BeginFrame(); }, -1000);
}

void Input::Uninstall() {
  State& s = S();
  if (!s.installed) return;
  MainLoop::RemoveHook(s.hook);
  s.installed = false;
  s.pumpSdl = false;
}

bool Input::Installed() { return S().installed; }

// The order matters: the old flags are cleared and the start position is noted before SDL is
// pumped, so new events survive and count as movement of this frame. Flags, text and scroll
// injected before this call are lost, while held state and position stay.
void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.events.clear();
  s.typed.clear();
  s.scroll = {};
  s.frameStartPosition = s.position;
  if (s.pumpSdl) PumpSdl();
}

// Forgets held keys and buttons without raising up flags, and ends a suspension. The hook and the
// SDL setting stay as they are.
void Input::Reset() {
  State& s = S();
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.mouseHeld.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.events.clear();
  s.typed.clear();
  s.position = s.frameStartPosition = s.scroll = {};
  s.suspended = false;
}

// Buttons are 0 to 2; other numbers read as not pressed.
bool Input::GetMouseButtonDown(int b) {
  return !S().suspended && b >= 0 && b < 3 && S().mouseDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButton(int b) { return !S().suspended && b >= 0 && b < 3 && S().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return !S().suspended && b >= 0 && b < 3 && S().mouseUp[static_cast<size_t>(b)]; }
Vec3 Input::mousePosition() { return {S().position.x, S().position.y, 0}; }
Vec2 Input::mouseScrollDelta() { return S().scroll; }

// The touch still counts in the frame it lifts, so that callers get to see the Ended phase.
int Input::touchCount() {
  const State& s = S();
  if (s.suspended) return 0;
  return (s.mouseHeld[0] || s.mouseUp[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  Touch t;
  const State& s = S();
  if (index != 0 || touchCount() == 0) return t;
  t.position = s.position;
  t.deltaPosition = s.position - s.frameStartPosition;
  // The first match wins: a tap pressed and released within one frame reports Ended, and a press
  // that also moved reports Began.
  if (!s.mouseHeld[0]) t.phase = TouchPhase::Ended;
  else if (s.mouseDown[0]) t.phase = TouchPhase::Began;
  else if (t.deltaPosition.SqrLength() > 0) t.phase = TouchPhase::Moved;
  else t.phase = TouchPhase::Stationary;
  return t;
}

bool Input::GetKeyDown(KeyCode k) { return !S().suspended && k != KeyCode::None && S().down[Index(k)]; }
bool Input::GetKey(KeyCode k) { return !S().suspended && k != KeyCode::None && S().held[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return !S().suspended && k != KeyCode::None && S().up[Index(k)]; }

// Only masks the key, button, touch and text queries. The Inject functions keep recording, so held
// state is current when the suspension ends, and PointerEvents(), mousePosition() and
// mouseScrollDelta() still report.
void Input::SetGameInputSuspended(bool suspended) { S().suspended = suspended; }
bool Input::GameInputSuspended() { return S().suspended; }

bool Input::anyKeyDown() {
  const State& s = S();
  if (s.suspended) return false;
  for (size_t i = 1; i < kKeys; ++i)
    if (s.down[i]) return true;
  return s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2];
}

const std::vector<PointerInputEvent>& Input::PointerEvents() { return S().events; }

const std::string& Input::inputString() {
  // Returned by reference, so the empty string has to outlive the call.
  static const std::string kNothing;
  return S().suspended ? kNothing : S().typed;
}

void Input::InjectText(std::string_view text) { S().typed += text; }

void Input::InjectPointerDown(Vec2 p) {
  State& s = S();
  s.position = p;
  if (s.mouseHeld[0]) return;  // a second finger or a repeated press changes nothing
  s.mouseHeld[0] = true;
  s.mouseDown[0] = true;
  s.events.push_back({PointerInputEvent::Type::Down, p});
}

// Moves are recorded whether or not the button is held; an unchanged position adds no event.
void Input::InjectPointerMove(Vec2 p) {
  State& s = S();
  if (p == s.position) return;
  s.position = p;
  s.events.push_back({PointerInputEvent::Type::Move, p});
}

void Input::InjectPointerUp(Vec2 p) {
  State& s = S();
  // A release without a press, such as one following a Reset, only updates the position.
  if (!s.mouseHeld[0]) {
    s.position = p;
    return;
  }
  // The move goes first, so readers of the events see the pointer arrive before it lifts.
  if (p != s.position) InjectPointerMove(p);
  s.mouseHeld[0] = false;
  s.mouseUp[0] = true;
  s.events.push_back({PointerInputEvent::Type::Up, p});
}

// Button 0 is routed through the pointer functions at the current position and so adds pointer
// events; buttons 1 and 2 only set flags.
void Input::InjectMouseButton(int b, bool down) {
  if (b < 0 || b > 2) return;
  if (b == 0) {
    if (down) InjectPointerDown(S().position);
    else InjectPointerUp(S().position);
    return;
  }
  State& s = S();
  auto i = static_cast<size_t>(b);
  // The flags mark changes only, so repeating the current state sets neither.
  if (down && !s.mouseHeld[i]) s.mouseDown[i] = true;
  if (!down && s.mouseHeld[i]) s.mouseUp[i] = true;
  s.mouseHeld[i] = down;
}

void Input::InjectKeyDown(KeyCode k) {
  if (k == KeyCode::None) return;
  State& s = S();
  size_t i = Index(k);
  // Checked before held is set, so a second down without a release is no new press.
  if (!s.held[i]) s.down[i] = true;
  s.held[i] = true;
}

void Input::InjectKeyUp(KeyCode k) {
  if (k == KeyCode::None) return;
  State& s = S();
  size_t i = Index(k);
  if (s.held[i]) s.up[i] = true;
  s.held[i] = false;
}

// Adds up within a frame: two wheel steps of 1 read as 2.
void Input::InjectScroll(Vec2 d) { S().scroll += d; }

// The size comes from the main camera, so pointer positions are in that camera's pixels.
Vec2 Input::ScreenSize() {
  const Camera& cam = Camera::main();
  return {static_cast<float>(cam.pixelWidth()), static_cast<float>(cam.pixelHeight())};
}

Vec3 Input::ScreenToWorldPoint(Vec2 screen) {
  const Camera& cam = Camera::main();
  // The third value is the distance along z from the camera to the plane z = 0: a camera at z =
  // -10 passes 10.
  return cam.ScreenToWorldPoint({screen.x, screen.y, -cam.position().z});
}

}  // namespace engine
