#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

// A clean world on the headless clock: every frame is exactly 1/60 s.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainLoop::SetVirtualClock(true);
    engine::Tweens::EnsureHooked();
    engine::MainLoop::ResetWorld();
    engine::Tweens::SetDefaultEase(engine::Ease::Linear);
  }
  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::MainLoop::RunFrame();
  }
  static void Quiet() { engine::Log::SetStderr(false); }
};

// A float driven through a getter and a setter, counting every write.
struct Probe {
  float value = 0;
  int writes = 0;
  engine::TweenHandle To(engine::Object* target, float to, float duration) {
    return engine::DOValue(
        target, [this] { return value; },
        [this](float v) {
          value = v;
          ++writes;
        },
        to, duration);
  }
};
