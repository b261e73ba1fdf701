/*
 * Checks the dialogs that start a level, normal and bonus, and the board preview they draw. The
 * fixture brings a returning player to the map; Open then has the controller show a dialog for a
 * generated grid and waits out its opening animation, after which a test reads the dialog or
 * presses play. Lives, diamond records and the controller outlast a dialog, so tests that open
 * several close each one before the next. The two preview rule tests call static functions and
 * need no scene.
 */
#include <string>

#include "StartupFixture.h"
#include "data/records/DataGameDiamond.h"
#include "data/records/DataLife.h"
#include "screens/UIPreviewGroupItem.h"
#include "screens/UITipColorfulGameLevel.h"
#include "screens/UITipGameLevel.h"

using namespace startuptest;

namespace {

// Rows of `cols` plain bricks, one row with `special` in its first cell when given.
std::string Grid(int rows, int cols, int special = 0) {
  // Cells are joined by semicolons and rows by a comma and a line break. The special code goes
  // into the third row, so it needs at least three rows: Grid(3, 2, 7) ends in the row "7;1".
  std::string text;
  for (int r = 0; r < rows; ++r) {
    if (r) text += ",\n";
    for (int c = 0; c < cols; ++c) {
      if (c) text += ";";
      text += r == 2 && c == 0 && special ? std::to_string(special) : "1";
    }
  }
  return text;
}

int Count(const std::vector<std::vector<int32_t>>& grid, int code) {
  int n = 0;
  for (const auto& row : grid)
    for (int c : row) n += c == code;
  return n;
}

class StartDialogTest : public StartupTest {
 protected:
  // Ends on the map, not at home, so UILevel is the view that remains when a dialog closes without
  // starting a level.
  void SetUp() override {
    StartupTest::SetUp();
    StartedBefore();
    Boot();
    ASSERT_TRUE(CloseDailyLogin());
    control->uiHome->ShowLevel();
    Frames(5);
  }
  UITipGameLevel* Open(int level, int cols, int rows, int colorful = 0, int special = 0) {
    control->mGameLevelId = level;
    control->mGameColorful = colorful;
    // The controller takes columns before rows, while Grid takes rows before columns.
    control->ShowTipGameLevelManual(level, cols, rows, 0, Grid(rows, cols, special), colorful, "");
    // The two kinds of dialog live in separate slots of the controller. The bonus dialog is a
    // UITipGameLevel as well, so one cast serves both.
    auto* d = dynamic_cast<UITipGameLevel*>((colorful ? control->uiTipColorfulGameLevel : control->uiTipGameLevel).Get());
    Frames(30);  // the opening animation: buttons are ready after it
    return d;
  }
  // A slot that is empty casts to null and is skipped.
  void CloseAll() {
    for (auto* slot : {&control->uiTipGameLevel, &control->uiTipColorfulGameLevel})
      if (auto* d = dynamic_cast<UITipGameLevel*>(slot->Get())) d->Close(false);
    Frames(3);
  }
};

TEST_F(StartDialogTest, DiamondBricksArePlacedOnceOnNormalLevelsAndKept) {
  struct Case {
    int level, cols, rows, colorful, special;
    int most;  // the picks drawn at most; 0: no diamond bricks
  };
  // Levels 6, 7 and 8 get diamond bricks, with an upper limit that rises with the rows: 3 for 20
  // rows, 4 for 25, 6 for 40. The others get none: level 3, levels 10 and 20, a bonus level, a
  // board of 9 columns, and boards with a 7 or a 30 in them.
  const std::vector<Case> cases{
      {6, 11, 20, 0, 0, 3},  {7, 11, 40, 0, 0, 6}, {8, 11, 25, 0, 0, 4},  {3, 11, 20, 0, 0, 0},
      {10, 11, 20, 0, 0, 0}, {20, 11, 20, 0, 0, 0}, {9, 11, 20, 1, 0, 0}, {11, 9, 20, 0, 0, 0},
      {12, 11, 20, 0, 7, 0}, {13, 11, 20, 0, 30, 0},
  };
  for (const Case& c : cases) {
    UITipGameLevel* d = Open(c.level, c.cols, c.rows, c.colorful, c.special);
    ASSERT_NE(d, nullptr) << c.level;
    // The 30 put in by the case itself counts as a diamond brick and is taken off again: one found
    // less one given makes 0 placed.
    const int placed = Count(d->mAllBrickType, UITipGameLevel::kDiamondBrick) - (c.special == 30 ? 1 : 0);
    const DataGameDiamondSave* saved = DataGameDiamond::Instance()->GetDataGameDiamond(c.level);
    if (c.most == 0) {
      EXPECT_EQ(placed, 0) << c.level;
      EXPECT_EQ(saved, nullptr) << c.level;
      CloseAll();
      continue;
    }
    EXPECT_GE(placed, 1) << c.level;
    EXPECT_LE(placed, c.most) << c.level;
    ASSERT_NE(saved, nullptr) << c.level;
    EXPECT_EQ(static_cast<int>(saved->diamondRowList.size()), placed) << c.level;
    // A copy, since the dialog is closed before the comparison.
    const auto first = d->mAllBrickType;
    CloseAll();
    UITipGameLevel* again = Open(c.level, c.cols, c.rows);
    EXPECT_EQ(again->mAllBrickType, first) << c.level;  // the same cells on every opening
    CloseAll();
  }
}

TEST_F(StartDialogTest, PlayTakesOneLifeEvenWhenPressedTwiceAndStartsTheLevel) {
  UITipGameLevel* d = Open(1, 11, 13);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mlevelId->text(), "Stage  1");
  const int lives = DataLife::Instance()->GetLife();
  d->BtnPlay();
  // No frame runs between the two presses, so the second arrives before the first has had time to
  // close the dialog.
  d->BtnPlay();
  Frames(120);
  EXPECT_EQ(DataLife::Instance()->GetLife(), lives - 1);
  EXPECT_EQ(Views(), std::vector<std::string>{"UIGameLevel"});
  EXPECT_TRUE(Popups().empty());
}

TEST_F(StartDialogTest, WithoutALifePlayClosesTheDialogForTheLivesShop) {
  DataLife* life = DataLife::Instance();
  while (life->GetLife() > 0) life->ReduceLife();
  UITipGameLevel* d = Open(2, 11, 13);
  ASSERT_NE(d, nullptr);
  d->BtnPlay();
  Frames(30);
  EXPECT_EQ(control->uiTipGameLevel.Get(), nullptr);
  EXPECT_TRUE(control->uiTipLifeShop) << "the lives shop opens in its place";
  EXPECT_EQ(Popups(), std::vector<std::string>{"UITipLifeShop"});
  EXPECT_EQ(life->GetLife(), 0);
  EXPECT_EQ(Views(), std::vector<std::string>{"UILevel"});
}

// Open is not used here because it waits for the animation. The press comes in the same frame as
// the dialog, and after 120 frames the lives are unchanged: an early press is dropped, not kept
// for later.
TEST_F(StartDialogTest, ButtonsWaitForTheOpeningAnimation) {
  control->mGameLevelId = 2;
  control->ShowTipGameLevelManual(2, 11, 13, 0, Grid(13, 11), 0, "");
  auto* d = dynamic_cast<UITipGameLevel*>(control->uiTipGameLevel.Get());
  ASSERT_NE(d, nullptr);
  const int lives = DataLife::Instance()->GetLife();
  d->BtnPlay();
  Frames(120);
  EXPECT_EQ(DataLife::Instance()->GetLife(), lives);
}

TEST_F(StartDialogTest, BonusDialogIsFreeOnlyWhenTheRemoteSwitchSaysSo) {
  // The switch is a threshold and not an equality: 1.7 counts as on, just like 1.0.
  for (double v : {0.0, 1.0, 1.7}) {
    // Must be in place before Open, as the dialog picks its button while it is being set up.
    // TearDown resets the link.
    ServicesLink::RemoteNumber = [v](const std::string&, double) { return v; };
    auto* d = dynamic_cast<UITipColorfulGameLevel*>(Open(3, 11, 13, 1));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mlevelId->text(), "Bonus Stage");
    const bool free = v >= 1.0;
    EXPECT_EQ(d->mBonusPlay->activeSelf(), free) << v;
    EXPECT_EQ(d->mBonusAdPlay->activeSelf(), !free) << v;
    CloseAll();
  }
}

TEST(PreviewTest, FirstRowAndOffsetOfThePreview) {
  struct Case {
    int rows, cols, boardRows, firstFilled;
    int first, offset;
  };
  // The first row shown is never below the first filled one, but may lie above it: 20 rows filled
  // from row 2 begin at 2, 8 rows filled from row 3 begin at 1.
  for (const Case& c : {Case{8, 11, 13, 3, 1, 0}, Case{5, 9, 12, 0, 0, 2}, Case{20, 11, 13, 2, 2, 0}, Case{14, 11, 13, 4, 3, 0}, Case{12, 11, 13, 3, 2, 0}}) {
    std::vector<std::vector<int32_t>> grid(static_cast<size_t>(c.rows), std::vector<int32_t>(static_cast<size_t>(c.cols), 0));
    for (int r = c.firstFilled; r < c.rows; ++r) grid[static_cast<size_t>(r)][0] = 1;
    int first = -1, offset = -1;
    UITipGameLevel::PreviewRows(grid, c.boardRows, c.cols, first, offset);
    EXPECT_EQ(first, c.first) << c.rows << "x" << c.cols;
    EXPECT_EQ(offset, c.offset) << c.rows << "x" << c.cols;
  }
}

TEST(PreviewTest, PicturesByCellCode) {
  struct Case {
    int code;
    const char* name;
    int ice;
  };
  // Picture and ice are read from the same code separately: 681 is a plain brick under three
  // layers.
  for (const Case& c : {Case{215, "Preview_BrickRowLaser", 1}, Case{681, "Preview_Brick", 3}, Case{7, "Preview_AddCoin", 0},
                        Case{30, "Preview_BrickAddCoin", 0}, Case{470, "Preview_BrickEmpty", 2}, Case{99, "Preview_IronOpen", 0}}) {
    EXPECT_EQ(UIPreviewItem::GetItemName(c.code), c.name) << c.code;
    EXPECT_EQ(UIPreviewItem::IceLayers(c.code), c.ice) << c.code;
  }
}

TEST_F(StartDialogTest, PreviewPiecesAreSizedAndLongLevelsUseRecycledRows) {
  UITipGameLevel* d = Open(4, 11, 13);
  ASSERT_NE(d, nullptr);
  UIPreviewItem* tall = UIPreviewItem::Create(d->uiBrickParent.Get(), 681);
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->mWidth, 1);
  EXPECT_EQ(tall->mLength, 2);
  EXPECT_NE(tall->mFace->gameObject()->transform().Find("IceBarrier"), nullptr);
  CloseAll();
  UITipGameLevel* longLevel = Open(5, 11, 120);
  ASSERT_NE(longLevel, nullptr);
  // Only a fixed number of row objects exists, however long the level is. The 120 rows would need
  // 1320 pieces; 13 rows of 11 make 143.
  EXPECT_EQ(longLevel->uiLevelItemGroupList.size(), static_cast<size_t>(UITipGameLevel::kPreviewRowItems));
  EXPECT_EQ(longLevel->uiBrickParent->GetComponentsInChildren<UIPreviewItem>().size(), 13u * 11u);
}

}  // namespace
