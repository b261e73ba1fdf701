#pragma once
// The game's world without a window over a fresh data folder: the shipped content, tweens on the
// loop, every log level and a fixed seed. After each test the input, the scripted steps and their
// runner, the state dump and the time scale are put back too, so a test that drives them leaves
// nothing for the next one in the same run.
#include "engine/core/AppConfig.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/StateDump.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Runner.h"
#include "framework/core/QovLog.h"
#include "tests/support/GameTest.h"

namespace testsupport {

class HeadlessGameTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::AppConfig::Current().headless = true;
    engine::Tweens::EnsureHooked();
    QovLog::SetLogType(QovLog::Enable_Debug | QovLog::Enable_Info | QovLog::Enable_Warning | QovLog::Enable_Error);
    engine::Random::InitState(7);
    // Read afresh every frame, whatever a test before this one in the same run left hooked.
    engine::Input::Reset();
    engine::Input::Install(false);
  }

  void TearDown() override {
    engine::ScriptedInput::Reset();
    engine::RunnerHooks::Reset();
    engine::MainLoop::ResetWorld();
    engine::StateDump::Clear();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    DataFolderTest::TearDown();
  }
};

}  // namespace testsupport
