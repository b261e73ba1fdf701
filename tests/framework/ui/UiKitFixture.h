#pragma once
// A clean world per test with a 720x1280 screen and canvas, input hooked as in the game (scripted
// pointer and back key), the engine log captured, sound on, and helpers to record what views do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Runner.h"
#include "framework/core/QovLog.h"
#include "framework/ui/QovUIHooks.h"
#include "framework/ui/QovView.h"
#include "tests/support/GameTest.h"

namespace uikit {

class UiKitTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Platform::ResetForTests();
    engine::Camera::main().Reset();
    engine::Camera::main().SetPixelSize(720, 1280);
    engine::Input::Reset();
    engine::Input::Install(false);
    engine::EventSystem::Reset();
    engine::ScriptedInput::Reset();
    engine::RunnerHooks::Reset();
    QovLog::flag = 15;
    QovUIHooks::Reset();
    engine::AudioLog::Clear();
  }

  void TearDown() override {
    engine::ScriptedInput::Reset();
    engine::RunnerHooks::Reset();
    engine::EventSystem::Reset();
    engine::MainLoop::ResetWorld();
    engine::Input::Reset();
    engine::Camera::main().Reset();
    engine::Platform::ResetForTests();
    QovUIHooks::Reset();
    engine::AudioLog::Clear();
    WorldTest::TearDown();
  }

  // Runs script lines "OFFSET EVENT ARGS" with OFFSET counted from the next frame (0), then the
  // frames until every line ran and one more.
  static void RunScript(const std::vector<std::pair<int, std::string>>& events) {
    std::string text;
    const int64_t next = engine::Time::frameCount() + 1;
    int last = 0;
    for (const auto& [offset, event] : events) {
      text += std::to_string(next + offset) + " " + event + "\n";
      last = std::max(last, offset);
    }
    ASSERT_TRUE(engine::ScriptedInput::InstallText(text));
    Frames(last + 2);
  }
  // One press of the back key, in the next frame.
  static void PressBack() { RunScript({{0, "back"}}); }


  // A root canvas matching the 720x1280 reference: interface units are screen pixels.
  static engine::Canvas* MakeCanvas() {
    auto* o = engine::SceneObject::Create<engine::RectTransform>("Canvas");
    auto* canvas = o->AddComponent<engine::Canvas>();
    o->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
    return canvas;
  }
  static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent) {
    engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(&o->transform());
  }
  // Stretched over the whole parent.
  static engine::RectTransform* MakeFull(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* r = MakeRect(name, parent);
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return r;
  }
  // Lower-left corner at (x, y) of a full-screen parent: screen pixels under the canvas.
  static engine::RectTransform* MakeBox(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                        float h) {
    engine::RectTransform* r = MakeRect(name, parent);
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({w, h});
    r->SetAnchoredPosition({x, y});
    return r;
  }

  static QovView* Top() {
    CurrentTopDialog* record = CurrentTopDialog::Instance();
    return record ? record->mCurrentTopDialog.Get() : nullptr;
  }

};

// What views did, in order, with the frame it happened in.
struct Journal {
  std::vector<std::string> entries;
  void Add(const std::string& what) { entries.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }
  bool Has(const std::string& what) const {
    return std::find(entries.begin(), entries.end(), what) != entries.end();
  }
  void Clear() { entries.clear(); }
};

}  // namespace uikit
