/*
 * Checks single pieces from creation to removal: the factory's cell codes, ice, hits, and the
 * board queries that lasers, bombs and random picks rely on. Most tests place pieces on an empty
 * board, hit them directly with BrickHit instead of flying a ball, and move turns on with
 * UpdateNextFloor, which is also what melts ice and clears target marks. The struck-cell angles
 * are plain functions and are tested without a board.
 */
#include "BoardFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/IceBarrier.h"
#include "gameplay/NewBall.h"
#include "pieces/NewBrick1.h"
#include "pieces/ShapeBrick.h"

using namespace boardtest;

namespace {

TEST_F(BoardTest, FactoryMakesPiecesFromCellCodes) {
  Empty(11, 9);
  struct Case {
    int code;
    std::string_view cls;
    int shape, ice;
  };
  // A code is the shape plus 200 for each layer of ice: 689 is shape 89 under 3 layers, 481 is
  // shape 81 under 2. Codes without a piece give null, and ice does not change that: 200 is ice
  // over code 0.
  const std::vector<Case> cases = {
      {0, "", 0, 0},  {38, "", 0, 0},          {40, "", 0, 0},         {70, "", 0, 0},
      {80, "", 0, 0}, {108, "", 0, 0},         {200, "", 0, 0},        {800, "", 0, 0},
      {1, "NewBrick1", 1, 0},  {201, "NewBrick1", 1, 1}, {481, "NewBrick12", 81, 2}, {689, "NewBrick31", 89, 3},
      {88, "NewBrick22", 88, 0}, {93, "NewBrick71", 93, 0},
  };
  for (const Case& c : cases) {
    NewParent* piece = MemberManager::Instance()->GetMemberByType(c.code);
    if (c.cls.empty()) {
      EXPECT_EQ(piece, nullptr) << c.code;
      continue;
    }
    ASSERT_NE(piece, nullptr) << c.code;
    EXPECT_EQ(piece->TypeName(), c.cls);
    EXPECT_EQ(piece->mShapeType, c.shape);
    EXPECT_EQ(dynamic_cast<NewBrickParent*>(piece)->GetIceState(), c.ice) << c.code;
    // The piece was never placed on the board, so the test has to destroy it itself.
    engine::DestroyImmediate(piece->gameObject());
  }
  // A prop code under ice makes the prop, without ice.
  NewParent* coin = MemberManager::Instance()->GetMemberByType(207);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->TypeName(), "NewAddCoin");
  EXPECT_EQ(coin->mShapeType, 7);
  engine::DestroyImmediate(coin->gameObject());
  // The old codes follow no single offset: 18 becomes 17 and 14 becomes 9, while 1 and 11 stay.
  // Old codes without a counterpart, such as 19 or 4, become 0, the empty cell.
  const std::pair<int, int> old[] = {{-5, 0}, {19, 0}, {4, 0}, {11, 11}, {-4, 2}, {0, 0}, {1, 1}, {18, 17}, {14, 9}};
  for (auto [from, to] : old) EXPECT_EQ(MemberManager::Instance()->TraslateTypeFromOldVersion(from), to) << from;
}

TEST_F(BoardTest, IceFreezesMeltsAndGivesTheBrickItsFlagsBack) {
  Empty(11, 9);
  // 601 is shape 1 under three layers. Each floor step melts one, so the brick stays in row 6 for
  // three steps and reaches row 5 in the fourth.
  auto* frozen = dynamic_cast<NewBrickParent*>(board->AddShapeToBoard(601, 5, 6, 0));
  ASSERT_NE(frozen, nullptr);
  frozen->CheckIceToFix();
  EXPECT_TRUE(frozen->isFixed);
  frozen->BrickHit(nullptr, nullptr);
  EXPECT_EQ(frozen->mRank, 5);  // level 3 ignores hits
  board->UpdateNextFloor();     // level 2: hittable, still in place
  EXPECT_EQ(frozen->GetIceState(), 2);
  EXPECT_EQ(frozen->mGridRow, 6);
  frozen->BrickHit(nullptr, nullptr);
  EXPECT_EQ(frozen->mRank, 4);
  board->UpdateNextFloor();
  board->UpdateNextFloor();  // gone in this step: stays, moves from the next one
  EXPECT_FALSE(frozen->HasIce());
  EXPECT_FALSE(frozen->isFixed);
  EXPECT_EQ(frozen->mGridRow, 6);
  board->UpdateNextFloor();
  EXPECT_EQ(frozen->mGridRow, 5);

  // Ice from an ice ball during play: stored 3 with the plus mark, effective 2.
  NewBrickParent* plain = Brick(7, 3, 9);
  NewBall* ball = NewBall::Creat();
  ball->mBallType = 4;
  plain->BrickHit(ball, nullptr);
  EXPECT_EQ(plain->GetIceState(), 3);
  EXPECT_EQ(plain->GetEffectiveIceState(), 2);
  EXPECT_TRUE(plain->isFixed);
  // The flag must reach the cell as well as the piece, since cells carry their own copy of it.
  EXPECT_TRUE(board->CellAt(7, 3)->isFixed);
  board->UpdateNextFloor();
  // The step brings the stored 3 down to 2, the level that was already in effect, and drops the
  // mark.
  EXPECT_EQ(plain->GetIceState(), 2);
  EXPECT_FALSE(plain->iceBarrier->hasPlus);
}

TEST_F(BoardTest, IceOverlaysAreSizedForTheShape) {
  Empty(11, 9);
  auto* tall = dynamic_cast<NewBrickParent*>(board->AddShapeToBoard(283, 1, 2, 0));  // NewBrick14 under ice
  ASSERT_TRUE(tall && tall->HasIce());
  auto* picture = tall->iceBarrier->mSaqureIces[0]->GetComponent<engine::SpriteRenderer>();
  // The brick is four cells high and one wide, so its overlay is 3 * 65 = 195 longer than it is
  // wide, and its centre sits half of that, 97.5, above the origin.
  EXPECT_FLOAT_EQ(picture->size().y - picture->size().x, 195.0f);
  EXPECT_EQ(tall->iceBarrier->transform().localPosition(), engine::Vec3(0, 97.5f, 0));
  auto* wide = dynamic_cast<NewBrickParent*>(board->AddShapeToBoard(293, 1, 6, 0));  // NewBrick71
  auto* widePicture = wide->iceBarrier->mSaqureIces[0]->GetComponent<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(widePicture->size().x, 7 * 65.0f);
  IceBarrier* triangle = IceBarrier::Create(&world->transform(), 1, 2, 3);
  EXPECT_FLOAT_EQ(triangle->mTriangle->transform().localScale().x, 2.03125f);
  EXPECT_TRUE(triangle->mTriangle->activeSelf());
  EXPECT_TRUE(triangle->CheckToMove());
}

TEST_F(BoardTest, HitsByBallPowerTargetMarksAndHalving) {
  Empty(11, 9);
  NewBall* ball = NewBall::Creat();
  ball->mPower = 4;
  NewBrickParent* three = Brick(5, 0, 3);
  // Power 4 against 3 points: the surplus is harmless, and the brick leaves with one hit and one
  // win check reported.
  three->BrickHit(ball, nullptr);
  Frames(1);
  EXPECT_EQ(board->AnchorAt(5, 0), nullptr);
  EXPECT_EQ(level->winChecks, 1);
  EXPECT_EQ(level->hits, 1);

  NewBrickParent* marked = Brick(5, 1, 3);
  marked->isHitTag = true;
  marked->BrickHit(nullptr, nullptr);
  EXPECT_EQ(marked->mRank, 3);
  board->UpdateNextFloor();  // the mark goes with the floor step
  marked->BrickHit(nullptr, nullptr);
  EXPECT_EQ(marked->mRank, 2);

  // Halving rounds up, 5 to 3 and 9 to 5, so a brick of 1 stays at 1 and is never removed by it.
  const std::pair<int, int> cuts[] = {{1, 1}, {2, 1}, {5, 3}, {9, 5}};
  for (auto [before, after] : cuts) {
    NewBrickParent* b = Brick(7, 5, before);
    b->CutValue();
    EXPECT_EQ(b->mRank, after) << before;
    // Frees the cell, as the next pair places its brick in the same one.
    b->Remove();
  }
}

TEST_F(BoardTest, LasersReachTheRowOnceAndAreaBombsKillIceToo) {
  Empty(11, 9);
  NewParent* wide = board->AddShapeToBoard(89, 2, 5, 2);  // 3 wide
  Brick(5, 8);
  Brick(4, 3);
  auto row = board->GetRowBricks(5, false);
  // The wide brick covers columns 2 to 4 but is listed once, so a row laser cannot hit it three
  // times.
  EXPECT_EQ(row.size(), 2u);
  EXPECT_EQ(row.front(), wide);
  // Row and column are collected separately: the row gives the wide brick and the one in column 8,
  // the column gives the wide brick again and the one in row 4.
  EXPECT_EQ(board->GetCrossBricks(5, 3, false).size(), 4u);  // the wide brick twice
  // A row off the board gives null, so callers may probe past the edge. A covered cell answers
  // with the brick that owns it, and a prop does not count as a brick.
  EXPECT_EQ(board->GetSpecialbrick(-1, 0), nullptr);
  EXPECT_EQ(board->GetSpecialbrick(5, 4), wide);
  Prop(0, 0);
  EXPECT_EQ(board->GetSpecialbrick(0, 0), nullptr);
  Brick(1, 1);
  Brick(0, 1);
  // A corner cell has only three neighbours on the board.
  EXPECT_LE(board->GetAroundBricks(0, 0).size(), 3u);

  // An area-bomb ball on the lone brick kills its frozen neighbour as well.
  Empty(11, 9);
  NewBrickParent* centre = Brick(5, 5, 9);
  // Three layers of ice ignore ordinary hits, so only the blast can clear this brick. The one at
  // row 4, column 4 shows that diagonal neighbours are included.
  board->AddShapeToBoard(601, 9, 6, 5);
  Brick(4, 4, 9);
  NewBall* ball = NewBall::Creat();
  ball->mBallType = 6;
  centre->BrickHit(ball, nullptr);
  Frames(1);
  EXPECT_TRUE(board->GetHasBrickRowList().empty());
}

TEST_F(BoardTest, RandomPicksSkipMarkedBricks) {
  Empty(11, 9);
  Brick(3, 1);
  Brick(6, 7);
  auto first = board->GetRandomBrick(5, false, false);
  // Asking for five with two on the board gives those two, with no repeats to fill the count.
  ASSERT_EQ(first.size(), 2u);
  for (auto* b : first) b->isHitTag = true;
  EXPECT_TRUE(board->GetRandomBrick(5, false, false).empty());
  EXPECT_TRUE(board->GetRandomBrick(0, false, false).empty());
  board->AddShapeToBoard(81, 1, 1, 9);
  EXPECT_TRUE(board->GetRandomBrick(3, false, true).empty());  // big bricks are not common
  EXPECT_EQ(board->GetRandomBrick(3, true, false).size(), 1u);
}

TEST(ShapeBrickStrike, StruckCellFromTheHitAngle) {
  struct Case {
    bool wide;
    int cells;
    float angle;
    int offset;
  };
  // Offsets count from the left column or the bottom row. On a brick four wide, 10, 40, 100 and
  // 180 degrees strike columns 3, 2, 1 and 0. The sectors are not equal: an even split of 45
  // degrees each would put 40 in column 3. On a tall brick 90 degrees is the top cell, and 0, 180
  // and 270 give the bottom one.
  const Case cases[] = {
      {true, 4, 10, 3},  {true, 4, 40, 2},    {true, 4, 100, 1}, {true, 4, 180, 0}, {true, 2, 90, 0},
      {true, 4, 90, 1},  {true, 6, 90, 4},    {true, 2, 0, 1},   {true, 7, 15, 5},  {true, 5, 170, 0},
      {false, 3, 45, 1}, {false, 2, 0, 0},    {false, 2, 180, 0}, {false, 2, 90, 1}, {false, 7, 90, 6},
      {false, 5, 270, 0}, {false, 4, 30, 2},
  };
  for (const Case& c : cases) {
    const int got = c.wide ? pieces::WideColumnOffset(c.cells, c.angle) : pieces::TallRowOffset(c.cells, c.angle);
    EXPECT_EQ(got, c.offset) << (c.wide ? "wide " : "tall ") << c.cells << " at " << c.angle;
  }
}

TEST_F(BoardTest, LowestRowCentreAndItsEmptyCase) {
  Empty(11, 9);
  EXPECT_EQ(board->GetLastRowCenterBrickPosition(), engine::Vec3(0, 0, 0));
  Brick(4, 2);
  // Column 6 is one away from the middle column 5, column 2 is three away. The brick in row 7
  // stands exactly in the middle but is not in the lowest row, so it must not win.
  NewBrickParent* nearer = Brick(4, 6);
  Brick(7, 5);
  EXPECT_EQ(board->GetLastRowCenterBrickPosition(), nearer->GetBottomWorldPosition());
}

}  // namespace
