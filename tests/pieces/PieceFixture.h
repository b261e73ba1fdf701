#pragma once
// A real board scene for the pieces: the controller at 11 columns, the board from its template
// under a stage at the world scale of the interface (128 units a world unit), a stand-in
// in-game screen that records what props give, and balls shot from the launcher's line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/GameLevelLink.h"
#include "gameplay/LayerManager.h"
#include "gameplay/NewBall.h"
#include "gameplay/NewParent.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"
#include "tests/support/Helpers.h"

namespace piecetest {

// What the in-game screen and the launcher are told, and the shot flag they answer with.
class FakeScreen : public engine::Component, public GameLevelLink {
 public:
  int balls = 0;
  int diamonds = 0;
  int idleResets = 0;
  int fakerCalls = 0;
  int specials[GameLevelLink::mAroundHitNum + 1] = {};
  bool shooting = true;

  void Clear() {
    balls = diamonds = idleResets = fakerCalls = 0;
    for (int& n : specials) n = 0;
  }

  bool IsGameOver() const override { return false; }
  void ShowGameOver() override {}
  void GameOver(int) override {}
  void CheckGameWinAndSpeedUp() override {}
  void UpdateScore(int) override {}
  void ShowFinalScore(int) override {}
  void ShowWin() override {}
  bool IsPause() const override { return false; }
  bool IsFinished() const override { return false; }
  int GetCurrentBallCount() const override { return 10 + balls; }
  int GetDiamondCount() const override { return diamonds; }
  void SetDiamondCount(int count) override { diamonds = count; }
  void ClearUndoFlag() override {}
  void ClearIronFlag() override {}
  void ShowInputMask(bool) override {}
  void AddCurrentBallsNum(int count) override { balls += count; }
  void AddAndShowDiamondText() override { ++diamonds; }
  bool IsShooting() const override { return shooting; }
  float ShooterBallLocalX() const override { return 0; }
  void SaveSpecialBallNum() override {}
  void OnSomethingHit() override { ++idleResets; }
  void AddSpecialBallNum(SpecialBallNum which) override { ++specials[which]; }
  void CreateFakerBall(NewBall*) override { ++fakerCalls; }
  int ShotCount() const override { return 0; }
  int BallsInFlight() const override { return 0; }
  std::string PlayState() const override { return "shoot"; }
};

class BoardScene : public ::testing::Test {
 protected:
  static constexpr int kColumns = 11;
  static constexpr int kRows = 12;
  static constexpr float kCell = NewParent::kCellSize;

  void SetUp() override {
    savedConfig = engine::AppConfig::Current();
    engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
    engine::MainLoop::ResetWorld();
    engine::MainLoop::SetVirtualClock(true);
    engine::Random::InitState(7);
    engine::Log::SetEnabled(true);
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    control = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
    control->Publish();
    control->mGameLevelColumnCount = kColumns;
    control->mGameLevelRowCount = kRows;
    control->mGameLevelScaleRate = 1;
    engine::SceneObject* stage = engine::SceneObject::Create("Stage");
    const float toWorld = 1.0f / UIBoardLevel::kBoardUnitsPerWorldUnit;
    stage->transform().SetLocalScale({toWorld, toWorld, 1});
    board = engine::Instantiate<UIBoardLevel>("UIBoardLevel", &stage->transform());
    ASSERT_NE(board, nullptr);
    screen = engine::SceneObject::Create("Screen")->AddComponent<FakeScreen>();
    board->SetGameLevel(screen, screen);
    board->StarGame({}, {}, {}, kColumns, kRows);
  }

  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    engine::AppConfig::Current() = savedConfig;
  }

  // A fresh scene, for a table of cases that each need an empty board.
  void Reset() {
    TearDown();
    returned.clear();
    lines.clear();
    SetUp();
  }
  // A brick out of the way, so that a turn end is not a win.
  void KeepPlaying() { Place(1, kRows, kColumns - 1, 99); }

  NewParent* Place(int code, int row, int column, int rank = 10) { return board->AddShapeToBoard(code, rank, row, column); }

  // World centre of a cell.
  engine::Vec3 Cell(int row, int column) const {
    return board->mBrickParent->TransformPoint({kCell * column, kCell * row, 0});
  }

  // A ball at `from` (world) flying at the game's speed in the direction in degrees.
  NewBall* Shoot(engine::Vec3 from, float degrees) {
    NewBall* ball = NewBall::Creat();
    ball->InitForNormal(board->mLauncherLine, 1);
    ball->InitShoot(ball->GetNewVelocity(degrees), [this](NewBall* b) { returned.push_back(b); });
    ball->ChangePosition(from);
    ball->Shoot();
    return ball;
  }
  // A ball starting a cell and a half below the cell, going straight up through it.
  NewBall* ShootUpThrough(int row, int column) { return Shoot(Cell(row, column) - engine::Vec3{0, 1.5f * kCell, 0} * Scale(), 90); }

  float Scale() const { return board->mBrickParent->lossyScale().x; }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::MainLoop::RunFrame();
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static engine::Vec2 Velocity(NewBall* ball) { return ball->mRigibody->velocity(); }
  int CountLogged(std::string_view part) const { return testsupport::CountContaining(lines, part); }

  engine::AppConfig savedConfig;
  std::vector<std::string> lines;
  UIControl* control = nullptr;
  UIBoardLevel* board = nullptr;
  FakeScreen* screen = nullptr;
  std::vector<NewBall*> returned;
};

}  // namespace piecetest
