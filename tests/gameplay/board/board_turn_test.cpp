#include <cmath>
#include <iostream>

#include "BoardFixture.h"
#include "engine/render/TextRenderer.h"

using namespace boardtest;

namespace {

Grid Rows(int n, int columns, int code = 1) { return Grid(static_cast<size_t>(n), std::vector<int32_t>(static_cast<size_t>(columns), code)); }

TEST_F(BoardTest, LevelRowsEnterFromTheTopAndTheFirstIsLowest) {
  struct Case {
    int levelRows;
    int firstBoardRow, lastBoardRow, index;
  };
  for (const Case& c : {Case{3, 6, 8, 2}, Case{20, 2, 8, 6}}) {
    Grid types = Rows(c.levelRows, 11, 0);
    // Level row i has its brick in column 1 + i % 10.
    for (int i = 0; i < c.levelRows; ++i) types[static_cast<size_t>(i)][1 + i % 10] = 1;
    Start(11, 9, types);
    for (int r = 0; r <= 9; ++r) {
      const bool inside = r >= c.firstBoardRow && r <= c.lastBoardRow;
      EXPECT_EQ(board->AnchorAt(r, 1 + (r - c.firstBoardRow) % 10) != nullptr, inside) << c.levelRows << " row " << r;
    }
    for (int col = 0; col < 11; ++col) EXPECT_EQ(board->mBoardIndexList[static_cast<size_t>(col)], c.index);
    board->DestroyBoard();
    engine::Destroy(board->gameObject());
    Frames(1);
  }
}

TEST_F(BoardTest, AFloorStepMovesTheAnchorAndTweensToTheNewHeight) {
  Start(9, 9, {{1, 0, 0, 0, 0, 0, 0, 0, 0}});
  NewParent* brick = board->AnchorAt(8, 0);
  ASSERT_NE(brick, nullptr);
  const float s = 11.0f / 9.0f;
  EXPECT_NEAR(brick->transform().localPosition().y, s * 65 * 8, 1e-3);
  EXPECT_NEAR(brick->transform().localPosition().x, -(65 - 65 * s) / 2, 1e-3);
  board->UpdateNextFloor();
  EXPECT_EQ(brick->mGridRow, 7);
  EXPECT_EQ(board->AnchorAt(7, 0), brick);
  EXPECT_EQ(board->AnchorAt(8, 0), nullptr);
  EXPECT_EQ(board->CellAt(7, 0)->shapeParent.Get(), brick);
  Frames(15);  // 0.25 s: the 0.2 s move is over
  EXPECT_NEAR(brick->transform().localPosition().y, s * 65 * 7 + 32.5f, 1e-3);
}

TEST_F(BoardTest, TallBrickHoldsItsCellsAndStepsDownWhole) {
  Empty(11, 9);
  NewParent* tall = board->AddShapeToBoard(83, 3, 6, 0);  // NewBrick14: rows 6 to 9
  ASSERT_NE(tall, nullptr);
  for (int r = 6; r <= 9; ++r) EXPECT_EQ(board->CellAt(r, 0)->shapeParent.Get(), tall) << r;
  board->UpdateNextFloor();
  EXPECT_EQ(board->CellAt(9, 0)->shapeParent.Get(), nullptr);
  for (int r = 5; r <= 8; ++r) EXPECT_EQ(board->CellAt(r, 0)->shapeParent.Get(), tall) << r;
}

TEST_F(BoardTest, CombosScoreTenMoreForEachBrickOfTheShot) {
  Empty(11, 9);
  std::vector<NewBrickParent*> bricks;
  for (int c = 0; c < 4; ++c) bricks.push_back(Brick(5, c));
  const int expected[] = {10, 30, 60};
  for (int i = 0; i < 3; ++i) {
    bricks[static_cast<size_t>(i)]->BrickHit(nullptr, nullptr);
    EXPECT_EQ(board->GetLevelScore(), expected[i]);
    EXPECT_EQ(board->GetCurrentBreakBrickScore(), 10 * (i + 1));
  }
  EXPECT_EQ(level->score, 60);
  board->UpdateNextFloor();  // the combo starts again
  bricks[3]->BrickHit(nullptr, nullptr);
  EXPECT_EQ(board->GetLevelScore(), 70);
}

TEST_F(BoardTest, StarsFromTheTargetScore) {
  struct Case {
    int target, score, stars;
  };
  Empty(11, 9);
  for (const Case& c : {Case{100, 0, 1}, Case{100, 65, 1}, Case{100, 66, 2}, Case{100, 99, 3}, Case{100, 500, 3},
                        Case{2, 40, 1}, Case{0, 40, 1}}) {
    control->mGameLevelTargetScore = c.target;
    board->mCurrentScore = c.score;
    EXPECT_EQ(board->GetLevelStar(), c.stars) << c.target << " " << c.score;
  }
}

TEST_F(BoardTest, PlacementRules) {
  // What stands below a brick at row 5, column 3, and where the brick ends up.
  enum Below { Free, Blocker, Passable, FixedSelf };
  struct Case {
    const char* name;
    std::vector<std::pair<int, Below>> below;  // rows under column 3
    int expectedRow;
  };
  const std::vector<Case> cases = {
      {"free cell", {}, 4},
      {"non-passable piece below", {{4, Blocker}}, 5},
      {"passable piece below, free beyond", {{4, Passable}}, 3},
      {"two passable pieces below", {{4, Passable}, {3, Passable}}, 2},
      {"passable piece, then a blocker", {{4, Passable}, {3, Blocker}}, 5},
      {"fixed brick stays", {{5, FixedSelf}}, 5},
  };
  for (const Case& c : cases) {
    Empty(11, 9);
    NewBrickParent* mover = Brick(5, 3);
    for (auto [row, kind] : c.below) {
      if (kind == FixedSelf) {
        SetFlags(mover, true, false);
        continue;
      }
      SetFlags(Brick(row, 3), false, kind == Passable);
    }
    auto cell = board->CheckPlaced(mover, 1);
    ASSERT_TRUE(cell.has_value()) << c.name;
    EXPECT_EQ(cell->mGridRow, c.expectedRow) << c.name;
    board->DestroyBoard();
  }
  // Bottom of the board: a brick over a passable piece in row 0 stays, with the debug line.
  Empty(11, 9);
  NewBrickParent* low = Brick(1, 0);
  SetFlags(Brick(0, 0), false, true);
  EXPECT_EQ(board->CheckPlaced(low, 1)->mGridRow, 1);
  EXPECT_EQ(Logged("out of border !!!"), 1);
  // Moving up past the top gives none.
  NewBrickParent* top = Brick(8, 5);
  EXPECT_FALSE(board->CheckPlaced(top, -1).has_value());
}

TEST_F(BoardTest, WidePiecesNeedEveryCellBelowThem) {
  struct Case {
    const char* name;
    bool passable;
    int expectedRow;
  };
  for (const Case& c : {Case{"one non-passable cell under a 3-wide brick", false, 6},
                        Case{"passable pieces under all of it", true, 4}}) {
    Empty(11, 9);
    NewParent* wide = board->AddShapeToBoard(89, 5, 6, 2);  // 3 x 1 at columns 2 to 4
    ASSERT_NE(wide, nullptr);
    for (int col = 2; col <= (c.passable ? 4 : 2); ++col) SetFlags(Brick(5, col), false, c.passable);
    EXPECT_EQ(board->CheckPlaced(wide, 1)->mGridRow, c.expectedRow) << c.name;
    board->DestroyBoard();
  }
  // A tall piece above a free anchor cell but with a taken cell within its height tries further.
  Empty(11, 9);
  NewParent* tall = board->AddShapeToBoard(81, 5, 6, 0);  // 1 x 2 at rows 6-7
  EXPECT_EQ(board->CheckPlaced(tall, 1)->mGridRow, 5);
}

TEST_F(BoardTest, AColumnWhoseTopCellIsTakenHoldsItsNextEntryBack) {
  // Nine level rows on a board of R = 6: rows 0-3 are laid out at rows 2-5, the rest wait.
  Grid longer = Rows(9, 2, 1);
  longer[6] = {1, 0};  // level row 6 is empty in column 1
  Start(2, 6, longer);
  NewParent* blocker = board->AnchorAt(5, 0);
  ASSERT_NE(blocker, nullptr);
  SetFlags(blocker, true, false);  // stays in row 5 = R - 1
  board->UpdateNextFloor();
  EXPECT_EQ(board->mBoardIndexList[0], 3);  // held back
  EXPECT_EQ(board->mBoardIndexList[1], 4);
  EXPECT_NE(board->AnchorAt(5, 1), nullptr);
  // Column 0's next entry (level row 4) comes once its top cell is free.
  SetFlags(blocker, false, false);
  board->UpdateNextFloor();
  EXPECT_EQ(board->mBoardIndexList[0], 4);
  // A column whose top cell is taken moves on when its next level cell is empty anyway.
  SetFlags(board->AnchorAt(5, 1), true, false);
  board->UpdateNextFloor();  // level row 5 held back, row 6 would be empty: on to 6
  EXPECT_EQ(board->mBoardIndexList[1], 6);
}

TEST_F(BoardTest, WinCheck) {
  struct Case {
    const char* name;
    Grid types, values;
    bool prop;
    bool wins;
  };
  const std::vector<Case> cases = {
      {"nothing left, props on the board", {{0, 0}}, {{0, 0}}, true, true},
      {"a brick still to come", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}},
       {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {3, 0}}, false, false},
      {"a code of value 0 still to come", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}},
       {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, false, true},
  };
  for (const Case& c : cases) {
    Start(2, 9, c.types, c.values);
    if (c.prop) Prop(4, 1);
    board->UpdateNextFloor();
    EXPECT_EQ(board->mWinGame, c.wins) << c.name;
    Frames(2);
    EXPECT_EQ(level->winsShown, c.wins ? 1 : 0) << c.name;
    board->DestroyBoard();
    engine::Destroy(board->gameObject());
    Frames(1);
  }
  // A brick on the board prevents it.
  Empty(2, 9);
  Brick(5, 0);
  EXPECT_FALSE(board->CheckWin());
}

TEST_F(BoardTest, ABrickSteppingIntoRowZeroLosesAndNothingIsSavedAfter) {
  Empty(11, 9);
  Brick(1, 4, 3);
  board->RecordBoardInfo();
  const auto before = DataBoardRecord::Instance()->GetDataBoardRecord().boardInfo;
  ASSERT_EQ(before[1][4].type, 1);
  board->UpdateNextFloor();
  EXPECT_EQ(level->gameOverCalls, 1);
  EXPECT_TRUE(board->IsLost());
  EXPECT_EQ(DataBoardRecord::Instance()->GetDataBoardRecord().boardInfo, before);
  Frames(20);
  EXPECT_EQ(level->showGameOverCalls, 1);  // the dead line saw it too
  EXPECT_EQ(Logged("brick  brick  brick !!!"), 1);
}

TEST_F(BoardTest, APropSteppingIntoRowZeroLeavesWithoutScore) {
  Empty(11, 9);
  Prop(1, 2);
  Brick(8, 8);
  board->UpdateNextFloor();
  Frames(1);
  EXPECT_EQ(board->AnchorAt(0, 2), nullptr);
  EXPECT_EQ(board->GetLevelScore(), 0);
  EXPECT_EQ(level->gameOverCalls, 0);
}

TEST_F(BoardTest, APropHitTwiceLeavesOnceAtTheTurnEnd) {
  Empty(11, 9);
  TestProp* prop = Prop(6, 2);
  Brick(8, 8);
  prop->PropHit();
  prop->PropHit();
  EXPECT_EQ(board->AnchorAt(6, 2), prop);
  board->UpdateNextFloor();
  EXPECT_EQ(board->AnchorAt(5, 2), nullptr);
  EXPECT_EQ(board->AnchorAt(6, 2), nullptr);
}

TEST_F(BoardTest, ContinueRemovesTheLowestBrickRowAndTwoAbove) {
  struct Case {
    std::vector<int> rows;
    std::vector<int> left;
  };
  for (const Case& c : {Case{{1, 2, 3, 6}, {6}}, Case{{4, 5, 6, 7}, {7}}}) {
    Empty(11, 9);
    for (int r : c.rows) Brick(r, 3);
    Brick(c.rows.front(), 7);
    level->gameOver = true;
    board->ContinueGame();
    EXPECT_EQ(board->GetHasBrickRowList(), c.left);
    EXPECT_EQ(board->GetLevelScore(), 10 + 20 + 30 + 40);  // one combo for the removals
    EXPECT_EQ(board->mBreakBrickNumPerShoot, 0);
    board->DestroyBoard();
  }
  // The last bricks gone with no rows to come: won.
  Empty(11, 9);
  Brick(2, 2);
  board->ContinueGame();
  EXPECT_TRUE(board->mWinGame);
}

TEST_F(BoardTest, PictureBricksKeepTheirNumberReadable) {
  Empty(11, 9);
  struct Case {
    const char* hex;
    bool darkNumber;
  };
  int col = 0;
  for (const Case& c : {Case{"F5F5F5", true}, Case{"FDD835", true}, Case{"E53935", false}, Case{"37474F", false}}) {
    SCOPED_TRACE(c.hex);
    NewBrickParent* brick = Brick(5, col++, 9);
    brick->InitColorBrick(2, c.hex);
    ASSERT_TRUE(brick->mRankText);
    const engine::Color ink = brick->mRankText->color();
    EXPECT_EQ(ink.r < 0.5f, c.darkNumber);
  }
}

TEST_F(BoardTest, SavedBoardRecordsCodesWithIceRankAndColourAndComesBack) {
  Empty(11, 9);
  board->AddShapeToBoard(401, 7, 5, 1);   // two layers of ice
  NewBrickParent* colourful = Brick(5, 4, 9);
  colourful->InitColorBrick(2, "12AB34");
  board->AddShapeToBoard(88, 4, 3, 6);    // 2 x 2
  Prop(6, 9);
  board->RecordBoardInfo();
  const auto info = DataBoardRecord::Instance()->GetDataBoardRecord().boardInfo;
  ASSERT_EQ(info.size(), 10u);
  EXPECT_EQ(info[5][1], BrickInfo(1 + 400, 7, "0"));
  EXPECT_EQ(info[5][4], BrickInfo(1, 9, "12AB34"));
  EXPECT_EQ(info[3][6], BrickInfo(88, 4, "0"));
  EXPECT_EQ(info[3][7], BrickInfo(0, 0, "0"));  // covered cells save as empty
  EXPECT_EQ(info[4][6], BrickInfo(0, 0, "0"));
  EXPECT_EQ(info[6][9], BrickInfo(kTestPropCode, 0, "0"));
  EXPECT_EQ(DataBoardRecord::Instance()->GetDataBoardRecord().score, 0);

  // The shot that is undone: a brick broken, another damaged, a prop hit.
  colourful->BrickHit(nullptr, nullptr);
  dynamic_cast<NewBrickParent*>(board->AnchorAt(3, 6))->mRank = 1;
  dynamic_cast<NewBrickParent*>(board->AnchorAt(3, 6))->BrickHit(nullptr, nullptr);
  Frames(1);
  EXPECT_EQ(board->AnchorAt(3, 6), nullptr);
  board->SetSavedBoardRecord();
  EXPECT_EQ(board->BuildBoardInfo(), info);
  EXPECT_EQ(board->GetLevelScore(), 0);
  EXPECT_EQ(dynamic_cast<NewBrickParent*>(board->AnchorAt(5, 1))->GetIceState(), 2);
  EXPECT_EQ(board->CellAt(4, 7)->shapeParent.Get(), board->AnchorAt(3, 6));

  // A resume on a new board gets the same grid (the test prop has no cell code to come back by).
  board->DestroyBoard();
  board->StartOldGame({}, {}, {}, 11, 9);
  auto withoutProp = info;
  withoutProp[6][9] = BrickInfo(0, 0, "0");
  EXPECT_EQ(board->BuildBoardInfo(), withoutProp);
}

TEST_F(BoardTest, DumpSectionsExistWhileABoardIsLaidOut) {
  EXPECT_FALSE(engine::StateDump::HasSection("board"));
  Start(3, 4, {{1, 0, 81}, {0, 201, 0}});
  const auto dump = engine::StateDump::Build();
  const std::string expectedLevel =
      R"({"level":7,"colorful":0,"cols":3,"rows":4,"balls":50,"target":100,"score":0,"stars":1,"shots":0,"ballsInFlight":0,"state":"aim"})";
  EXPECT_EQ(dump["level"].dump(), expectedLevel);
  const std::string expectedBoard =
      R"({"cols":3,"rows":5,"cells":[[null,null,null],[null,null,null],[{"code":1,"hp":1,"ice":0},null,{"code":81,"hp":1,"ice":0}],)"
      R"([null,{"code":1,"hp":1,"ice":1},{"covered":[2,2]}],[null,null,null]]})";
  EXPECT_EQ(dump["board"].dump(), expectedBoard);
  const std::string first = engine::StateDump::Text();
  EXPECT_EQ(engine::StateDump::Text(), first);
  board->DestroyBoard();
  EXPECT_FALSE(engine::StateDump::HasSection("level"));
  EXPECT_FALSE(engine::StateDump::HasSection("board"));
}

TEST_F(BoardTest, UnplayableLevelsStartWhatTheyCanAndNeverHang) {
  // No brick at all: won at the first turn end.
  Start(11, 9, {{0, 0, 0}});
  board->UpdateNextFloor();
  EXPECT_TRUE(board->mWinGame);
  board->DestroyBoard();
  // Values missing for some cells: those pieces are not placed, the rest are.
  Start(3, 9, {{1, 1, 1}}, {{2}});
  EXPECT_EQ(Logged("brickValueList out of index"), 2);
  EXPECT_NE(board->AnchorAt(8, 0), nullptr);
  EXPECT_EQ(board->AnchorAt(8, 1), nullptr);
  board->DestroyBoard();
  // A board too small for any row, and codes without a class yet.
  Start(2, 1, {{1, 1}});
  EXPECT_GE(Logged("laying out what fits"), 1);
  board->UpdateNextFloor();
  board->DestroyBoard();
  // A code whose class is not in the game yet, while there is one.
  int missing = 0;
  for (int code = 1; code <= 107 && !missing; ++code) {
    if (MemberManager::ClassNameOf(code).empty()) continue;
    NewParent* piece = MemberManager::Instance()->GetMemberByType(code);
    if (piece) engine::DestroyImmediate(piece->gameObject());
    else missing = code;
  }
  if (!missing) return;
  const std::string name(MemberManager::ClassNameOf(missing));
  EXPECT_EQ(Logged(name), 1);
  Start(2, 9, {{missing, missing}});
  EXPECT_EQ(Logged(name), 1);  // once per code
  EXPECT_EQ(board->AnchorAt(8, 0), nullptr);
}

}  // namespace
