#pragma once
// Scripted input for headless runs (--script FILE). One event a line, "FRAME EVENT ARGS":
//   12 down 360 640      pointer down at pixels of the screenshot (top-left origin, y down);
//                        the runner converts them to pointer coordinates (SetPointerMapping)
//   13 move 360 700
//   14 up 360 700
//   20 back              the back key (pressed this frame, released the next)
//   21 key F5            any key by name (see KeyCodeFromName)
//   22 text Level12      typed text (the rest of the line), as a keyboard's text input gives it
//   23 right             the right mouse button (pressed this frame, released the next)
//   30 button Canvas/UIHome/BtnPlay   clicks the interface button at that scene path
//   40 screenshot out.png
//   41 dump state.json   the state dump at the end of that frame
// Frames count from 1 (the first frame); an event for an earlier frame runs in the first frame
// after installing; one the run never reached fails it at exit (CheckAllRan). Blank lines and lines starting with '#' are skipped. A malformed line refuses
// the whole script with a message naming the line. A step that fails while running (a missing,
// hidden or disabled button, a dump that cannot be written) logs the reason, sets a non-zero exit
// code and quits the main loop.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Back, Key, Button, Screenshot, Dump, Pause, Resume, Text, Right };
  int64_t frame = 0;
  Kind kind = Kind::Down;
  Vec2 position;      // Down, Move, Up
  KeyCode key = KeyCode::None;  // Key
  std::string arg;    // Button path, Screenshot and Dump file, typed Text
  int line = 0;       // 1-based line in the script
};

class ScriptedInput {
 public:
  // Parses a whole script; on the first bad line returns false with `error` naming it.
  static bool Parse(std::string_view text, std::vector<ScriptEvent>& out, std::string& error,
                    std::string_view sourceName = "script");

  // Reads and parses the file and hooks the events into the main loop (replacing any earlier
  // script). False, with the message logged, when the file cannot be read or does not parse.
  static bool Install(const std::string& path);
  static bool InstallText(std::string_view text, std::string_view sourceName = "script");
  static void Uninstall();
  static bool Installed();
  // Events not yet run.
  static size_t Pending();

  // "button PATH": clicks the button or answers false with the reason in `error`. The interface
  // kit installs the real one (RunnerHooks).
  using ButtonHandler = std::function<bool(const std::string& path, std::string& error)>;
  static void SetButtonHandler(ButtonHandler handler);
  // Turns a script position into the pointer's screen coordinates (lower-left origin, y up).
  // Without one, positions go to the pointer as written.
  using PointerMapping = std::function<Vec2(Vec2 scriptPosition)>;
  static void SetPointerMapping(PointerMapping mapping);
  // "screenshot FILE": asks the renderer for a picture of this frame.
  using ScreenshotHandler = std::function<void(const std::string& file)>;
  static void SetScreenshotHandler(ScreenshotHandler handler);

  // At the end of a run: events still waiting (scheduled after the last frame) fail it, naming
  // the first of them.
  static void CheckAllRan();
  // A failed step: the message is logged, the loop quits and ExitCode() turns 1.
  static void Fail(const std::string& message);
  static bool Failed();
  static const std::string& FailureMessage();
  static int ExitCode();
  // Forgets the script, the handlers and any failure (tests).
  static void Reset();

  // Runs the events due in this frame; the BeginFrame hook calls it.
  static void Step();
};

}  // namespace engine
