#pragma once
// A clean world per test, with the engine log captured instead of printed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

inline bool SceneManagerRootsEmpty() { return engine::SceneManager::GetRootObjects().empty(); }

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainLoop::ResetWorld();
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::MainLoop::RunFrame();
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> logLines;
};
