#pragma once
// A clean world per test with a 720x1280 screen, and helpers to build interface trees and to
// send the pointer through the event system one frame at a time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Runner.h"
#include "engine/ui/Selectable.h"
#include "tests/support/GameTest.h"

namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}
}  // namespace engine

class UiTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Camera::main().Reset();
    engine::Camera::main().SetPixelSize(720, 1280);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::ScriptedInput::Reset();
    engine::RunnerHooks::Reset();
    engine::StateDump::Clear();
  }
  void TearDown() override {
    engine::ScriptedInput::Reset();
    engine::RunnerHooks::Reset();
    engine::EventSystem::Reset();
    engine::Input::Reset();
    engine::MainLoop::ResetWorld();
    engine::Camera::main().Reset();
    WorldTest::TearDown();
  }

  // A root canvas with a scaler matching the height (match 1) or the width (match 0).
  static engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0, float match = 1) {
    auto* o = engine::SceneObject::Create<engine::RectTransform>(name);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    o->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
    return canvas;
  }
  static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                                         engine::Vec2 anchoredPosition, engine::Vec2 sizeDelta) {
    auto* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(&o->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
  }
  // A rectangle anchored at the parent's lower-left corner by its own lower-left corner: on a
  // 720x1280 screen under a full-screen canvas its screen rectangle is (x, y, w, h).
  static engine::RectTransform* MakeBox(const std::string& name, engine::Transform* parent, float x, float y,
                                        float w, float h) {
    return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
  }
  // A button with an image, and a counter of its clicks.
  engine::Button* MakeButton(const std::string& name, engine::Transform* parent, float x, float y, float w,
                             float h) {
    engine::RectTransform* rt = MakeBox(name, parent, x, y, w, h);
    rt->gameObject()->AddComponent<engine::Image>();
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    b->onClick().AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  // One frame's worth of pointer input routed at once (without the rest of the frame).
  static void PointerFrame(const std::vector<engine::PointerInputEvent>& events) {
    engine::Input::BeginFrame();
    for (const auto& e : events) {
      switch (e.type) {
        case engine::PointerInputEvent::Type::Down: engine::Input::InjectPointerDown(e.position); break;
        case engine::PointerInputEvent::Type::Move: engine::Input::InjectPointerMove(e.position); break;
        case engine::PointerInputEvent::Type::Up: engine::Input::InjectPointerUp(e.position); break;
      }
    }
    engine::EventSystem::Process();
  }
  static void Down(engine::Vec2 p) { PointerFrame({{engine::PointerInputEvent::Type::Down, p}}); }
  static void Move(engine::Vec2 p) { PointerFrame({{engine::PointerInputEvent::Type::Move, p}}); }
  static void Up(engine::Vec2 p) { PointerFrame({{engine::PointerInputEvent::Type::Up, p}}); }
  static void Tap(engine::Vec2 p) {
    PointerFrame({{engine::PointerInputEvent::Type::Down, p}, {engine::PointerInputEvent::Type::Up, p}});
  }

  std::vector<std::string> clicks;
};
