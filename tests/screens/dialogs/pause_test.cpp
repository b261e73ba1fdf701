// The pause dialog and the resume prompt on the real in-game screen.
#include "data/records/DataBoardRecord.h"
#include "data/records/DataSetting.h"
#include "gameplay/UIShooterLevel.h"
#include "screens/UITipPause.h"
#include "screens/UITipStartOldGame.h"
#include "screens/UITipVideoUnavailable.h"
#include "tests/screens/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

// Checks that pausing, quitting, retrying and resuming leave the screen, the map and the saved
// board in agreement. PauseTest opens the pause dialog through the screen and presses its buttons,
// while ResumeTest plays one shot, closes the screen with a record still stored and answers the
// prompt that offers it. Both wait half a second after opening a dialog before pressing anything.
// The board record is shared through a singleton, and its isPlayingGame flag tells whether there
// is still a game to resume.
class PauseTest : public DialogTest {
 protected:
  UITipPause* Pause() {
    screen->PauseGame();
    Seconds(0.5f);
    return Open<UITipPause>();
  }
};

TEST_F(PauseTest, PausesPlayAndContinueResumesIt) {
  PlayLevel(7);
  UITipPause* pause = Pause();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(screen->GetPauseState());
  pause->ContinueGame();
  // The first press decides. Were Retry or Quit still heard here, the map would be shown or the
  // game marked finished.
  pause->Retry();
  pause->Quit();
  Seconds(0.5f);
  EXPECT_EQ(Open<UITipPause>(), nullptr);
  EXPECT_FALSE(screen->GetPauseState());
  EXPECT_FALSE(screen->mFinishedGame);
  EXPECT_EQ(map->shows, 0);
  EXPECT_GT(Pieces(), 0);
}

TEST_F(PauseTest, QuitJumpsToTheMapAndOnlyThenAsksForTheInterstitialAndClearsTheBoard) {
  int interstitials = 0;
  ScreenServices::showSmartInterstitial = [&](int, const std::vector<std::string>*) { ++interstitials; };
  PlayLevel(7);
  UITipPause* pause = Pause();
  ASSERT_GT(Pieces(), 0);
  pause->Quit();
  // Checked before any frame has run: the board must stay filled while the jump to the map is
  // under way, and the interstitial has not been asked for yet.
  EXPECT_EQ(interstitials, 0);
  EXPECT_GT(Pieces(), 0);
  Seconds(1);
  EXPECT_EQ(Open<UITipPause>(), nullptr);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(map->shows, 1);
  EXPECT_EQ(Pieces(), 0);
  EXPECT_FALSE(screen->IsShow());
}

TEST_F(PauseTest, RetryRebuildsABonusLevelAtOnceAndSendsANormalOneToTheMap) {
  struct Case { bool colorful; int mapShows; };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    map->shows = 0;
    PlayLevel(7, c.colorful);
    // One shot is played out first so that the later shot count of 0 proves a rebuilt level and
    // not an untouched one.
    ShootAt(90);
    FramesUntil([&] { return AllBallsBack(); });
    ASSERT_EQ(screen->ShotCount(), 1);
    UITipPause* pause = Pause();
    pause->Retry();
    Seconds(1);
    EXPECT_EQ(map->shows, c.mapShows) << c.colorful;
    EXPECT_EQ(Pieces() > 0, c.colorful) << c.colorful;
    if (c.colorful) {
      EXPECT_EQ(screen->ShotCount(), 0);
    }
  }
}

TEST_F(PauseTest, TheSoundSwitchStartsFromTheSettingAndStoresEachChange) {
  // Set before the dialog exists, because the switch takes its first state from the stored
  // setting.
  DataSetting::Instance()->SetGameSound(false);
  PlayLevel(7);
  UITipPause* pause = Pause();
  ASSERT_TRUE(pause->ToggleSound);
  EXPECT_FALSE(pause->ToggleSound->isOn());
  pause->ToggleSound->SetIsOn(true);
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
  pause->ToggleSound->SetIsOn(false);
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
}

class ResumeTest : public DialogTest {
 protected:
  // A level left after one shot: the board is saved one floor further down.
  void LeaveAfterAShot() {
    PlayLevel(7);
    ShootAt(90);
    // Having the balls back is not enough: the floor must also have stopped moving, or the row
    // noted below would not be the one the board rests on.
    FramesUntil([&] { return AllBallsBack() && !board->mMovingFloor; });
    Frames(30);
    ASSERT_TRUE(DataBoardRecord::Instance()->GetDataBoardRecord().isPlayingGame);
    savedRow = -1;
    // Finds the first row from 0 with something anchored in column 0. The loop ends at the first
    // hit, and -1 means none was found.
    for (int r = 0; r <= board->Rows() && savedRow < 0; ++r)
      if (board->AnchorAt(r, 0)) savedRow = r;
    // A failed ASSERT leaves this helper but not the calling test, which is why the callers check
    // the prompt for null themselves.
    ASSERT_GE(savedRow, 0);
    screen->mFinishedGame = true;
    screen->Close(false);
    Frames(2);
    control->ShowTipStartOldGame();
    Seconds(0.5f);
  }
  int savedRow = -1;
};

TEST_F(ResumeTest, YesRebuildsTheSavedBoardWhereItWasLeft) {
  LeaveAfterAShot();
  auto* prompt = Open<UITipStartOldGame>();
  ASSERT_NE(prompt, nullptr);
  prompt->BtnYes();
  // The second press arrives while the prompt is closing and must not disturb the restored board.
  prompt->BtnYes();
  Seconds(1);
  EXPECT_EQ(Open<UITipStartOldGame>(), nullptr);
  EXPECT_TRUE(screen->IsShow());
  EXPECT_NE(board->AnchorAt(savedRow, 0), nullptr);
  // Resuming keeps the record alive, so the game can be left and offered again.
  EXPECT_TRUE(DataBoardRecord::Instance()->GetDataBoardRecord().isPlayingGame);
}

TEST_F(ResumeTest, ClosingWithoutYesDeletesTheSavedBoard) {
  LeaveAfterAShot();
  auto* prompt = Open<UITipStartOldGame>();
  ASSERT_NE(prompt, nullptr);
  // Leaving by the back key counts as a refusal: the record stops being playable and the screen
  // stays hidden.
  prompt->BackKey();
  Seconds(1);
  EXPECT_EQ(Open<UITipStartOldGame>(), nullptr);
  EXPECT_FALSE(DataBoardRecord::Instance()->GetDataBoardRecord().isPlayingGame);
  EXPECT_FALSE(screen->IsShow());
}

}  // namespace
}  // namespace dialogtest
