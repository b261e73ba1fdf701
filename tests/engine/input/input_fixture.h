/*
 * Gives the input tests a common start and end: world, camera, input, script and dump state are
 * all process-wide, so SetUp resets them and TearDown puts most of them back. Tests then inject
 * input or install a script, step the main loop with Frames, and look for messages with Logged.
 */
#pragma once
// A clean world, input state and script per test, with the engine log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/StateDump.h"
#include "engine/render/Camera.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainLoop::ResetWorld();
    engine::Camera::main().Reset();
    engine::Input::Reset();
    engine::Input::Install(false);
    engine::ScriptedInput::Reset();
    engine::StateDump::Clear();
    engine::Log::SetStderr(false);
    // The sink holds this fixture's pointer, so TearDown has to unset it before the fixture is
    // destroyed.
    engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
    engine::ScriptedInput::Reset();
    engine::StateDump::Clear();
    engine::Input::Reset();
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
  // A fresh folder of this test's own, removed with the test.
  std::filesystem::path TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    tempDir = std::filesystem::temp_directory_path() / "plinkora_input_tests" /
              (std::string(info->test_suite_name()) + "." + info->name());
    // Removes what an interrupted earlier run may have left, since the path depends only on suite
    // and test name and is the same each time.
    std::filesystem::remove_all(tempDir);
    std::filesystem::create_directories(tempDir);
    return tempDir;
  }

  std::vector<std::string> logLines;
  std::filesystem::path tempDir;
};
