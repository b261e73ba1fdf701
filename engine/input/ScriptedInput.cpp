/*
 * Plays a text script of input events against the running main loop. Parse turns the text into
 * events sorted by frame, InstallText stores them in one shared state and adds two hooks, and
 * Step, run as a frame begins, injects the due events into Input or passes them to the registered
 * handlers. Dump requests wait for the second hook at the frame's end. A failing step goes through
 * Fail, which drops the remaining events and quits the loop; the failure outlasts a new script or
 * Uninstall and is cleared by Reset.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/StateDump.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct State {
  std::vector<ScriptEvent> events;
  std::string source = "script";
  // Index of the first event not yet run. It stays at or below events.size(), which Pending()
  // relies on for its unsigned subtraction.
  size_t next = 0;
  // Keys pressed by the last Step, to be let go at the start of the following one.
  std::vector<KeyCode> releaseNext;
  bool rightReleaseNext = false;
  std::vector<std::string> dumpsAtEnd;
  bool installed = false;
  MainLoop::HookId beginHook = 0, endHook = 0;
  ScriptedInput::ButtonHandler button;
  ScriptedInput::ScreenshotHandler screenshot;
  ScriptedInput::PointerMapping pointerMapping;
  bool failed = false;
  std::string failure;
};

State& S() {
  static State s;
  return s;
}

Vec2 PointerAt(Vec2 scriptPosition) {
  const State& s = S();
  return s.pointerMapping ? s.pointerMapping(scriptPosition) : scriptPosition;
}

// Dropping '\r' as well lets scripts with Windows line ends parse too.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` keeps the remainder, trimmed.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t e = rest.find_first_of(" \t");
  std::string_view w = rest.substr(0, e);
  rest = e == std::string_view::npos ? std::string_view{} : Trim(rest.substr(e));
  return w;
}

// Succeeds only when the whole word is a number: for "12x" from_chars stops at the x, p falls
// short of the end and the word is refused. A value too large for int64_t fails through ec.
bool ParseInt(std::string_view s, int64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars accepts "inf" and "nan" as floats; isfinite keeps them out of positions.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

void Unhook() {
  State& s = S();
  if (!s.installed) return;
  MainLoop::RemoveHook(s.beginHook);
  MainLoop::RemoveHook(s.endHook);
  s.installed = false;
}

// The list is moved out first, so code run by a dump section can change s.dumpsAtEnd without
// upsetting this loop. One failed file does not stop the others from being tried.
void WriteDumps() {
  State& s = S();
  auto dumps = std::move(s.dumpsAtEnd);
  s.dumpsAtEnd.clear();
  for (const auto& file : dumps)
    if (!StateDump::WriteFile(file)) ScriptedInput::Fail(s.source + ": dump " + file + " could not be written");
}

}  // namespace

bool ScriptedInput::Parse(std::string_view text, std::vector<ScriptEvent>& out, std::string& error,
                          std::string_view sourceName) {
  out.clear();
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets text after the last newline through as a line; when no newline is left, pos
  // becomes size + 1, which ends the loop.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    std::string_view raw = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
    pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
    ++lineNo;
    std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;

    // Fills error, empties out so that no half-parsed script reaches the caller, and returns false
    // so that a check can end with return bad(...).
    auto bad = [&](const std::string& why) {
      error = std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + why + ": \"" + std::string(line) + "\"";
      out.clear();
      return false;
    };

    // For "12 down 360 640" the two calls leave frameText "12", name "down" and rest "360 640".
    std::string_view rest = line;
    std::string_view frameText = NextWord(rest);
    std::string_view name = NextWord(rest);
    ScriptEvent ev;
    ev.line = lineNo;
    if (!ParseInt(frameText, ev.frame) || ev.frame < 0) return bad("the frame must be a whole number >= 0");
    if (name.empty()) return bad("missing event (want FRAME EVENT ARGS)");

    if (name == "down" || name == "move" || name == "up") {
      ev.kind = name == "down" ? ScriptEvent::Kind::Down : name == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
      std::string_view x = NextWord(rest), y = NextWord(rest);
      if (!ParseFloat(x, ev.position.x) || !ParseFloat(y, ev.position.y) || !rest.empty())
        return bad(std::string(name) + " wants X Y in screen pixels");
    } else if (name == "back") {
      ev.kind = ScriptEvent::Kind::Back;
      if (!rest.empty()) return bad("back takes no arguments");
    } else if (name == "right") {
      ev.kind = ScriptEvent::Kind::Right;
      if (!rest.empty()) return bad("right takes no arguments");
    } else if (name == "text") {
      ev.kind = ScriptEvent::Kind::Text;
      if (rest.empty()) return bad("text wants the text to type");
      // Takes the whole rest of the line, so inner spaces survive; those at the ends were trimmed.
      ev.arg = std::string(rest);
    } else if (name == "pause" || name == "resume") {
      ev.kind = name == "pause" ? ScriptEvent::Kind::Pause : ScriptEvent::Kind::Resume;
      if (!rest.empty()) return bad(std::string(name) + " takes no arguments");
    } else if (name == "key") {
      ev.kind = ScriptEvent::Kind::Key;
      std::string_view k = NextWord(rest);
      if (k.empty() || !rest.empty()) return bad("key wants one key name");
      ev.key = KeyCodeFromName(k);
      if (ev.key == KeyCode::None) return bad("unknown key '" + std::string(k) + "'");
    } else if (name == "button" || name == "screenshot" || name == "dump") {
      ev.kind = name == "button" ? ScriptEvent::Kind::Button
                : name == "screenshot" ? ScriptEvent::Kind::Screenshot : ScriptEvent::Kind::Dump;
      if (rest.empty()) return bad(std::string(name) + (name == "button" ? " wants a scene path" : " wants a file"));
      ev.arg = std::string(rest);
    } else {
      return bad("unknown event '" + std::string(name) + "'");
    }
    out.push_back(std::move(ev));
  }
  // Stable, so events of one frame keep their written order, such as a down followed by an up.
  // Step needs ascending frames because it stops at the first event not yet due.
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

// Far above any real script; /dev/zero, a FIFO or a folder never get this far.
constexpr uint64_t kMaxScriptBytes = 4u << 20;

bool ScriptedInput::Install(const std::string& path) {
  std::string why;
  std::optional<std::string> text = Files::ReadCapped(path, kMaxScriptBytes, &why);
  if (!text) {
    Log::Error("script: cannot read " + path + ": " + why);
    return false;
  }
  return InstallText(*text, path);
}

bool ScriptedInput::InstallText(std::string_view text, std::string_view sourceName) {
  std::vector<ScriptEvent> events;
  std::string error;
  // Parsed into locals before the state is touched: a bad script leaves the installed one in
  // place.
  if (!Parse(text, events, error, sourceName)) {
    Log::Error("script: " + error);
    return false;
  }
  // Removes the old hooks, or Step would run twice a frame after a second install.
  Unhook();
  State& s = S();
  s.events = std::move(events);
  s.source = std::string(sourceName);
  s.next = 0;
  s.releaseNext.clear();
  s.dumpsAtEnd.clear();
  s.installed = true;
  // Right after Input starts the frame, before the event system reads the pointer.
  s.beginHook = MainLoop::AddHook(LoopPhase::BeginFrame, [] { ScriptedInput::Step(); }, -900);
  s.endHook = MainLoop::AddHook(LoopPhase::EndFrame, [] { WriteDumps(); }, 1000);
  return true;
}

void ScriptedInput::Uninstall() {
  Unhook();
  State& s = S();
  s.events.clear();
  s.next = 0;
  s.releaseNext.clear();
  s.dumpsAtEnd.clear();
}

bool ScriptedInput::Installed() { return S().installed; }
size_t ScriptedInput::Pending() { return S().events.size() - S().next; }

void ScriptedInput::SetButtonHandler(ButtonHandler handler) { S().button = std::move(handler); }
void ScriptedInput::SetScreenshotHandler(ScreenshotHandler handler) { S().screenshot = std::move(handler); }
void ScriptedInput::SetPointerMapping(PointerMapping mapping) { S().pointerMapping = std::move(mapping); }

// Because events are sorted, s.events[s.next] is the earliest one left. With 5 events of which 3
// ran, next is 3: the message names the fourth and counts 2. An earlier failure stays the reported
// one.
void ScriptedInput::CheckAllRan() {
  State& s = S();
  if (!s.installed || s.failed || s.next >= s.events.size()) return;
  const ScriptEvent& ev = s.events[s.next];
  Fail(s.source + ":" + std::to_string(ev.line) + ": frame " + std::to_string(ev.frame) +
       " is after the last frame of the run (" + std::to_string(Time::frameCount()) + "); " +
       std::to_string(s.events.size() - s.next) + " event(s) never ran");
}

void ScriptedInput::Fail(const std::string& message) {
  State& s = S();
  Log::Error(message);
  // The first failure is kept as the reported message; later ones are just logged.
  if (!s.failed) {
    s.failed = true;
    s.failure = message;
  }
  // Nothing after a failed step is meaningful.
  s.next = s.events.size();
  MainLoop::Quit();
}

bool ScriptedInput::Failed() { return S().failed; }
const std::string& ScriptedInput::FailureMessage() { return S().failure; }
int ScriptedInput::ExitCode() { return S().failed ? 1 : 0; }

void ScriptedInput::Reset() {
  Uninstall();
  State& s = S();
  s.button = nullptr;
  s.screenshot = nullptr;
  s.pointerMapping = nullptr;
  s.failed = false;
  s.failure.clear();
}

void ScriptedInput::Step() {
  State& s = S();
  // Releases come before this frame's events, so a key scripted in frames 20 and 21 goes up before
  // it goes down again in 21.
  for (KeyCode k : s.releaseNext) Input::InjectKeyUp(k);
  s.releaseNext.clear();
  if (s.rightReleaseNext) Input::InjectMouseButton(1, false);
  s.rightReleaseNext = false;
  const int64_t frame = Time::frameCount();
  // Overdue events run too: with events at 1, 5 and 200 and a first Step at frame 100, the first
  // two run at once and the third waits.
  while (s.next < s.events.size() && s.events[s.next].frame <= frame) {
    // A copy: a handler may replace the script.
    ScriptEvent ev = s.events[s.next++];
    // Built before a handler runs, since one that installs another script changes s.source.
    const std::string where = s.source + ":" + std::to_string(ev.line) + ": ";
    switch (ev.kind) {
      case ScriptEvent::Kind::Down: Input::InjectPointerDown(PointerAt(ev.position)); break;
      case ScriptEvent::Kind::Move: Input::InjectPointerMove(PointerAt(ev.position)); break;
      case ScriptEvent::Kind::Up: Input::InjectPointerUp(PointerAt(ev.position)); break;
      case ScriptEvent::Kind::Back:
      case ScriptEvent::Kind::Key: {
        KeyCode k = ev.kind == ScriptEvent::Kind::Back ? KeyCode::Escape : ev.key;
        Input::InjectKeyDown(k);
        s.releaseNext.push_back(k);
        break;
      }
      case ScriptEvent::Kind::Button: {
        std::string error;
        if (!s.button) {
          Fail(where + "button " + ev.arg + ": no interface to click");
        } else if (!s.button(ev.arg, error)) {
          Fail(where + "button " + ev.arg + ": " + error);
        }
        break;
      }
      case ScriptEvent::Kind::Screenshot:
        if (s.screenshot) s.screenshot(ev.arg);
        else Fail(where + "screenshot " + ev.arg + ": no renderer");
        break;
      // Just queued here; WriteDumps writes the file in the EndFrame phase, so it shows the state
      // after the frame's work.
      case ScriptEvent::Kind::Dump: s.dumpsAtEnd.push_back(ev.arg); break;
      case ScriptEvent::Kind::Text: Input::InjectText(ev.arg); break;
      case ScriptEvent::Kind::Right:
        Input::InjectMouseButton(1, true);
        s.rightReleaseNext = true;
        break;
      case ScriptEvent::Kind::Pause: MainLoop::SetApplicationPaused(true); break;
      case ScriptEvent::Kind::Resume: MainLoop::SetApplicationPaused(false); break;
    }
    if (s.failed) return;
  }
}

}  // namespace engine
