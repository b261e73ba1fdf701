/*
 * Counts Update calls against the real-time clock and, once more than f_UpdateInterval seconds
 * have passed, turns the count into the rate that the GUI handler draws. Start opens the first
 * measuring window, and OnEnable and OnDisable add and remove the handler. The toggle hook sits in
 * the main loop, not in a component, so it can create the overlay when none exists.
 */
#include "tools/dev/ShowFPS.h"

#include <cstdio>

#include "engine/core/MainLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

constexpr engine::Rect kLabelRect{100, 100, 1000, 1000};
constexpr float kFontSize = 60;
constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::KeyCode kToggleKey = engine::KeyCode::F3;

}  // namespace

std::string ShowFPS::LabelText() const {
  char text[64];
  std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(f_Fps));
  return text;
}

void ShowFPS::Start() {
  f_LastInterval = static_cast<float>(engine::Time::realtimeSinceStartup());
  i_Frames = 0;
}

void ShowFPS::Update() {
  ++i_Frames;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (now > f_LastInterval + f_UpdateInterval) {
    // Divides by the time that really passed, not by the nominal interval: 31 frames in 0.52 s
    // give 59.62.
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
  }
}

void ShowFPS::OnEnable() {
  engine::Ref<ShowFPS> self(this);
  gui_ = engine::GUI::AddHandler([self] {
    // The Ref is asked again at each call, so a handler that outlives the component does nothing.
    if (ShowFPS* fps = self.Get()) fps->OnGUI();
  });
}

void ShowFPS::OnDisable() {
  engine::GUI::RemoveHandler(gui_);
  gui_ = 0;
}

void ShowFPS::OnGUI() { engine::GUI::Label(kLabelRect, LabelText(), engine::GUIStyle{kFontSize, kYellow}); }

void ShowFPS::InstallToggleKey() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::MainLoop::AddHook(engine::LoopPhase::AfterUpdate, [] {
    if (!engine::Input::GetKeyDown(kToggleKey)) return;
    if (ShowFPS* shown = engine::FindObjectOfType<ShowFPS>()) {
      engine::Destroy(shown->gameObject());
      return;
    }
    engine::SceneObject* holder = engine::SceneObject::Create("ShowFPS");
    engine::DontDestroyOnLoad(holder);
    holder->AddComponent<ShowFPS>();
  });
}
