/*
 * Checks the level map inside the booted scene of a returning player. Some tests build single rows
 * by hand and read their tiles. Others set a pending follow-up on the map (next level, retry or
 * quit), show the map and pump frames until the follow-up has run. The order matters there: first
 * the current level and its win flag, then the follow-up, then the map. Records and the controller
 * are reached through shared instances, so what a test writes is what the map reads.
 */
#include "StartupFixture.h"

#include <algorithm>

#include "data/records/DataBoardRecord.h"
#include "data/records/DataGameProgress.h"
#include "framework/ui/TemplateFactory.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Runner.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UIHome.h"
#include "screens/UILevelItemGroup.h"
#include "screens/UITipGameLevel.h"

using namespace startuptest;

namespace {

class MapTest : public StartupTest {
 protected:
  // StartedBefore boots once, records a started level and restarts, so this second Boot lands at
  // home with the daily login open. It has to be closed here, or it would turn up in the pop-up
  // lists that the tests compare.
  void SetUp() override {
    StartupTest::SetUp();
    StartedBefore();
    Boot();
    ASSERT_TRUE(CloseDailyLogin());
    ASSERT_NE(Map(), nullptr);
  }
  // Builds a row with no parent, outside the map's scroll view. Groups count from 1: Row(1) holds
  // levels 1 to 5.
  UILevelItemGroup* Row(int g) {
    auto* row = UINBScrollViewItem::Create<UILevelItemGroup>(nullptr, "Prefabs/UILevelItemGroup");
    DataNBItem item(g);
    row->SetItemData(&item);
    row->ShowState();
    return row;
  }
  // Shows the map as the dialogs that leave a level do, and lets its follow-up run.
  void ShowMap(double seconds = 1) {
    Map()->Show(true);
    // The condition never holds, so the frames run for the full time given.
    testsupport::RunFramesUntil([] { return false; }, seconds);
  }
  // The level info is dereferenced at once, so `id` must name a level that exists.
  void Current(int id, bool bonus = false) {
    control->SetCurrentGameLevel(id, *DataLevelManager::Instance()->GetLevelInfo(id, bonus));
  }
  UITipGameLevel* OpenStartDialog() const { return dynamic_cast<UITipGameLevel*>(control->uiTipGameLevel.Get()); }
};

TEST_F(MapTest, RowsWindAndBonusLevelsTakeTheirPlaces) {
  struct Tile {
    int id;
    bool bonus;
    const char* arrow;  // "r", "l", "d" or ""
  };
  struct Case {
    int row;
    std::vector<Tile> slots;  // left to right
  };
  // The path snakes. Row 1 runs left to right and ends in a down arrow under level 5; row 2 runs
  // back from level 6 on the right to level 9, and bonus level 1 takes its leftmost slot; row 3
  // starts again on the left with level 10. A bonus level uses up a slot, so three rows hold 13
  // normal levels and 2 bonus levels.
  const std::vector<Case> cases{
      {1, {{1, false, "r"}, {2, false, "r"}, {3, false, "r"}, {4, false, "r"}, {5, false, "d"}}},
      {2, {{1, true, "d"}, {9, false, "l"}, {8, false, "l"}, {7, false, "l"}, {6, false, "l"}}},
      {3, {{10, false, "r"}, {11, false, "r"}, {12, false, "r"}, {13, false, "r"}, {2, true, "d"}}},
  };
  for (const Case& c : cases) {
    UILevelItemGroup* row = Row(c.row);
    // Slot k holds the tile at position k from the left.
    for (size_t k = 0; k < c.slots.size(); ++k) {
      const UILevelItem* tile = row->uiLevelItemList[k].Get();
      const Tile& want = c.slots[k];
      EXPECT_EQ(tile->mId, want.id) << "row " << c.row << " slot " << k;
      EXPECT_EQ(tile->isColorful, want.bonus) << "row " << c.row << " slot " << k;
      const std::string arrow = tile->mRightArrow->activeSelf() ? "r" : tile->mLeftArrow->activeSelf() ? "l"
                                : tile->mDownArrow->activeSelf() ? "d" : "";
      EXPECT_EQ(arrow, want.arrow) << "row " << c.row << " slot " << k;
      EXPECT_EQ(tile->mIdText->gameObject()->activeSelf(), !want.bonus);
      EXPECT_EQ(tile->imgColor->gameObject()->activeSelf(), want.bonus);
    }
  }
  // The last entry of the map points nowhere.
  const int all = DataGameProgress::Instance()->GetAllLevelCount();
  // With five tiles to a row, the number of the last row is the total divided by five. It is a
  // whole-number division, so the 220 expected below stands for 1100 to 1104 levels, bonus levels
  // included.
  UILevelItemGroup* last = Row(all / 5);
  bool anyArrow = false;
  for (const auto& tile : last->uiLevelItemList)
    if (tile->mId == 1000 && !tile->isColorful)
      anyArrow = tile->mRightArrow->activeSelf() || tile->mLeftArrow->activeSelf() || tile->mDownArrow->activeSelf();
  EXPECT_FALSE(anyArrow);
  EXPECT_EQ(all / 5, 220);
}

TEST_F(MapTest, TilesShowTheirStateAndStarsAndLockedOnesTakeNoClick) {
  // Two stars on level 1 give the row three states at once: slot 0 is complete, slot 1 (level 2)
  // becomes open, and slot 4 (level 5) stays locked.
  DataGameProgress::Instance()->FinishLevel(1, 500, 2, false);
  UILevelItemGroup* row = Row(1);
  const UILevelItem* done = row->uiLevelItemList[0].Get();
  EXPECT_TRUE(done->mComplete->activeSelf());
  int stars = 0;
  for (const auto& s : done->mStars) stars += s->gameObject()->activeSelf();
  EXPECT_EQ(stars, 2);
  const UILevelItem* open = row->uiLevelItemList[1].Get();
  EXPECT_TRUE(open->mOpen->activeSelf());
  EXPECT_FALSE(open->mComplete->activeSelf());
  const UILevelItem* locked = row->uiLevelItemList[4].Get();
  EXPECT_TRUE(locked->mLock->activeSelf());
  EXPECT_FALSE(locked->mButton->interactable());
  EXPECT_TRUE(open->mButton->interactable());
  UILevelItemGroup* bonusRow = Row(2);
  EXPECT_TRUE(bonusRow->uiLevelItemList[0]->mLock_Color->activeSelf());
}

TEST_F(MapTest, AFirstWinAnimatesTheStarsThenOffersTheNextLevel) {
  DataGameProgress::Instance()->FinishLevel(1, 900, 3, false);
  Current(1);
  // No board was played, so the win flag is set by hand. SetTipToGameState reads it, which is why
  // it comes first; with false, as in the next test, no start dialog follows.
  control->uiGameLevel->isFirstWinThisLevel = true;
  Map()->SetTipToGameState();
  ASSERT_TRUE(Map()->tipToJumpToGame);
  Map()->Show(true);
  Frames(2);
  // The mask is up while the stars animate and must be down again once the dialog is open.
  EXPECT_TRUE(Map()->mMask->activeSelf());
  testsupport::RunFramesUntil([&] { return OpenStartDialog() != nullptr; }, 5);
  ASSERT_NE(OpenStartDialog(), nullptr);
  EXPECT_EQ(control->mGameLevelId, 2);
  EXPECT_FALSE(Map()->tipToJumpToGame);
  EXPECT_FALSE(Map()->mMask->activeSelf());
}

TEST_F(MapTest, AWinOfALevelWonBeforeJustShowsTheMap) {
  DataGameProgress::Instance()->FinishLevel(1, 900, 3, false);
  Current(1);
  control->uiGameLevel->isFirstWinThisLevel = false;
  Map()->SetTipToGameState();
  ShowMap();
  EXPECT_EQ(OpenStartDialog(), nullptr);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(MapTest, ARetryReopensTheSameLevelsStartDialog) {
  Current(1);
  Map()->SetTipToRetry(true);
  ShowMap();
  ASSERT_NE(OpenStartDialog(), nullptr);
  EXPECT_TRUE(OpenStartDialog()->isRetry);
  EXPECT_EQ(OpenStartDialog()->levelId, 1);
  EXPECT_FALSE(Map()->tipToRetryToGame);
  EXPECT_FALSE(Map()->mMask->activeSelf());
}

TEST_F(MapTest, QuittingOffersTheDailyLoginOnlyFromLevelThreeOnAFirstRun) {
  struct Case {
    int level;
    bool offered;
  };
  // A first run leaves needShowDailyLogin set. Leaving level 2 opens nothing and the flag stays;
  // leaving level 3 opens the login and clears it.
  for (const Case& c : {Case{2, false}, Case{3, true}}) {
    control->needShowDailyLogin = true;
    Current(c.level);
    Map()->SetTipToQuit(true);
    ShowMap();
    EXPECT_EQ(Popups(), c.offered ? std::vector<std::string>{"UITipDailyLogin"} : std::vector<std::string>{}) << c.level;
    EXPECT_EQ(control->needShowDailyLogin, !c.offered) << c.level;
    CloseDailyLogin();
    EXPECT_FALSE(Map()->tipToQuitToGame);
    // The map is closed so that the next pass shows it afresh.
    Map()->Close(false);
    Frames(2);
  }
}

TEST_F(MapTest, ComingFromHomeOffersToResumeASavedNormalBoardOnly) {
  // The bonus pass goes first and leaves no prompt open that the normal pass could mistake for its
  // own.
  for (bool bonus : {true, false}) {
    DataBoardRecordSave& saved = DataBoardRecord::Instance()->GetDataBoardRecord();
    saved.isPlayingGame = true;
    saved.currentLevel = DataGameProgress::Instance()->GetNowAbsoluteProgress();
    saved.isColorful = bonus;
    // A single default brick is enough of a board for the prompt to be offered.
    saved.boardInfo = {std::vector<BrickInfo>(1)};
    control->uiHome->Show(false);
    Frames(2);
    control->uiHome->ShowLevel();
    Frames(5);
    const std::vector<std::string> popups = Popups();
    // The normal board is offered back through the resume prompt; a bonus board is not.
    const bool offered = std::find(popups.begin(), popups.end(), "UITipStartOldGame") != popups.end();
    EXPECT_EQ(offered, !bonus) << bonus;
    EXPECT_FALSE(Map()->tipToHome);
    Map()->Close(false);
    Frames(2);
  }
}

TEST_F(MapTest, ATapWhileTheMapCoastsOnlyStopsIt) {
  // Pointer events reach the interface as in the game.
  ASSERT_TRUE(engine::RunnerHooks::Install(engine::AppConfig::Current()));
  control->uiHome->ShowLevel();
  Frames(5);
  engine::ScrollRect* scroll = Map()->uiNBScrollView->mScrollRect.Get();
  // Tile 1 sits at the lower left (screen pixels, as in a screenshot).
  auto tap = [&] {
    // Script lines carry absolute frame numbers, so each tap counts from the current frame: down
    // on the next one, up on the one after. The five frames pumped below cover both.
    const int64_t f = engine::Time::frameCount();
    ASSERT_TRUE(engine::ScriptedInput::InstallText(std::to_string(f + 1) + " down 88 1003\n" + std::to_string(f + 2) +
                                                       " up 88 1003\n",
                                                   "tap.txt"));
    Frames(5);
  };
  // The first tap falls while the map is still moving: it takes the speed from 900 to under 60 and
  // opens nothing. After 30 more frames the same tap reaches the tile.
  scroll->SetVelocity({0, -900});
  Frames(1);
  tap();
  EXPECT_EQ(OpenStartDialog(), nullptr);
  EXPECT_LT(std::abs(scroll->velocity().y), 60.0f);
  Frames(30);
  tap();
  EXPECT_NE(OpenStartDialog(), nullptr);
  engine::ScriptedInput::Uninstall();
}

TEST_F(MapTest, BeginRowFollowsTheFinishedLevels) {
  const std::vector<int32_t> bonus = DataGameProgress::BuildColorfulLevelList();
  struct Case {
    int finished;
    int row;
    float shift;
  };
  // The row counts from 0. With 3 levels finished the map still begins at the very start, without
  // a shift. With 11 finished it begins at row 1, although level 11 itself lies in the third row.
  for (const Case& c : {Case{0, 0, 0}, Case{3, 0, 0}, Case{11, 1, UILevel::kBeginShift}, Case{40, 8, UILevel::kBeginShift}}) {
    int row = -1;
    float shift = -1;
    UILevel::BeginRowOf(c.finished, bonus, row, shift);
    EXPECT_EQ(row, c.row) << c.finished;
    EXPECT_EQ(shift, c.shift) << c.finished;
  }
}

}  // namespace
