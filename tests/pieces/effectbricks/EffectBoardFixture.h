#pragma once
// A real board for the special bricks: the board template with its walls, pieces made from
// their cell codes, physics, the sound player's log, and the board tests' stand-in for the
// in-game screen, which counts what the board reports. Fly texts are recorded in the order they appear.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "framework/audio/Speaker.h"
#include "gameplay/GameLevelLink.h"
#include "gameplay/IceBarrier.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/UIFlyText.h"
#include "screens/UIControl.h"
#include "tests/gameplay/board/BoardFixture.h"
#include "tests/support/Helpers.h"
#include "tests/support/TestSpeaker.h"

namespace special {

// The in-game screen's stand-in of the board tests.
using FakeScreen = boardtest::FakeGameLevel;

struct FlyText {
  engine::Vec3 at;
  std::string text;
};

class SpecialBoardTest : public ::testing::Test {
 public:
  // A kill as a ball gives it: the brick's death with its death effect and score.
  static void Break(NewBrickParent* b) { b->Death(b->ScoreCheckPoint(), true, true); }

 protected:
  void SetUp() override {
    engine::MainLoop::ResetWorld();
    engine::MainLoop::SetVirtualClock(true);
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::Log::SetEnabled(true);
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    engine::Random::InitState(17);
    engine::Audio::StopAll();
    engine::AudioLog::Clear();
    control = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
    control->Publish();
    testsupport::MakeSpeaker();
    board = engine::Instantiate<UIBoardLevel>("UIBoardLevel");
    screen = engine::SceneObject::Create("Screen")->AddComponent<FakeScreen>();
    board->SetGameLevel(screen, screen);
  }

  void TearDown() override {
    if (HasFailure())
      for (size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) std::cerr << lines[i] << "\n";
    engine::MainLoop::ResetWorld();
    engine::Log::SetSink(nullptr);
  }

  // Lays out rows of cell codes, the top row first, every brick with `hp` points, on a board of
  // `columns` and just enough rows: the bottom row given lands on board row 2.
  void Lay(const std::vector<std::vector<int>>& topFirst, int columns, int hp = 5) {
    std::vector<std::vector<int32_t>> codes(topFirst.rbegin(), topFirst.rend());
    std::vector<std::vector<int32_t>> values;
    std::vector<std::vector<std::string>> colours;
    for (const auto& row : codes) {
      values.emplace_back(row.size(), hp);
      colours.emplace_back(row.size(), "0");
    }
    rows = static_cast<int>(codes.size()) + 2;
    control->mGameLevelColumnCount = columns;
    control->mGameLevelRowCount = rows;
    control->mGameLevelScaleRate = 1;
    board->DestroyBoard();
    Frames(1);
    board->StarGame(codes, values, colours, columns, rows);
    Frames(30);  // the scale-in tweens end
  }

  // The piece laid at (row i from the top of the layout, column c).
  NewParent* At(int i, int c) const { return board->AnchorAt(rows - 1 - i, c); }
  NewBrickParent* Brick(int i, int c) const { return dynamic_cast<NewBrickParent*>(At(i, c)); }
  int Bricks() const {
    int n = 0;
    for (int r = 0; r <= board->Rows(); ++r)
      for (int c = 0; c < board->Columns(); ++c)
        if (auto* b = dynamic_cast<NewBrickParent*>(board->AnchorAt(r, c)); b && !b->IsDead()) ++n;
    return n;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::MainLoop::RunFrame();
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The fly texts on screen, oldest first.
  std::vector<FlyText> FlyTexts() const {
    std::vector<FlyText> out;
    for (UIFlyText* fly : engine::FindObjectsOfType<UIFlyText>(true))
      out.push_back({fly->transform().position(), fly->mText ? fly->mText->text() : std::string()});
    return out;
  }
  int Logged(std::string_view part) const { return testsupport::CountContaining(lines, part); }

  UIControl* control = nullptr;
  UIBoardLevel* board = nullptr;
  FakeScreen* screen = nullptr;
  int rows = 0;
  std::vector<std::string> lines;
};

}  // namespace special
