#include "app/game/GameEntry.h"

#include <cstdio>
#include <random>
#include <string>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/SystemClock.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Runner.h"
#include "framework/ui/SaveProblemNotice.h"
#include "screens/UIControl.h"
#include "tools/dev/ShowFPS.h"

namespace game {
namespace {

// Until the real scenes register themselves, a scene is an empty root named after it.
void EnsureScene(const std::string& name) {
  if (engine::SceneManager::Has(name)) return;
  engine::SceneManager::Register(name, [name] { engine::SceneObject::Create(name); });
}

}  // namespace

int RunGame(int argc, char** argv) {
  engine::AppConfig config;
  std::string error;
  if (!engine::AppConfig::Parse(argc, argv, config, error)) {
    std::fprintf(stderr, "plinkora: %s\n", error.c_str());
    return 2;
  }
  engine::AppConfig::Current() = config;

  if (!config.logFile.empty() && !engine::Log::OpenFile(config.logFile))
    std::fprintf(stderr, "plinkora: cannot open log file %s\n", config.logFile.c_str());

  engine::MainLoop::ResetWorld();
  engine::MainLoop::SetVirtualClock(config.headless);
  engine::Renderer::Init(config.headless);
  engine::Audio::Init(config.headless);
  if (!engine::RunnerHooks::Install(config)) {
    engine::Audio::Shutdown();
    engine::Renderer::Shutdown();
    return 2;
  }
  engine::Random::InitState(config.seed ? *config.seed : std::random_device{}());
  engine::SystemClock::Install();
  if (config.now) engine::WallClock::Set(*config.now);
  else engine::WallClock::UseSystemTime();

  // The frame-rate overlay belongs to development runs only.
  if (config.editor) ShowFPS::InstallToggleKey();

  EnsureScene("MainScene");
  EnsureScene("EditorScene");
  // The scene's records are written while it is built: a store that cannot take them is told then.
  engine::Prefs::SetWriteProblemHandler([] { SaveProblemNotice::Show(); });
  engine::SceneManager::LoadSceneImmediate(config.editor ? "EditorScene" : "MainScene");
  if (UIControl::levelRefused) {
    engine::MainLoop::Shutdown();
    engine::Audio::Shutdown();
    engine::Renderer::Shutdown();
    return 2;
  }
  // The player hears once when nothing they do can be saved.
  SaveProblemNotice::Install();

  engine::MainLoop::Run(config.frames);
  // Shutdown writes --dump-state and --screenshot before the objects go.
  engine::MainLoop::Shutdown();
  SaveProblemNotice::Uninstall();
  engine::Audio::Shutdown();
  engine::Renderer::Shutdown();
  if (!config.logFile.empty()) engine::Log::CloseFile();
  return engine::RunnerHooks::ExitCode();
}

}  // namespace game
