// The level's life on the in-game screen: undo and recall, the saved board resumed, the props of
// the bar, explode-all, the openers it asks for and the state dump's screen section.
#include <map>

#include "data/records/DataProps.h"
#include "engine/core/Log.h"
#include "gameplay/UIPropManage.h"
#include "framework/ui/UIFloatDialog.h"
#include "screens/UITipPropGuide.h"
#include "tests/gameplay/level/GameLevelFixture.h"

namespace leveltest {
namespace {

// A row of strong bricks right above the launcher: every ball hits one and comes back.
void PlayWall(GameLevelTest& t, int balls, int hp = 50) {
  // One full row of 11 bricks of type 1, all with the same strength, so there is no gap in the row
  // for a ball to pass through.
  std::vector<std::vector<int>> types(1, std::vector<int>(11, 1)), values(1, std::vector<int>(11, hp));
  t.Play(types, values, balls);
}

// Adds up the remaining rank of the living bricks. Row Rows() itself is visited too, hence the <=.
// Empty cells and anchors of other kinds fail the cast and are skipped, and so are dead bricks
// that are still on the board.
int TotalHp(UIBoardLevel* board) {
  int hp = 0;
  for (int r = 0; r <= board->Rows(); ++r)
    for (int c = 0; c < board->Columns(); ++c)
      if (auto* b = dynamic_cast<NewBrickParent*>(board->AnchorAt(r, c)); b && !b->IsDead()) hp += b->mRank;
  return hp;
}

// Runs the same shot with exactly enough coins and with one too few. The paid undo must restore
// bricks, launcher, balls and score together; the refused one must leave the shot and the coins
// alone.
TEST_F(GameLevelTest, UndoCostsTwoHundredAndPutsEverythingBack) {
  struct Case {
    int coins;
    bool undone;
  };
  for (const Case c : {Case{200, true}, Case{199, false}}) {
    PlayWall(*this, 12);
    SetCoins(c.coins);
    const int hpBefore = TotalHp(board);
    const float shotX = shooter->mBall->position().x;
    ShootAt(70);
    // The undo waits until a brick has lost strength; before that an unchanged total would prove
    // nothing.
    ASSERT_TRUE(FramesUntil([&] { return TotalHp(board) < hpBefore; }));
    // The notice must not be open yet, so finding it after the undo shows that the undo opened it.
    ASSERT_FALSE(control->uiNoDiamond);
    screen->Undo();
    if (!c.undone) {
      ASSERT_TRUE(control->uiNoDiamond) << "the not-enough-diamonds notice";
      // Closed like a player, so the shot plays on under no pop-up.
      static_cast<UIFloatDialog*>(control->uiNoDiamond.Get())->Close(false);
      Frames(2);
      EXPECT_EQ(Coins(), 199);
      EXPECT_FALSE(screen->isUndo);
      EXPECT_TRUE(screen->canFallDownBall) << "nothing changes";
      // The refused undo lets the shot finish, and the damage done by its balls stays on the
      // board.
      ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
      EXPECT_LT(TotalHp(board), hpBefore);
      screen->GameGiveUp();
      continue;
    }
    EXPECT_EQ(Coins(), 0);
    ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
    EXPECT_EQ(TotalHp(board), hpBefore) << "the board comes back";
    EXPECT_FALSE(screen->isUndo);
    // Normally the launcher moves to the first ball back; after an undo it must keep the position
    // it had before the shot.
    EXPECT_NEAR(shooter->mBall->position().x, shotX, 1e-3f) << "the launcher stays where the shot was taken";
    EXPECT_EQ(shooter->mBalls.size(), 12u);
    EXPECT_EQ(BallText(), "x12");
    EXPECT_EQ(board->mCurrentScore, 0);
    // Recall then undo in one shot: the undo is refused; a recall before the first ball left
    // still ends the shot.
    ShootAt(100);
    // ShootAt returns before the first ball is fed, so this recall comes while the whole stock is
    // still waiting in the launcher.
    screen->FallDownBalls();
    screen->Undo();
    EXPECT_FALSE(screen->isUndo);
    EXPECT_EQ(Coins(), 0);
    ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
    screen->GameGiveUp();
  }
}

TEST_F(GameLevelTest, ARecallBringsEveryBallBackOnce) {
  PlayWall(*this, 30);
  ShootAt(90);
  // With at least five balls out and the rest still waiting, the recall has to deal with both
  // groups.
  ASSERT_TRUE(FramesUntil([&] { return shooter->mShootedBalls.size() >= 5; }));
  screen->FallDownBalls();
  // The waiting balls leave the list at once and the text goes blank, while those in flight still
  // need time to come down.
  EXPECT_TRUE(shooter->mBalls.empty());
  EXPECT_EQ(BallText(), "");
  screen->FallDownBalls();  // a second recall in the shot does nothing
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }, 300));
  // Exactly 30 means that neither the balls that never left nor those recalled in flight were lost
  // or added twice by the second recall.
  EXPECT_EQ(shooter->mBalls.size(), 30u);
  EXPECT_EQ(board->Link()->ShotCount(), 1);
}

TEST_F(GameLevelTest, ASavedBoardResumesWithTheLauncherAtItsShotAndNoStartEvents) {
  PlayWall(*this, 8);
  ShootAt(60);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  ShootAt(120);
  // Read right after the second release, so this is the place the second shot was taken from, not
  // the place where its balls land later.
  const engine::Vec3 shot = DataBoardRecord::Instance()->GetShootPosition();
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  // The two places must differ, or the check after the resume could not tell the shot position
  // from the landing position.
  ASSERT_GT(std::fabs(shooter->mBall->position().x - shot.x), 0.01f) << "the balls came back elsewhere";
  const int hp = TotalHp(board);
  const int starts = Logged("Level_Start");
  screen->Close(false);
  Frames(2);
  // The level is shown again with empty grids and the resume flag set, so the strength compared
  // below has to come from the saved board.
  Play({}, {}, 8, 8, 11, 13, 300, true);
  EXPECT_EQ(Logged("Level_Start"), starts);
  EXPECT_NEAR(shooter->mBall->position().x, shot.x, 1e-3f);
  EXPECT_EQ(TotalHp(board), hp);
  EXPECT_EQ(shooter->mBalls.size(), 8u);
}

TEST_F(GameLevelTest, ExplodeAllGoesInTenWavesTwelveHundredthsApart) {
  std::vector<std::vector<int>> types(3, std::vector<int>(11, 0)), values(3, std::vector<int>(11, 0));
  int n = 0;
  // Fills the grid row by row until 25 bricks are placed: two full rows of 11 and three more in
  // the third.
  for (auto r = 0; r < 3 && n < 25; ++r)
    for (int c = 0; c < 11 && n < 25; ++c, ++n) types[static_cast<size_t>(r)][static_cast<size_t>(c)] = 1,
                                                values[static_cast<size_t>(r)][static_cast<size_t>(c)] = 5;
  Play(types, values, 5, 8, 11, 13, 100000);
  auto alive = [&] {
    int k = 0;
    for (int r = 0; r <= board->Rows(); ++r)
      for (int c = 0; c < board->Columns(); ++c)
        if (auto* b = dynamic_cast<NewBrickParent*>(board->AnchorAt(r, c)); b && !b->IsDead()) ++k;
    return k;
  };
  ASSERT_EQ(alive(), 25);
  board->BoomAllTableBricks(false);
  // The first wave goes off inside the call itself, so it is counted before any frame runs and its
  // time is the start time.
  std::vector<int> waves{25 - alive()};
  std::vector<double> times{engine::Time::time()};
  for (int frame = 0; frame < 120 && alive() > 0; ++frame) {
    const int before = alive();
    Frames(1);
    if (alive() != before) {
      waves.push_back(before - alive());
      times.push_back(engine::Time::time());
    }
  }
  // 25 bricks over ten waves is two each with five left over, and the first five waves take one
  // more: 5 x 3 + 5 x 2 = 25.
  EXPECT_EQ(waves, (std::vector<int>{3, 3, 3, 3, 3, 2, 2, 2, 2, 2}));
  // Waves are noticed only at the end of a frame, so each gap may be off by one frame of a
  // sixtieth of a second.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.12, 1.0 / 60 + 1e-6) << i;
}

// Describes one prop through member pointers, so the same test body can run for each of them: its
// slot on the screen, its use and buy actions, and its stock functions. open is the level that
// unlocks it; payText and price are what the purchase question must say.
struct PropRow {
  const char* name;
  UIPropManage* UIGameLevel::*slot;
  void (*exchange)(UIGameLevel&);
  void (*buy)(UIGameLevel&);
  void (DataProps::*add)(int);
  int (DataProps::*get)() const;
  int (DataProps::*take)(bool);
  int open;
  const char* payText;
  int price;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// the row. Moving the bricks up costs 50 and the other props 100.
const PropRow kProps[] = {
    {"halve", &UIGameLevel::mBricksCutValueProp, [](UIGameLevel& g) { g.BricksCutValueExchange(); }, [](UIGameLevel& g) { g.BricksCutValueBuy(); },
     &DataProps::AddBricksCutValue, &DataProps::GetBrickCutValue, &DataProps::DecreaseBrickCutValue, 10, "Halve Bricks Rank!", 100},
    {"bottom", &UIGameLevel::mBricksCutRowProp, [](UIGameLevel& g) { g.BricksCutRowExchange(); }, [](UIGameLevel& g) { g.BricksCutRowBuy(); },
     &DataProps::AddBricksCutRow, &DataProps::GetBrickCutRow, &DataProps::DecreaseBrickCutRow, 15, "Break Bottom Bricks!", 100},
    {"extra50", &UIGameLevel::mBricksAddBallsProp, [](UIGameLevel& g) { g.AddBallsExchange(); }, [](UIGameLevel& g) { g.AddBallsBuy(); },
     &DataProps::AddBricksAddBalls, &DataProps::GetAddBalls, &DataProps::DecreaseBrickAddballs, 20, "Extra 50 Balls!", 100},
    {"doubleLife", &UIGameLevel::mBricksDoubleLifeProp, [](UIGameLevel& g) { g.DoubleLifeExchange(); }, [](UIGameLevel& g) { g.DoubleLifeBuy(); },
     &DataProps::AddBricksDoubleLife, &DataProps::GetDoubleLife, &DataProps::DecreaseBrickDoubleLife, 25, "Double Life!", 100},
    {"moveUp", &UIGameLevel::mBricksMoveUpProp, [](UIGameLevel& g) { g.MoveUpPropExchange(); }, [](UIGameLevel& g) { g.MoveUpPropBuy(); },
     &DataProps::AddMoveUp, &DataProps::GetMoveUp, &DataProps::DecreaseBrickMoveUp, 30, "Bricks go up one line!", 50},
    {"random", &UIGameLevel::mBricksRandomProp, [](UIGameLevel& g) { g.RandomPropExchange(); }, [](UIGameLevel& g) { g.RandomPropBuy(); },
     &DataProps::AddBricksRandomProp, &DataProps::GetRandomProp, &DataProps::DecreaseBrickRandomProp, 35, "Add random prop!", 100},
    {"iron", &UIGameLevel::mBricksAddIronProp, [](UIGameLevel& g) { g.AddIronPropExchange(); }, [](UIGameLevel& g) { g.AddIronPropBuy(); },
     &DataProps::AddBricksAddIron, &DataProps::GetAddIron, &DataProps::DecreaseBrickAddIron, 40, "Add iron bricks line!", 100},
    {"superAim", &UIGameLevel::mBricksSpuerAim, [](UIGameLevel& g) { g.SuperAimPropExchange(); }, [](UIGameLevel& g) { g.SuperAimPropBuy(); },
     &DataProps::AddBricksSuperAim, &DataProps::GetSuperAim, &DataProps::DecreaseBrickSuperAim, 7, "Super Aim!", 100},
};

// Tests each slot one level below its unlock level and exactly on it. For the halving prop that is
// 9, locked, and 10, free with one announcement.
TEST_F(GameLevelTest, EachPropUnlocksAtItsLevelIsFreeThereAndCountsItsStock) {
  for (const PropRow& p : kProps) {
    SCOPED_TRACE(p.name);
    PlayWall(*this, 5);  // level 8
    screen->GameGiveUp();
    // Only the level number on the controller changes; the slots are then refreshed directly,
    // without playing a new level.
    control->mGameLevelId = p.open - 1;
    screen->UpdatePropStates(false);
    UIPropManage* slot = screen->*p.slot;
    EXPECT_TRUE(slot->IsLocked()) << "below its level the slot is locked";
    // The log keeps growing through the loop, so the count is taken first and the check is for one
    // more line, not for a total.
    const int tips = Logged("ShowTipProp for level " + std::to_string(p.open));
    control->mGameLevelId = p.open;
    screen->UpdatePropStates(false);
    EXPECT_FALSE(slot->IsLocked());
    EXPECT_TRUE(slot->isForFree);
    EXPECT_EQ(slot->Label(), "<color=#FFD557>Free</color>");
    EXPECT_EQ(Logged("ShowTipProp for level " + std::to_string(p.open)), tips + 1);
    screen->UpdatePropStates(true);
    EXPECT_EQ(Logged("ShowTipProp for level " + std::to_string(p.open)), tips + 1) << "a resume opens no tip";
  }
}

TEST_F(GameLevelTest, AStockOfTwoShowsX1ThenTheBuyButtonAndBuyingAsksForTheRightPrice) {
  for (const PropRow& p : kProps) {
    SCOPED_TRACE(p.name);
    std::vector<std::vector<int>> types(5, std::vector<int>(11, 1)), values(5, std::vector<int>(11, 40));
    // Level 50 lies above the highest unlock level in the table, 40, so no slot is free and the
    // stock is what counts.
    Play(types, values, 5, 50);
    // The stock is drained and then set to exactly two, so units left from elsewhere cannot change
    // the labels.
    DataProps* props = DataProps::Instance();
    while ((props->*p.get)() > 0) (props->*p.take)(false);
    (props->*p.add)(2);
    screen->UpdatePropStates(false);
    UIPropManage* slot = screen->*p.slot;
    ASSERT_FALSE(slot->isForFree);
    EXPECT_EQ(slot->Label(), "X 2");
    p.exchange(*screen);
    Frames(2);
    EXPECT_EQ(slot->Label(), "X1");
    // After one use a slot is covered if its prop cannot be used again. The others stay open, and
    // a second use empties the stock and swaps the use button for the buy button.
    EXPECT_EQ(slot->IsCovered(), !slot->canUseManyTimes);
    if (slot->canUseManyTimes) {
      p.exchange(*screen);
      Frames(2);
      EXPECT_TRUE(slot->mBuyObject->activeSelf());
      EXPECT_FALSE(slot->mExchangeObject->activeSelf());
    }
    // The expected log line, for example: ShowPayConfirm "Super Aim!" for 100 diamonds.
    const std::string ask = std::string("ShowPayConfirm \"") + p.payText + "\" for " + std::to_string(p.price) + " diamonds";
    const int asked = Logged(ask);
    p.buy(*screen);
    // While an iron line or a super aim is already active, buying another asks nothing, so the
    // count must not rise for these two.
    const bool refused = (p.slot == &UIGameLevel::mBricksAddIronProp && screen->isAddIronBricks) ||
                         (p.slot == &UIGameLevel::mBricksSpuerAim && screen->isSuperAim);
    EXPECT_EQ(Logged(ask), asked + (refused ? 0 : 1));
    // The question is missing when the purchase was refused, so it is closed only if it exists.
    if (control->uiPayConfirm) static_cast<UIFloatDialog*>(control->uiPayConfirm.Get())->Close(false);
    Frames(1);
    screen->GameGiveUp();
  }
}

TEST_F(GameLevelTest, TheIronLineIsOncePerLevelAndExtraFiftyAddsToTheNextShotOnly) {
  std::vector<std::vector<int>> types(1, std::vector<int>(11, 1)), values(1, std::vector<int>(11, 40));
  // Level 40 is where the iron line unlocks, so the announcement opens by itself and the use is
  // free.
  Play(types, values, 6, 40);  // free at its unlock level
  // Its announcement, then the guide, whose tap uses the prop.
  ASSERT_TRUE(control->uiTipProp);
  static_cast<UIFloatDialog*>(control->uiTipProp.Get())->Close(true);
  ASSERT_TRUE(FramesUntil([&] { return bool(control->uiTipPropGuide); }, 200));
  static_cast<UITipPropGuide*>(control->uiTipPropGuide.Get())->Onclick();
  ASSERT_TRUE(FramesUntil([&] { return !control->uiTipPropGuide; }, 200));
  EXPECT_TRUE(screen->isAddIronBricks);
  // Taken after the free use and compared at the end: neither the shots nor the extra balls may
  // touch the iron stock.
  const int stock = DataProps::Instance()->GetAddIron();
  ShootAt(90);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  EXPECT_FALSE(screen->mBricksAddIronProp->IsCovered()) << "the slot looks usable after the shot";
  EXPECT_FALSE(screen->isAddIronBricks);

  // Level 20 unlocks the extra balls. Passing true refreshes the slots as a resume does, so no
  // announcement opens over the launcher.
  control->mGameLevelId = 20;
  screen->UpdatePropStates(true);
  screen->AddBallsExchange();
  // The 6 balls of the level plus 50.
  EXPECT_EQ(BallText(), "x56");
  ShootAt(90);
  // No ball has been fed yet at this point, so all 56 are still waiting, though the flag for the
  // extra balls is already cleared. When the shot ends only the usual 6 remain.
  EXPECT_EQ(shooter->mBalls.size(), 56u);
  EXPECT_FALSE(screen->isAddedBalls);
  ASSERT_TRUE(FramesUntil([&] { return AllBallsBack(); }));
  EXPECT_EQ(shooter->mBalls.size(), 6u);
  EXPECT_EQ(DataProps::Instance()->GetAddIron(), stock);
}

TEST_F(GameLevelTest, PropsAreRefusedOnceTheLevelIsLost) {
  PlayWall(*this, 5);
  // With stock in hand, the refusal below can only come from the lost level and not from an empty
  // slot.
  DataProps::Instance()->AddBricksCutValue(3);
  const int stock = DataProps::Instance()->GetBrickCutValue();
  screen->UpdatePropStates(true);
  screen->GameOver(0);
  EXPECT_TRUE(control->uiTipContinue);
  screen->BricksCutValueExchange();
  EXPECT_EQ(DataProps::Instance()->GetBrickCutValue(), stock);
  screen->GameOver(0);
  EXPECT_EQ(engine::FindObjectsOfType<UIFloatDialog>().size(), 1u) << "a second loss is ignored";
  // A lost level also drops its saved board, so there is nothing to resume.
  EXPECT_FALSE(DataBoardRecord::Instance()->IsExictBoardData());
}

TEST_F(GameLevelTest, AnOpenerKeepsOnePopupOfItsKindAndTheDumpListsIt) {
  PlayWall(*this, 5);
  control->ShowTipOption();
  control->ShowTipOption();
  Frames(2);
  ASSERT_TRUE(control->uiTipOption);
  EXPECT_EQ(engine::FindObjectsOfType<UIFloatDialog>().size(), 1u);
  // An open pop-up pauses both the screen and the launcher; both are checked because the launcher
  // keeps its own flag.
  EXPECT_TRUE(screen->GetPauseState());
  EXPECT_TRUE(shooter->mPause);
  const nlohmann::ordered_json dump = control->DumpScreen();
  EXPECT_EQ(dump["views"], nlohmann::ordered_json::array({"UIGameLevel"}));
  EXPECT_EQ(dump["popups"], nlohmann::ordered_json::array({"UITipOption"}));
  EXPECT_EQ(dump["top"], "UITipOption");
  static_cast<UIFloatDialog*>(control->uiTipOption.Get())->Close(false);
  Frames(2);
  EXPECT_FALSE(control->uiTipOption);
  EXPECT_FALSE(shooter->mPause) << "the launcher goes on once the last pop-up is gone";
  control->ShowTipOption();
  EXPECT_TRUE(control->uiTipOption) << "after a close the next request opens at once";
  // The limit of one applies to each kind, so two dialogs are open at the end.
  control->ShowTipLoseLife(0);
  EXPECT_TRUE(control->uiTipLoseLife) << "a pop-up of another kind opens over it";
  EXPECT_EQ(engine::FindObjectsOfType<UIFloatDialog>().size(), 2u);
}

TEST_F(GameLevelTest, AWinWaitsForThePopupsToClose) {
  std::vector<std::vector<int>> types(1, std::vector<int>(11, 0)), values(1, std::vector<int>(11, 0));
  types[0][5] = 1;
  values[0][5] = 1;
  Play(types, values, 3);
  control->ShowTipOption();  // any pop-up over the level
  Frames(1);
  // Cleared first, so finding it true later shows that the explosion set it.
  board->mWinGame = false;
  board->BoomAllTableBricks(false);
  Frames(60);
  EXPECT_TRUE(board->mWinGame);
  // The board already counts as won, but the screen must hold back the completion. The count is
  // taken after one second and must be unchanged after another.
  const int wins = Logged("Level_Complete");
  Frames(60);
  EXPECT_EQ(Logged("Level_Complete"), wins) << "no win over an open pop-up";
  static_cast<UIFloatDialog*>(control->uiTipOption.Get())->Close(false);
  // 45 frames, three quarters of a second, leave time for the held win to go through once the
  // pop-up is gone.
  Frames(45);
  EXPECT_EQ(Logged("Level_Complete"), wins + 1);
  EXPECT_FALSE(DataBoardRecord::Instance()->IsExictBoardData());
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

TEST_F(GameLevelTest, AWatchedVideoPaysEvenWhenItsGiftCannotOpenAndADownloadDoesNot) {
  PlayWall(*this, 5);
  // Starting from zero makes the totals read as sums of payments: 50 for each video and 10 for the
  // first download.
  SetCoins(0);
  control->ShowAdsGetGift();
  EXPECT_EQ(Coins(), 50);
  ASSERT_TRUE(control->uiGetGiftAds);
  control->ShowSpecialAdsGetGift();
  EXPECT_EQ(Coins(), 100) << "the gift pop-up is open, the video still pays";
  // The second video paid but opened no second gift, so there is still a single dialog.
  EXPECT_EQ(engine::FindObjectsOfType<UIFloatDialog>().size(), 1u);
  control->ShowDownloadsGetGift();
  EXPECT_EQ(Coins(), 110);
  control->ShowDownloadsGetGift();
  EXPECT_EQ(Coins(), 110) << "a second download gift while one is open is dropped";
}

}  // namespace
}  // namespace leveltest
