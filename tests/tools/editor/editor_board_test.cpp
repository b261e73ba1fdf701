// The editor board on the real editor scene: painting and its rules, the tools, the counters,
// pages, moving and resizing, the random mode and the round trip of every piece kind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/levels/DataLevelManager.h"
#include "data/save/GameSaveData.h"
#include "engine/core/Random.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/RenderComponent.h"
#include "gameplay/IceBarrier.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewParent.h"
#include "tests/tools/editor/EditorFixture.h"

namespace {

// Piece codes as CodeAt reports them, where 0 means an empty cell. The tests also rely on shape
// and kind: kIron is a fixed piece, kLong2 is two cells wide and kSquare covers 2 x 2 cells.
constexpr int kPlain = 1, kExtraBall = 6, kBomb = 14, kIron = 18, kLong2 = 87, kSquare = 88;

class EditorBoardTest : public EditorFixture {};

TEST_F(EditorBoardTest, AFirstStartShowsAnEmptySmallBoardAndStoresANewRecord) {
  EXPECT_EQ(manager->rowCount, 13);
  EXPECT_EQ(manager->columnCount, 11);
  ASSERT_EQ(board->editorCellList.size(), 13u);
  EXPECT_EQ(board->editorCellList[0].size(), 11u);
  EXPECT_EQ(board->GetBrickCount(), 0);
  // Reads the record back through GameSaveData instead of the live cache, so the test fails if the
  // first start only fills memory and stores nothing.
  const std::optional<DataEditorCacheSave> stored = GameSaveData::Load<DataEditorCacheSave>("DataEditorCacheSave");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, DataEditorCacheSave{});
}

TEST_F(EditorBoardTest, HoldingTheLeftButtonPaintsAStrokeOverFreeAllowedCells) {
  ASSERT_TRUE(Paint(kBomb, 2, 2));  // a taken cell the stroke passes
  Pick(kPlain);
  InFrame([&] { engine::Input::InjectPointerDown(ScreenOf(2, 0)); });
  // The pointer moves one cell per frame, so each cell of row 2 from column 0 to 4 is under the
  // pointer in a frame of its own while the button is held.
  for (int c = 1; c < 5; ++c) InFrame([&, c] { engine::Input::InjectPointerMove(ScreenOf(2, c)); });
  InFrame([&] { engine::Input::InjectPointerMove(ScreenOf(1, 5)); });  // row 1 is never part of a level
  InFrame([&] { engine::Input::InjectPointerUp(ScreenOf(1, 5)); });
  // Column 2 is left out because the bomb already holds it. The stroke has to step over that cell
  // and go on painting at columns 3 and 4.
  for (int c : {0, 1, 3, 4}) EXPECT_EQ(CodeAt(2, c), kPlain) << c;
  EXPECT_EQ(CodeAt(2, 2), kBomb);
  EXPECT_EQ(CodeAt(1, 5), 0);
  // The right button drops the drawing shape: a new stroke paints nothing.
  InFrame([] { engine::Input::InjectMouseButton(1, true); });
  InFrame([] { engine::Input::InjectMouseButton(1, false); });
  EXPECT_FALSE(board->currentShape);
  InFrame([&] { engine::Input::InjectPointerDown(ScreenOf(5, 5)); });
  InFrame([&] { engine::Input::InjectPointerUp(ScreenOf(5, 5)); });
  EXPECT_EQ(CodeAt(5, 5), 0);
}

TEST_F(EditorBoardTest, WhileAPanelIsShownThePointerPaintsNothing) {
  Pick(kPlain);
  // The list needs one element type, so the derived panels are cast to EditorPanel. editorReplace
  // needs no cast because it is already held as the base type.
  for (EditorPanel* panel : {static_cast<EditorPanel*>(manager->editorPage), static_cast<EditorPanel*>(manager->editorClear),
                             static_cast<EditorPanel*>(manager->editorOutput), static_cast<EditorPanel*>(manager->editorLoad),
                             manager->editorReplace}) {
    SCOPED_TRACE(panel->gameObject()->name());
    panel->Show();
    InFrame([&] { engine::Input::InjectPointerDown(ScreenOf(3, 5)); });
    InFrame([&] { engine::Input::InjectPointerUp(ScreenOf(3, 5)); });
    EXPECT_EQ(CodeAt(3, 5), 0);
    panel->Close();
  }
  // This is the control for the loop: shape and cell are unchanged, so the zeros above can only
  // come from the shown panels and not from a cell that refuses the piece.
  InFrame([&] { engine::Input::InjectPointerDown(ScreenOf(3, 5)); });
  InFrame([&] { engine::Input::InjectPointerUp(ScreenOf(3, 5)); });
  EXPECT_EQ(CodeAt(3, 5), kPlain) << "with every panel closed the same click paints";
}

TEST_F(EditorBoardTest, NumberingACellEmptiesItsLabel) {
  EditorCell* cell = board->CellAt(3, 4);
  ASSERT_TRUE(cell && cell->textPoint);
  // The label gets a text first, because a label that was empty from the start would pass without
  // SetState clearing anything.
  cell->textPoint->SetText("note");
  cell->SetState(3, 4);
  EXPECT_EQ(cell->textPoint->text(), "");
  EXPECT_EQ(cell->row, 3);
  EXPECT_EQ(cell->col, 4);
}

TEST_F(EditorBoardTest, PlacingRules) {
  struct Case {
    const char* name;
    int code, page, row, col;
    bool stays;
  };
  // A piece is placed by its lower left cell and grows up and to the right. On the 13 by 11 board
  // a square at row 12 would need row 13, and one at column 10 would need column 11, so both are
  // refused, while row 4, column 4 fits.
  const Case cases[] = {
      {"row 0 of page 0", kPlain, 0, 0, 3, false},     {"row 1 of page 0", kPlain, 0, 1, 3, false},
      {"row 2 of page 0", kPlain, 0, 2, 3, true},      {"fixed on the top row", kIron, 0, 12, 3, false},
      {"fixed below the top", kIron, 0, 11, 3, true},  {"fixed on a later page", kIron, 1, 5, 3, false},
      {"plain on row 0 later", kPlain, 1, 0, 3, true}, {"2 x 2 on the top row", kSquare, 0, 12, 0, false},
      {"2 x 2 in the last column", kSquare, 0, 4, 10, false}, {"2 wide at the right edge", kLong2, 0, 4, 10, false},
      {"2 x 2 inside", kSquare, 0, 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->ClearAllData();
    // The page is set on the field after the clear, so no page switch runs and a page 1 case needs
    // no recorded page 0.
    manager->mapPageIndex = c.page;
    lines.clear();
    EXPECT_EQ(Paint(c.code, c.row, c.col), c.stays);
    EXPECT_EQ(CodeAt(c.row, c.col), c.stays ? c.code : 0);
    if (!c.stays) {
      // The whole board is searched, not just the clicked cell, because a refused 2 x 2 piece
      // could leave marks on its other cells that CodeAt for one cell would not show.
      for (const auto& row : board->editorCellList)
        for (const EditorCell* cell : row) EXPECT_FALSE(cell->hasShape) << "nothing of a refused piece stays";
    }
  }
  manager->ClearAllData();
  Paint(kSquare, 12, 0);
  EXPECT_TRUE(Logged("is out of boarder"));
  // Off the grid there is no cell to paint.
  EXPECT_EQ(board->CheckNearByCell({5000, 5000, 0}), nullptr);
  // Position and lookup have to be inverse to each other: the cell found at the position of row 4,
  // column 4 is that very cell.
  EXPECT_EQ(board->CheckNearByCell(board->CellPosition(4, 4)), board->CellAt(4, 4));
}

TEST_F(EditorBoardTest, TheEraserRemovesWholePiecesAndTheCountersFollowAFrameLater) {
  ASSERT_TRUE(Paint(kSquare, 4, 4));
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  manager->UpdateBrickText();
  EXPECT_EQ(board->GetBrickCount(), 2) << "a 2 x 2 brick counts once";
  EXPECT_EQ(board->GetBrickTotalRank(), 10);
  board->SetEraser();
  EXPECT_FALSE(board->currentShape) << "the eraser drops the drawing shape";
  // The square was placed at row 4, column 4, but the click goes to row 5, column 5. The eraser
  // must therefore find the piece from a cell that is not its anchor and free all four cells.
  InFrame([&] { engine::Input::InjectPointerDown(ScreenOf(5, 5)); });  // the square's upper right cell
  InFrame([&] { engine::Input::InjectPointerUp(ScreenOf(5, 5)); });
  for (int r : {4, 5})
    for (int c : {4, 5}) EXPECT_FALSE(board->CellAt(r, c)->hasShape);
  // The label is read only after one more frame, since the count shown there is refreshed after
  // the erasing frame. It drops from 2 to 1, for the plain brick that is left.
  Frames(1);
  EXPECT_EQ(manager->textBrickCount->text(), "1");
  board->CloseEraser();
  EXPECT_FALSE(board->isEraser);
}

TEST_F(EditorBoardTest, RanksTheNumberToolAndIce) {
  manager->inputBrickRank->SetText("2");
  ASSERT_TRUE(Paint(kPlain, 3, 3));
  // The brick starts at rank 2, so the first press gives 1 and the second has to leave it at 1.
  // The plus press below then shows the brick still reacts and returns to 2.
  manager->BtnMinusBrickTotalRank();
  manager->BtnMinusBrickTotalRank();
  EXPECT_EQ(Held(3, 3)->rank(), 1) << "no rank goes below 1";
  manager->BtnPlusBrickTotalRank();
  EXPECT_EQ(Held(3, 3)->rank(), 2);
  // A prop has no rank: the buttons leave it at 0 (props join the factory with their own branch).
  if (NewParent* prop = MemberManager::Instance()->GetMemberByType(kExtraBall)) {
    // GetMemberByType builds a real object, and this one was made only to learn whether the
    // factory knows the code. It is destroyed at once so that it does not stay in the scene beside
    // the painted piece.
    engine::DestroyImmediate(prop->gameObject());
    ASSERT_TRUE(Paint(kExtraBall, 3, 5));
    manager->BtnPlusBrickTotalRank();
    EXPECT_EQ(Held(3, 5)->rank(), 0);
    EXPECT_EQ(Held(3, 5)->GetColor(), "0");
  }
  // The number tool keeps the rank it showed when it was turned on.
  manager->inputBrickRank->SetText("9");
  board->SetBrickNum();
  // The input changes from 9 to 4 after the tool is on. A click that gave rank 4 would mean the
  // tool reads the input at click time instead of keeping its own number.
  manager->inputBrickRank->SetText("4");
  InFrame([&] { engine::Input::InjectPointerDown(ScreenOf(3, 3)); });
  InFrame([&] { engine::Input::InjectPointerUp(ScreenOf(3, 3)); });
  EXPECT_EQ(Held(3, 3)->rank(), 9);
  EXPECT_EQ(Held(3, 3)->shapeParent->mGridColumn, 3) << "the brick keeps its cell";
  board->CloseBrickNum();
  // With ice status 2 the plain brick is code 401 under two layers of ice.
  manager->BtnPlusStatus();
  manager->BtnPlusStatus();
  ASSERT_TRUE(Paint(kPlain, 6, 6));
  // The ice status is part of the code: 401 is the plain code 1 plus 400 for status 2. Code that
  // compares piece codes has to expect this sum and not the bare 1.
  EXPECT_EQ(CodeAt(6, 6), 401);
  IceBarrier* ice = Held(6, 6)->shapeParent->GetComponentInChildren<IceBarrier>(true);
  ASSERT_TRUE(ice);
  EXPECT_EQ(ice->iceState, 2);
}

TEST_F(EditorBoardTest, Pages) {
  EXPECT_EQ(manager->textPage->text(), "1");
  // Already on page 0, so the press must leave the index where it is and not go to -1.
  manager->BtnMinusPage();
  EXPECT_EQ(manager->mapPageIndex, 0);
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  manager->BtnPlusPage();
  EXPECT_EQ(manager->textPage->text(), "2");
  // Leaving a page is what records it: page 0 enters mapTypeList here, while the page now shown is
  // not in the list until it is left or saved.
  EXPECT_EQ(board->mapTypeList.size(), 1u);
  EXPECT_EQ(CodeAt(2, 0), 0) << "an unrecorded page shows empty";
  ASSERT_TRUE(Paint(kPlain, 0, 1));
  ASSERT_TRUE(Paint(kPlain, 4, 2));
  manager->BtnPlusPage();
  ASSERT_EQ(board->mapTypeList.size(), 2u);
  // Rows are written from the bottom up. The first line is board row 0 with its brick in column 1,
  // the second is board row 4 with its brick in column 2, and the empty rows 1 to 3 between them
  // are left out.
  EXPECT_EQ(board->mapTypeList[1], "0;1;0;0;0;0;0;0;0;0;0,\n0;0;1;0;0;0;0;0;0;0;0") << "rows without a piece are dropped";
  // Painting on page 5 while two pages are recorded records it as the third.
  manager->BtnPlusPage();
  manager->BtnPlusPage();
  manager->BtnPlusPage();
  ASSERT_TRUE(Paint(kBomb, 0, 0));
  manager->BtnMinusPage();
  ASSERT_EQ(board->mapTypeList.size(), 3u);
  EXPECT_EQ(board->mapTypeList[2], "14;0;0;0;0;0;0;0;0;0;0");
  // Page 2 again shows its rows moved down; emptied, it is not recorded and its rows come back.
  while (manager->mapPageIndex > 1) manager->BtnMinusPage();
  EXPECT_EQ(CodeAt(0, 1), kPlain);
  // This brick was painted on row 4. The empty rows below it were dropped when the page was
  // recorded, so the page now shows it on row 1.
  EXPECT_EQ(CodeAt(1, 2), kPlain);
  board->DeleteMapShapelObj();
  lines.clear();
  // Saving with an emptied page succeeds and only logs a message. The earlier rows stay in
  // mapTypeList, which is why leaving the page and coming back shows them again.
  ASSERT_TRUE(board->SaveBoard());
  EXPECT_TRUE(Logged("page 2 is empty and was not recorded"));
  manager->BtnMinusPage();
  manager->BtnPlusPage();
  EXPECT_EQ(CodeAt(1, 2), kPlain);
}

TEST_F(EditorBoardTest, MovingAndResizing) {
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  ASSERT_TRUE(Paint(kBomb, 12, 5));
  manager->BtnPlusBoardSize();
  EXPECT_EQ(manager->rowCount, 15);
  EXPECT_EQ(manager->columnCount, 13);
  // One size step adds two columns, one on each side, so every piece moves one column to the
  // right: column 0 becomes 1 and column 5 becomes 6. Rows are added at the top, so row numbers
  // stay.
  EXPECT_EQ(CodeAt(2, 1), kPlain);
  EXPECT_EQ(CodeAt(12, 6), kBomb);
  EXPECT_EQ(CodeAt(14, 6), 0);
  ASSERT_TRUE(Paint(kPlain, 14, 0));
  // The square covers columns 11 and 12. Shrinking moves it to columns 10 and 11, and the smaller
  // board ends at column 10, so the whole piece goes and no half of it stays.
  ASSERT_TRUE(Paint(kSquare, 4, 11));
  manager->BtnMinusBoardSize();
  EXPECT_EQ(CodeAt(2, 0), kPlain);
  EXPECT_EQ(CodeAt(12, 5), kBomb);
  EXPECT_EQ(board->GetBrickCount(), 2) << "the top rows, the outer columns and what no longer fits are gone";
  // Ten presses are more than there are sizes. From 13 columns in steps of two the board stops at
  // 25, and the presses beyond that must change nothing.
  for (int i = 0; i < 10; ++i) manager->BtnPlusBoardSize();
  EXPECT_EQ(manager->rowCount, 31);
  EXPECT_EQ(manager->columnCount, 25);
  EXPECT_EQ(board->editorCellList.size(), 31u);
  // Pieces shrink so that the widest board keeps the width of the smallest: 11 / 25 = 0.44 of the
  // normal size.
  EXPECT_FLOAT_EQ(manager->brickScaleRate, 11.0f / 25.0f);
  for (int i = 0; i < 10; ++i) manager->BtnMinusBoardSize();
  ASSERT_EQ(manager->boardSizeIndex, 0);
  // Up drops the top row and leaves row 0 empty; down drops row 0.
  board->ClearBoard();
  ASSERT_TRUE(Paint(kPlain, 12, 0));
  ASSERT_TRUE(Paint(kPlain, 2, 1));
  board->MoveOneRow(true);
  EXPECT_EQ(CodeAt(3, 1), kPlain);
  EXPECT_EQ(board->GetBrickCount(), 1);
  // Three moves down bring the brick from row 3 to row 0, where it must still be whole. Only the
  // fourth move pushes it off the board.
  board->MoveOneRow(false);
  board->MoveOneRow(false);
  board->MoveOneRow(false);
  EXPECT_EQ(CodeAt(0, 1), kPlain);
  board->MoveOneRow(false);
  EXPECT_EQ(board->GetBrickCount(), 0);
}

TEST_F(EditorBoardTest, RandomMode) {
  // A fixed seed makes the drawn page the same in every run, so a failure can be repeated.
  engine::Random::InitState(5);
  manager->BtnRandomMode();
  ASSERT_EQ(board->mapTypeList.size(), 2u);
  EXPECT_EQ(board->GetBrickCount(), 0) << "page 0 starts empty";
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString(board->mapTypeList[1]).size(), 13u);
  const std::string drawn = board->mapTypeList[1];
  manager->BtnRandomMode();
  EXPECT_EQ(board->mapTypeList[1], drawn) << "nothing happens once a page is recorded";
  // The drawn rows are in the second page, so the board has to switch from the empty page 0 before
  // any brick can be counted.
  manager->BtnPlusPage();
  EXPECT_GT(board->GetBrickCount(), 0);
  manager->ClearAllData();
  manager->BtnRandomMode();
  EXPECT_EQ(board->mapTypeList.size(), 2u) << "the clear panel makes it available again";
}

TEST_F(EditorBoardTest, EveryPieceKindComesBackFromItsSavedText) {
  std::vector<int> codes;
  for (const auto* page : {&EditorManager::BasePage(), &EditorManager::UnitePage(), &EditorManager::ObstaclePage()})
    for (int code : *page) {
      NewParent* made = MemberManager::Instance()->GetMemberByType(code);
      if (!made) continue;
      // The built object only answers whether the factory can make this code. Without the destroy,
      // each probe would stay in the scene while the boards below are tested.
      engine::DestroyImmediate(made->gameObject());
      codes.push_back(code);
      // Bricks with ice too.
      if (NewParent* iced = MemberManager::Instance()->GetMemberByType(code + 600)) {
        engine::DestroyImmediate(iced->gameObject());
        codes.push_back(code + 600);
      }
    }
  // A lower bound on the list keeps the test honest: if the factory built nothing, the loop below
  // would run zero times and pass.
  ASSERT_GE(codes.size(), 20u);
  manager->inputBrickRank->SetText("7");
  for (int code : codes) {
    SCOPED_TRACE(code);
    manager->ClearAllData();
    // Row 6, column 3 of page 0 suits every kind: it is above the two forbidden rows, below the
    // top row that fixed pieces may not use, and leaves room for pieces wider than one cell.
    EXPECT_TRUE(Paint(code, 6, 3));
    ASSERT_TRUE(board->SaveBoard());
    const std::string text = Cache()->GetCacheString();
    ASSERT_TRUE(manager->editorLoad->CreateMap(text));
    EXPECT_EQ(CodeAt(6, 3), code);
    ASSERT_TRUE(Held(6, 3));
    EXPECT_EQ(Held(6, 3)->rank(), Held(6, 3)->IsBrick() ? 7 : 0);
    ASSERT_TRUE(board->SaveBoard());
    // Saving, loading and saving again must reach a fixed text. A field lost or changed on either
    // way shows up here even when code and rank at the cell are right.
    EXPECT_EQ(Cache()->GetCacheString(), text) << "saved again, the text is the same";
  }
}

// The layers a piece's renderers draw in.
std::set<std::string> Layers(const EditorShape* shape) {
  std::set<std::string> out;
  // A set is enough because the callers ask only whether a layer occurs among the piece's
  // renderers, not how often.
  for (auto* r : shape->shapeParent->GetComponentsInChildren<engine::RenderComponent>(true)) out.insert(r->sortingLayerName());
  return out;
}

TEST_F(EditorBoardTest, TheDrawingShapeDrawsAboveTheBoardAndTheChoiceBoxFitsAnySize) {
  ASSERT_TRUE(Paint(kPlain, 3, 3));
  EXPECT_TRUE(Layers(board->currentShape.Get()).count("UI"));
  EXPECT_FALSE(Layers(Held(3, 3)).count("UI")) << "the copy on the board draws with the board again";
  manager->BtnPlusStatus();
  ASSERT_TRUE(Paint(kPlain, 5, 5));
  IceBarrier* ice = Held(5, 5)->shapeParent->GetComponentInChildren<IceBarrier>(true);
  ASSERT_TRUE(ice);
  for (auto* r : ice->GetComponentsInChildren<engine::RenderComponent>(true)) {
    EXPECT_EQ(r->sortingLayerName(), "Ef3") << "the ice draws above its brick";
    EXPECT_EQ(r->sortingOrder(), EditorShape::kIceSortingOrder);
  }
  manager->BtnMinusStatus();
  EditorShape* one = EditorShape::Create(board->dragParent);
  one->SetType(kPlain);
  manager->SetChooseEditorShape(one);
  // The scale of a one-cell piece is kept as the measure. A 2 x 2 piece must be drawn at half of
  // it to fill the same box.
  const float single = manager->chooseEditorShape->transform().localScale().x;
  one->SetType(kSquare);
  manager->SetChooseEditorShape(one);
  EXPECT_FLOAT_EQ(manager->chooseEditorShape->transform().localScale().x, single / 2);
  EXPECT_EQ(manager->chooseEditorShape->type, kSquare);
  // The test created this shape itself and never placed it on the board, so it has to remove it.
  one->Delete();
}

TEST_F(EditorBoardTest, AColourfulLevelWritesFaceColours) {
  manager->SetIsColorful();
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  EXPECT_EQ(Held(2, 0)->GetColor(), "FFFFFF");
  ASSERT_TRUE(board->SaveBoard());
  // The second field of the header is 1 for a colourful level, where a plain level has 0. The
  // third is the board's 11 columns.
  EXPECT_NE(Cache()->GetCacheString().find("1|1|11|13|"), std::string::npos);
  EXPECT_NE(Cache()->GetCacheString().find("FFFFFF"), std::string::npos);
}

}  // namespace
