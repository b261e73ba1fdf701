#pragma once
// What the game's entry calls to run with input, the interface and the test-runner flags:
//
//   AppConfig::Parse(...)                      // into AppConfig::Current()
//   Renderer::Init(config.headless);
//   if (!RunnerHooks::Install(config)) return 2;   // a bad --script: message already logged
//   ... load the scene ...
//   MainLoop::Run();
//   MainLoop::Shutdown();                      // writes --dump-state / --screenshot first
//   return RunnerHooks::ExitCode();            // 1 when a scripted step failed
#include <string>

#include "engine/core/AppConfig.h"

namespace engine {

class SceneObject;

class RunnerHooks {
 public:
  // Hooks input (reading SDL's events in window mode), the interface's pointer routing, the
  // script of --script, and the exit step (a Shutdown hook). False when the script cannot be read
  // or does not parse (logged).
  static bool Install(const AppConfig& config);
  // Writes the --dump-state file and the --screenshot picture of the last frame. Runs once;
  // MainLoop::Shutdown calls it, so the entry needs to call it only when it does not shut down.
  static void AtExit();
  // 0, or 1 when a scripted step or an exit file failed.
  static int ExitCode();

  // The object at a scene path ("Canvas/UIHome/BtnPlay": a root's name, then child names): the
  // first match that is active in the hierarchy; else null, with hidden set when only inactive
  // matches exist.
  static SceneObject* FindPath(const std::string& path, bool* hidden = nullptr);
  // The script's "button PATH": presses and releases the button at that path as a tap would
  // (down, up, click), whatever lies above it. False with the reason when it is missing, hidden,
  // not a button or not interactable.
  static bool ClickButton(const std::string& path, std::string& error);

  // Unhooks the exit step and forgets its state (tests).
  static void Reset();
};

}  // namespace engine
