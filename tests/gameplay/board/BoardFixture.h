#pragma once
// A real board in a clean world: the controller with a level's parameters, the board from its
// template (walls, border, dead line and physics), and a stand-in in-game screen that records
// what the board asks of it. Levels are written as the level record writes its grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/DataBoardRecord.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/GameLevelLink.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewPropParent.h"
#include "gameplay/UIBoardLevel.h"
#include "screens/UIControl.h"
#include "tests/support/HeadlessGame.h"

inline void PrintTo(const BrickInfo& b, std::ostream* os) { *os << "{" << b.type << ", " << b.rank << ", " << b.color << "}"; }

namespace boardtest {

// What the in-game screen and the launcher would do, reduced to records of the calls.
class FakeGameLevel : public engine::Component, public GameLevelLink {
 public:
  bool gameOver = false;
  int gameOverCalls = 0, showGameOverCalls = 0, winChecks = 0, winsShown = 0, hits = 0, saves = 0;
  int score = 0, diamonds = 0, balls = 50;
  bool shooting = false;
  float ballX = 0;

  bool IsGameOver() const override { return gameOver; }
  void ShowGameOver() override { ++showGameOverCalls; }
  void GameOver(int) override {
    gameOver = true;
    ++gameOverCalls;
  }
  void CheckGameWinAndSpeedUp() override { ++winChecks; }
  void UpdateScore(int s) override { score = s; }
  void ShowFinalScore(int s) override { score = s; }
  void ShowWin() override { ++winsShown; }
  bool IsPause() const override { return false; }
  bool IsFinished() const override { return false; }
  int GetCurrentBallCount() const override { return balls; }
  int GetDiamondCount() const override { return diamonds; }
  void SetDiamondCount(int d) override { diamonds = d; }
  void ClearUndoFlag() override {}
  void ClearIronFlag() override {}
  void ShowInputMask(bool) override {}
  bool IsShooting() const override { return shooting; }
  float ShooterBallLocalX() const override { return ballX; }
  void SaveSpecialBallNum() override { ++saves; }
  void OnSomethingHit() override { ++hits; }
  int ShotCount() const override { return 0; }
  int BallsInFlight() const override { return 0; }
  std::string PlayState() const override { return "aim"; }
};

// A prop that stays until the turn end once a ball went through it (the base behaviour). It is
// saved under a code that makes no piece, so a resumed board does not bring it back.
inline constexpr int kTestPropCode = 38;
class TestProp : public NewPropParent {
  ENGINE_TYPE_NAME("TestProp")
};

using Grid = std::vector<std::vector<int32_t>>;

class BoardTest : public testsupport::HeadlessGameTest {
 protected:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    if (HasFatalFailure()) return;
    control = engine::SceneObject::Create("UIControl")->AddComponent<UIControl>();
    control->Publish();
  }

  // The controller's level parameters, then a board laid out for them.
  UIBoardLevel* Start(int columns, int rows, const Grid& types, const Grid& values = {}, int target = 100,
                      std::vector<std::vector<std::string>> colours = {}) {
    control->mGameLevelId = 7;
    control->mGameColorful = 0;
    control->mGameLevelColumnCount = columns;
    control->mGameLevelRowCount = rows;
    control->mGameLevelBallCount = 50;
    control->mGameLevelTargetScore = target;
    control->mGameLevelScaleRate = 11.0f / static_cast<float>(columns);
    board = MakeBoard();
    board->StarGame(types, values.empty() ? Ones(types) : values, colours, columns, rows);
    return board;
  }

  UIBoardLevel* MakeBoard() {
    if (!world) {
      world = engine::SceneObject::Create("World");
      const float k = 1.0f / UIBoardLevel::kBoardUnitsPerWorldUnit;
      world->transform().SetLocalScale({k, k, 1});
    }
    auto* b = engine::Instantiate<UIBoardLevel>("UIBoardLevel", &world->transform());
    level = b->gameObject()->AddComponent<FakeGameLevel>();
    b->SetGameLevel(level, level);
    return b;
  }

  static Grid Ones(const Grid& types) {
    Grid v = types;
    for (auto& row : v)
      for (auto& c : row) c = c == 0 ? 0 : 1;
    return v;
  }

  // An empty board of C x R with no level rows to come.
  UIBoardLevel* Empty(int columns, int rows) { return Start(columns, rows, {}); }

  NewBrickParent* Brick(int row, int col, int hp = 1, int code = 1) {
    return dynamic_cast<NewBrickParent*>(board->AddShapeToBoard(code, hp, row, col));
  }

  TestProp* Prop(int row, int col) {
    engine::SceneObject* o = engine::SceneObject::Create("TestProp");
    o->SetLayer(10);
    auto* p = o->AddComponent<TestProp>();
    p->InitShapeType(kTestPropCode);
    return dynamic_cast<TestProp*>(board->AddPieceToBoard(p, 1, row, col));
  }

  // The piece's flags as its cells carry them.
  void SetFlags(NewParent* piece, bool fixed, bool passable) {
    piece->isFixed = fixed;
    piece->canSpannable = passable;
    board->SignNewInfo(piece, piece->mGridRow);
  }

  int CodeAt(int row, int col) const {
    NewParent* p = board->AnchorAt(row, col);
    return p && !p->IsDead() ? p->mShapeType : 0;
  }

  // How many log lines hold `part`.
  int Logged(std::string_view part) const { return CountLogged(part); }

  UIControl* control = nullptr;
  UIBoardLevel* board = nullptr;
  FakeGameLevel* level = nullptr;
  engine::SceneObject* world = nullptr;
};

}  // namespace boardtest
