#pragma once
// A real board scene for the pieces, on the board's own test world: the controller at 11
// columns, the board under the world scale of the interface (128 units a world unit), a stand-in
// in-game screen that also records what props give, and balls shot from the launcher's line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "gameplay/LayerManager.h"
#include "gameplay/NewBall.h"
#include "tests/gameplay/board/BoardFixture.h"

namespace piecetest {

// What the in-game screen and the launcher are told, and the shot flag they answer with.
class FakeScreen : public boardtest::FakeGameLevel {
 public:
  FakeScreen() { shooting = true; }
  int balls = 0;
  int idleResets = 0;
  int fakerCalls = 0;
  int specials[GameLevelLink::mAroundHitNum + 1] = {};

  void Clear() {
    balls = diamonds = idleResets = fakerCalls = 0;
    for (int& n : specials) n = 0;
  }
  void AddCurrentBallsNum(int count) override { balls += count; }
  void AddAndShowDiamondText() override { ++diamonds; }
  void OnSomethingHit() override { ++idleResets; }
  void AddSpecialBallNum(SpecialBallNum which) override { ++specials[which]; }
  void CreateFakerBall(NewBall*) override { ++fakerCalls; }
};

class BoardScene : public boardtest::BoardTest {
 protected:
  static constexpr int kColumns = 11;
  static constexpr int kRows = 12;
  static constexpr float kCell = NewParent::kCellSize;

  void SetUp() override {
    boardtest::BoardTest::SetUp();
    Start(kColumns, kRows, {});
    // The pieces report to a screen that records what they give.
    screen = board->gameObject()->AddComponent<FakeScreen>();
    board->SetGameLevel(screen, screen);
  }

  // A fresh scene, for a table of cases that each need an empty board; false when it could not
  // be made.
  bool Reset() {
    TearDown();
    returned.clear();
    lines.clear();
    world = nullptr;
    SetUp();
    return !HasFatalFailure();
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
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static engine::Vec2 Velocity(NewBall* ball) { return ball->mRigibody->velocity(); }
  int CountLogged(std::string_view part) const { return Logged(part); }

  FakeScreen* screen = nullptr;
  std::vector<NewBall*> returned;
};

}  // namespace piecetest
