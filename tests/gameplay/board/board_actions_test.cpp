/*
 * Runs actions that touch the whole board and checks the cells, score or saved record they leave
 * behind. Bricks are placed by hand on an 11 by 9 board with no level rows to come, so the results
 * depend on these bricks alone.
 */
#include "BoardFixture.h"

using namespace boardtest;

namespace {

TEST_F(BoardTest, MovingUpTwicePushesOutTwoRowsThatComeBackLowerFirst) {
  Empty(11, 9);
  NewBrickParent* top = Brick(8, 2);
  NewBrickParent* next = Brick(7, 5);
  NewBrickParent* low = Brick(3, 0);
  // With nine rows, row 8 is the last one a brick can hold here. After two moves the brick from
  // row 3 is at 5, and those from 8 and 7 are waiting off the board.
  board->MoveUpOneStep();  // the top row cannot go up: held back
  EXPECT_FALSE(top->isShow());
  EXPECT_EQ(next->mGridRow, 8);
  board->MoveUpOneStep();
  EXPECT_FALSE(next->isShow());
  EXPECT_EQ(low->mGridRow, 5);
  EXPECT_EQ(board->mTempShapeList.size(), 2u);
  EXPECT_FALSE(board->CheckWin());  // rows waiting
  board->UpdateNextFloor();  // the last held back comes first, at the row it left
  EXPECT_TRUE(next->isShow());
  EXPECT_FALSE(top->isShow());
  EXPECT_EQ(board->AnchorAt(8, 5), next);
  board->UpdateNextFloor();
  EXPECT_TRUE(top->isShow());
  EXPECT_EQ(board->AnchorAt(8, 2), top);
  EXPECT_TRUE(board->mTempShapeList.empty());
}

TEST_F(BoardTest, ExplodingEveryBrickGoesInTenWavesOrOneAtATime) {
  struct Case {
    int bricks;
    std::vector<int> leftAfterEachWait;  // bricks left after 0, 1, 2 ... waits of 0.12 s
  };
  // 25 bricks go in five waves of 3, then five of 2; seven are too few for ten waves and go
  // singly.
  const std::vector<Case> cases = {
      {25, {22, 19, 16, 13, 10, 8, 6, 4, 2, 0}},
      {7, {6, 5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    Empty(11, 9);
    for (int i = 0; i < c.bricks; ++i) Brick(2 + i / 11, i % 11);
    board->BoomAllTableBricks(false);
    for (size_t w = 0; w < c.leftAfterEachWait.size(); ++w) {
      int left = 0;
      for (int r = 0; r <= 9; ++r)
        for (int col = 0; col < 11; ++col) left += board->GetSpecialbrick(r, col) != nullptr;
      EXPECT_EQ(left, c.leftAfterEachWait[w]) << c.bricks << " wait " << w;
      // At 60 frames a second 0.12 s is 7.2 frames, so eight frames let one wave through per
      // check.
      Frames(8);  // 0.133 s
    }
    EXPECT_TRUE(board->mWinGame) << c.bricks;
    // All waves count as one combo: brick i pays 10 + 10 * i, which makes 280 for seven bricks and
    // 3250 for 25.
    EXPECT_EQ(board->GetLevelScore(), [&] {
      int s = 0;
      for (int i = 0; i < c.bricks; ++i) s += 10 + 10 * i;
      return s;
    }());
    board->DestroyBoard();
  }
}

TEST_F(BoardTest, RandomPropsNeverTakeABrickForAPieceThatCannotBeMade) {
  Empty(11, 9);
  for (int c = 0; c < 5; ++c) Brick(6, c, 4);
  board->AddRandomProp();
  // The special bricks and ball props come with their own classes; until then nothing changes.
  EXPECT_EQ(board->GetRowBricks(6, true).size(), 5u);
}

TEST_F(BoardTest, HalvingEveryBrickSavesTheBoard) {
  Empty(11, 9);
  Brick(4, 4, 9);
  Brick(5, 5, 2);
  // Halves round up, 9 to 5 and 2 to 1. The record is read without a RecordBoardInfo call, so the
  // action has to save by itself.
  board->BricksCutValue();
  const auto info = DataBoardRecord::Instance()->GetDataBoardRecord().boardInfo;
  EXPECT_EQ(info[4][4].rank, 5);
  EXPECT_EQ(info[5][5].rank, 1);
}

}  // namespace
