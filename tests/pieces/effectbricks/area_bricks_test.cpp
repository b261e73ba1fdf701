// Bombs and lasers on a real board: who dies, in which order the fly texts appear and where,
// what the score adds up to, what locks spare, and that a chain reaches each brick once.
#include <numeric>

#include "engine/physics/Collision2D.h"
#include "pieces/EffectIce.h"
#include "pieces/EffectRocket.h"
#include "tests/pieces/effectbricks/EffectBoardFixture.h"

namespace special {
namespace {

// 10 for the first brick of the shot, 10 more for each after it.
int ChainScore(int bricks) { return 5 * bricks * (bricks + 1); }

TEST_F(SpecialBoardTest, BombChainScoresAndShowsItsTextsAtTheBrickThatCausedEachKill) {
  Lay({{1, 1, 1, 0, 0},
       {1, 14, 15, 0, 1},
       {1, 1, 1, 0, 0}},
      5);
  const engine::Vec3 bomb = Brick(1, 1)->transform().position();
  const engine::Vec3 laser = Brick(1, 2)->transform().position();
  Break(Brick(1, 1));
  EXPECT_EQ(Bricks(), 0);
  EXPECT_EQ(board->mCurrentScore, ChainScore(10));
  // The bomb's own break, its victims in the order around it (the row laser among them), the
  // laser's one victim at the laser, then the rest of the bomb's walk.
  const std::vector<FlyText> texts = FlyTexts();
  ASSERT_EQ(texts.size(), 10u);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, "+" + std::to_string(10 * (i + 1)));
    EXPECT_EQ(texts[i].at.xy(), (i == 8 ? laser : bomb).xy());
  }
  EXPECT_GE(screen->winChecks, 10);
}

struct Laser {
  int code;
  bool row, column, lockInRow, lockInColumn;
};

const Laser kLasers[] = {
    {15, true, false, false, false},  // the row laser spares a locked brick
    {16, false, true, false, true},
    {17, true, true, true, true},
};

TEST_F(SpecialBoardTest, LasersKillTheirLinesAndOnlyTheRowLaserSparesLocks) {
  for (const Laser& l : kLasers) {
    SCOPED_TRACE(l.code);
    Lay({{1, 0, 19, 0, 0},
         {0, 0, 1, 0, 0},
         {19, 1, l.code, 1, 1},
         {0, 0, 1, 0, 0}},
        5);
    NewBrickParent* rowBrick = Brick(2, 4);
    NewBrickParent* columnBrick = Brick(3, 2);
    NewBrickParent* rowLock = Brick(2, 0);
    NewBrickParent* columnLock = Brick(0, 2);
    NewBrickParent* aside = Brick(0, 0);
    Break(Brick(2, 2));
    EXPECT_EQ(rowBrick->IsDead(), l.row);
    EXPECT_EQ(columnBrick->IsDead(), l.column);
    EXPECT_EQ(rowLock->IsDead(), l.lockInRow);
    EXPECT_EQ(columnLock->IsDead(), l.lockInColumn);
    EXPECT_FALSE(aside->IsDead());
    EXPECT_EQ(Logged("isColumnBrick"), l.code == 16 ? 1 : 0);
    EXPECT_EQ(Logged("isCrossBrick"), l.code == 17 ? 1 : 0);
    lines.clear();
  }
}

TEST_F(SpecialBoardTest, CrossLaserKillsABrickInItsRowAndColumnOnce) {
  // The big triangle leaves its upper left cell to the laser and lies in both of its lines.
  Lay({{0, 1, 0, 0},
       {0, 17, 0, 1},
       {0, 33, 0, 0}},
      4);
  NewBrickParent* triangle = Brick(2, 1);
  Break(Brick(1, 1));
  EXPECT_TRUE(triangle->IsDead());
  EXPECT_EQ(Bricks(), 0);
  EXPECT_EQ(board->mCurrentScore, ChainScore(4));
  EXPECT_EQ(FlyTexts().size(), 4u);
}

TEST_F(SpecialBoardTest, ChainsThatLoopReachEveryBrickOnce) {
  // Bombs side by side and lasers crossing each other: every brick is in several areas.
  Lay({{14, 16, 14, 15},
       {15, 17, 14, 16},
       {14, 14, 16, 15},
       {17, 15, 14, 14}},
      4);
  Break(Brick(1, 1));
  EXPECT_EQ(Bricks(), 0);
  EXPECT_EQ(board->mCurrentScore, ChainScore(16));
  EXPECT_EQ(FlyTexts().size(), 16u);
}

TEST_F(SpecialBoardTest, BombAtTheTopCornerKillsOnlyNeighboursThatExist) {
  Lay({{1, 1, 1}, {1, 1, 1}}, 3);
  // Row R, the top row of the grid, column 0.
  NewParent* bomb = board->AddShapeToBoard(14, 3, board->Rows(), 0);
  ASSERT_NE(bomb, nullptr);
  Frames(20);
  NewBrickParent* below = Brick(0, 0);
  NewBrickParent* diagonal = Brick(0, 1);
  NewBrickParent* far = Brick(0, 2);
  Break(dynamic_cast<NewBrickParent*>(bomb));
  EXPECT_TRUE(below->IsDead());
  EXPECT_TRUE(diagonal->IsDead());
  EXPECT_FALSE(far->IsDead());
  EXPECT_EQ(Bricks(), 4);
}

TEST_F(SpecialBoardTest, RowRemovalTakesSpecialBricksWithoutTheirEffect) {
  Lay({{1, 1, 1, 1}, {1, 1, 1, 1}, {14, 17, 25, 27}}, 4);
  board->RemoveRowBrick(1);
  Frames(3);
  EXPECT_EQ(Bricks(), 8);
  EXPECT_TRUE(engine::FindObjectsOfType<EffectRocket>().empty());
  EXPECT_TRUE(engine::FindObjectsOfType<EffectIce>().empty());
  EXPECT_EQ(engine::AudioLog::Count("bomb"), 0);
}

TEST_F(SpecialBoardTest, BigAndGiantBombsBlowUpTheWholeBoardOnce) {
  for (int code : {31, 32}) {
    SCOPED_TRACE(code);
    // A second big bomb on the board is blown up too and starts its own explosion.
    Lay({{1, 1, 1, 1, 0, 0},
         {1, 1, 1, 1, 31, 0},
         {0, 0, 0, 1, 1, 1},
         {0, 0, 0, 1, 1, 1},
         {code, 0, 0, 1, 1, 1}},
        6);
    const int bricks = Bricks();
    Break(Brick(4, 0));
    Seconds(3);
    EXPECT_EQ(Bricks(), 0);
    EXPECT_EQ(board->mCurrentScore, ChainScore(bricks));
  }
}

// The cell of a 3 x 3 block an around ball strikes, from the angle of the contact.
struct Struck {
  float angle;
  int row, column;
};

const Struck kStruck[] = {
    {0, 1, 2},   {45, 2, 2},  {90, 2, 1},   {135, 2, 0}, {180, 1, 0},
    {225, 0, 0}, {270, 0, 1}, {315, 0, 2},  {70, 2, 1},  {20, 1, 2}, {25, 2, 2}, {200, 1, 0},
};

TEST_F(SpecialBoardTest, GiantBombStrikesTheCellTheBallTouches) {
  // Plain bricks ring the block; an around hit reaches the bricks next to the struck cell.
  Lay({{1, 1, 1, 1, 1},
       {1, 0, 0, 0, 1},
       {1, 0, 0, 0, 1},
       {1, 32, 0, 0, 1},
       {1, 1, 1, 1, 1}},
      5, 50);
  auto* giant = Brick(3, 1);
  ASSERT_NE(giant, nullptr);
  const engine::Vec3 centre = giant->GetCenterWorldPosition();
  for (const Struck& s : kStruck) {
    SCOPED_TRACE(s.angle);
    engine::Collision2D coll;
    coll.contactCount = 1;
    const float a = s.angle * engine::kDeg2Rad;
    coll.contacts[0].point = centre.xy() + engine::Vec2{std::cos(a), std::sin(a)} * 90.0f;
    std::vector<NewBrickParent*> around = giant->GetAroundHitBricks(&coll);
    // Board cell of the struck cell; every brick returned touches it.
    const int row = giant->mGridRow + s.row, column = giant->mGridColumn + s.column;
    for (NewBrickParent* b : around) {
      if (b == giant) continue;
      bool touches = false;
      for (const auto& [r, c] : b->mGridPoints) touches |= std::abs(r - row) <= 1 && std::abs(c - column) <= 1;
      EXPECT_TRUE(touches) << b->mGridRow << "," << b->mGridColumn;
    }
    int ringNeighbours = 0;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc)
        if (auto* b = board->GetSpecialbrick(row + dr, column + dc); b && b != giant) ++ringNeighbours;
    EXPECT_EQ(static_cast<int>(around.size()) - 1, ringNeighbours);
  }
}

}  // namespace
}  // namespace special
