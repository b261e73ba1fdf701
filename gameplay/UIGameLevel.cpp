/*
 * Runs one level on the in-game screen, between the board, the shooter, the dialogs and the saved
 * records. Before it is shown, the screen resumes a paused round, restores a saved one or starts a
 * new one; the level data comes from UIControl as strings, is split into grids and goes to the
 * board, then the shooter starts. A win or loss arrives as a request, waits out a short delay and
 * then pays rewards or offers to continue. The round flags guard these steps, so they must be
 * reset before a new layout. Board, shooter and UIControl may each be absent, and calls on them
 * are skipped then.
 */
#include "gameplay/UIGameLevel.h"

#include <iterator>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataBoardRecord.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataIAPManager.h"
#include "data/records/DataQuest.h"
#include "data/records/DataStatistics.h"
#include "data/records/DataTheme.h"
#include "data/records/DataUser.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBall.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIPropManage.h"
#include "gameplay/UIShooterLevel.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

PlinkoraAnalysis* Analytics() { return PlinkoraAnalysis::Instance(); }

}  // namespace

// Falls back to level 0 when there is no UIControl.
int UIGameLevel::LevelId() const {
  UIControl* control = UIControl::gUIControl;
  return control ? control->mGameLevelId : 0;
}

bool UIGameLevel::IsColorful() const {
  UIControl* control = UIControl::gUIControl;
  return control && control->mGameColorful != 0;
}

bool UIGameLevel::GetBoardMoving() const { return mBoard && mBoard->mMovingFloor; }
bool UIGameLevel::GetBoardWinGame() const { return mBoard && mBoard->mWinGame; }
bool UIGameLevel::IsMaskShown() const { return mMask && mMask->activeSelf(); }

// starsAni gets one entry per star, an empty list for a missing one, so its indices stay in step
// with mStars. The board receives this screen twice: once as the owner object and once as the link
// it reports to.
void UIGameLevel::Awake() {
  UIDialog::Awake();
  starsAni.clear();
  for (auto& star : mStars) starsAni.push_back(star ? star->GetComponentsInChildren<engine::TweenComponent>(true)
                                                    : std::vector<engine::TweenComponent*>{});
  if (mBoard) mBoard->SetGameLevel(this, this);
  if (mShooter) mShooter->mGameLevel = this;
}

void UIGameLevel::OnDestroy() {
  // Cleared only while it still points here, so a screen that has since registered itself in this
  // slot is not unhooked by the old one's destruction.
  if (UIControl* control = UIControl::gUIControl; control && control->uiGameLevel == this) control->uiGameLevel = nullptr;
}

// The board is initialised while the screen object is active; afterwards the object is left
// inactive until it is shown.
void UIGameLevel::InitWidgets() {
  gameObject()->SetActive(true);
  if (mBoard) mBoard->InitBoard();
  gameObject()->SetActive(false);
}

// Picks one of three ways in: back from the skin screen or store (isJumpToSkin), a saved board
// (isStartOldGame), or a fresh level. Both flags are used up here, so the next showing starts a
// new level unless one is set again.
void UIGameLevel::BeforeShow() {
  if (mMask) mMask->SetActive(false);
  if (isJumpToSkin) {
    isJumpToSkin = false;
    if (mShooter) {
      mShooter->ContinueGame();
      mShooter->ChangeBallSkin();
    }
    // A win that came while the screen was away is shown now.
    if (mBoard && mBoard->mWinGame && !winDone_) mBoard->CheckAndShowWin();
    // Leaves before any start code, so the round in progress keeps its board, score and props.
    return;
  }
  if (isStartOldGame) {
    StartOldGame();
    isStartOldGame = false;
  } else {
    startNewGame();
  }
  // Runs after both kinds of start, so a VIP has the super aim in restored rounds as well as new
  // ones.
  DataIAPManager* iap = DataIAPManager::Instance();
  if (iap && iap->GetIsVip()) {
    isSuperAim = true;
    if (mBricksSpuerAim) mBricksSpuerAim->FreeUse();
  }
}

// A type or value string that cannot be split gives an empty grid. Without a UIControl the outputs
// are left untouched, so callers pass in empty ones.
void UIGameLevel::SplitGrids(std::vector<std::vector<int32_t>>& types, std::vector<std::vector<int32_t>>& values,
                             std::vector<std::vector<std::string>>& colours) const {
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  types = DataLevelManager::SplitStrAndChangeToListInt(control->mGameLevelBrickType).value_or(LevelGridInt{});
  values = DataLevelManager::SplitStrAndChangeToListInt(control->mGameLevelBrickValue).value_or(LevelGridInt{});
  colours = DataLevelManager::SplitStrAndChangeToListString(control->mGameLevelColorHex);
}

// The sequences are stopped along with the flags: a result still waiting out its delay from the
// last round would otherwise fire into the new one. A gameOverFloorIndex of -1 means that no loss
// is waiting to be continued.
void UIGameLevel::ResetRound() {
  mStarProgressSequence.Stop();
  resultSequence_.Stop();
  gameOverFloorIndex = -1;
  mGameOver = false;
  mFinishedGame = false;
  winDone_ = false;
}

void UIGameLevel::startNewGame() {
  UIControl* control = UIControl::gUIControl;
  const int level = LevelId();
  const bool colorful = IsColorful();
  DataGameProgress* progress = DataGameProgress::Instance();
  // Read at the start, because GameWin records the finished level in the same progress data.
  isFirstWinThisLevel = progress && progress->GetLevelWinTimes(level, colorful) == 0;
  PreSetDataState();
  UpdatePropStates(false);
  SetToolsBarVisiBle(true);
  if (mDragGuide0) mDragGuide0->SetActive(level == 1 && !colorful);
  ResetRound();
  // The ball count is set before the shooter starts its new game further down.
  mCurrentBallsNum = control ? control->mGameLevelBallCount : 0;
  std::vector<std::vector<int32_t>> types, values;
  std::vector<std::vector<std::string>> colours;
  SplitGrids(types, values, colours);
  if (mBoard && control)
    mBoard->StarGame(types, values, colours, control->mGameLevelColumnCount, control->mGameLevelRowCount);
  if (mShooter) mShooter->StarNewGame();
  if (PlinkoraAnalysis* a = Analytics()) a->StartLevel(level, colorful);
  if (DataStatistics* stats = DataStatistics::Instance()) stats->StartBattle();
  if (progress) progress->StartLevel(level, colorful);
  // Stores the level and the start bonus, which StartOldGame reads back as isAddedBallOnStart.
  if (DataBoardRecord* record = DataBoardRecord::Instance()) record->SaveLevelInfo(level, colorful, isAddedBallsOnStart);
}

// Restores a saved round. Unlike startNewGame it does not report a level start to analytics,
// statistics or progress, so resuming is not counted as another attempt.
void UIGameLevel::StartOldGame() {
  UIControl* control = UIControl::gUIControl;
  DataGameProgress* progress = DataGameProgress::Instance();
  isFirstWinThisLevel = progress && progress->GetLevelWinTimes(LevelId(), IsColorful()) == 0;
  PreSetDataState();
  UpdatePropStates(true);
  SetToolsBarVisiBle(true);
  ResetRound();
  std::vector<std::vector<int32_t>> types, values;
  std::vector<std::vector<std::string>> colours;
  SplitGrids(types, values, colours);
  // The saved ball counts are put in place before the shooter starts.
  if (DataBoardRecord* record = DataBoardRecord::Instance()) {
    const DataBoardRecordSave& save = record->GetDataBoardRecord();
    mCurrentBallsNum = save.ballCount;
    mAddCurrentBallsNum = save.addBallCount;
    isAddedBallsOnStart = save.isAddedBallOnStart;
  }
  if (mBoard && control)
    mBoard->StartOldGame(types, values, colours, control->mGameLevelColumnCount, control->mGameLevelRowCount);
  if (mShooter) mShooter->StartOldGame();
  // Comes last because the saved props act on the board and shooter just started; the iron bricks,
  // for one, are added to the laid-out board.
  SetSavedBoardRecord();
}

// Reapplies the props used in the saved round: each saved flag sets the matching state, marks its
// prop through FreeUse and is written back to the record.
void UIGameLevel::SetSavedBoardRecord() {
  DataBoardRecord* record = DataBoardRecord::Instance();
  if (!record) return;
  // Copied: the setters below save the record again.
  const DataBoardRecordSave save = record->GetDataBoardRecord();
  mCurrentBallsNum = save.ballCount;
  mAddCurrentBallsNum = save.addBallCount;
  if (save.isAddBall) {
    isAddedBalls = true;
    if (mBricksAddBallsProp) mBricksAddBallsProp->FreeUse();
    record->SetIsAddBall(true);
  }
  // Must follow the isAddedBalls step above, since the text depends on that flag.
  ShowBallText();
  if (save.isDoubleLife) {
    isDoubleLife = true;
    if (mBricksDoubleLifeProp) mBricksDoubleLifeProp->FreeUse();
    if (mShooter && mShooter->mDoubleLife) mShooter->mDoubleLife->SetActive(true);
    record->SetIsDoubleLife(true);
  }
  if (save.isAddIron) {
    // The flag is tested before it is set, so a second call does not add the iron bricks again.
    if (!isAddIronBricks && mBoard) mBoard->AddBottomIronBrick();
    isAddIronBricks = true;
    if (mBricksAddIronProp) mBricksAddIronProp->FreeUse();
    record->SetIsAddIron(true);
  }
  // Only the prop is marked as used; the board is not moved up again here.
  if (save.isMoveUp) {
    if (mBricksMoveUpProp) mBricksMoveUpProp->FreeUse();
    record->SetIsMoveUp(true);
  }
  if (save.isSuperAim) {
    isSuperAim = true;
    if (mBricksSpuerAim) mBricksSpuerAim->FreeUse();
    record->SetIsSuperAim(true);
  }
}

// Passes the shooter a main count and a separate start bonus. With N current balls and E for
// kExtraBalls: both bonuses give N + E and E, the added balls alone N + E and 0, the start bonus
// alone N and E, and neither N and 0.
void UIGameLevel::ShowBallText() {
  if (!mShooter) return;
  const int extra = (isAddedBalls ? kExtraBalls : 0) + (isAddedBallsOnStart ? kExtraBalls : 0);
  if (isAddedBalls) mShooter->UpdateBallText(mGetCurrentBallsNum() + kExtraBalls, isAddedBallsOnStart ? kExtraBalls : 0);
  else mShooter->UpdateBallText(mGetCurrentBallsNum(), extra);
}

void UIGameLevel::SignInFloatSonDialog(QovView* floatson) {
  if (mShooter) mShooter->PauseGame();
  UIDialog::SignInFloatSonDialog(floatson);
}

// The base call comes first so that the count no longer includes the closing dialog. Play resumes
// only when the last one is gone, and not after mFinishedGame is set, as GameRetry does on its way
// to the map.
void UIGameLevel::SignOutFloatSonDialog(QovView* floatson) {
  UIDialog::SignOutFloatSonDialog(floatson);
  if (FloatSonCount() == 0 && !mFinishedGame && mShooter) mShooter->ContinueGame();
}

// Ignored while a dialog is open or the input mask is shown.
void UIGameLevel::BackKey() {
  if (FloatSonCount() == 0 && !IsMaskShown()) PauseGame();
}

void UIGameLevel::PauseGame() {
  if (UIControl* control = UIControl::gUIControl) control->ShowTipPause();
}

void UIGameLevel::HowToPlay() {
  if (UIControl* control = UIControl::gUIControl) control->ShowGuide();
}

// The target is looked up before anything changes, so a missing skin screen leaves the round
// running. isJumpToSkin makes the next BeforeShow resume this round instead of starting a level.
void UIGameLevel::ShowSkin() {
  UIControl* control = UIControl::gUIControl;
  auto* skin = control ? dynamic_cast<QovView*>(control->uiSkin.Get()) : nullptr;
  if (!skin) {
    engine::Log::Write("UIGameLevel: ShowSkin asks for the skin screen, which is not in the game yet");
    return;
  }
  isJumpToSkin = true;
  if (mShooter) mShooter->PauseGame();
  SetSonDialog(skin);
  Close(false);
}

void UIGameLevel::ShowStore() {
  UIControl* control = UIControl::gUIControl;
  auto* store = control ? dynamic_cast<QovView*>(control->uiStore.Get()) : nullptr;
  if (!store) {
    engine::Log::Write("UIGameLevel: ShowStore asks for the store, which is not in the game yet");
    return;
  }
  control->SetStoreShowPage(0);
  // The store shares the skin screen's flag, so coming back from it also resumes the round and
  // refreshes the ball skin.
  isJumpToSkin = true;
  if (mShooter) mShooter->PauseGame();
  SetSonDialog(store);
  Close(false);
}

// Spends canFallDownBall, so repeated presses do nothing until it is set again. Undo spends the
// same flag, so a recall and an undo exclude each other.
void UIGameLevel::FallDownBalls() {
  if (!canFallDownBall) return;
  canFallDownBall = false;
  if (mShooter) mShooter->FallDown(false);
}

// Recalls the balls as a paid undo. All refusals come before the charge, so a refused undo costs
// nothing; holding exactly kUndoPrice coins is enough.
void UIGameLevel::Undo() {
  if (!canFallDownBall || isUndo) return;
  // A recall already under way cannot be turned into an undo.
  if (mShooter && mShooter->isFallingDown) return;
  DataUser* user = DataUser::Instance();
  if (!user || user->GetUserData().coins < kUndoPrice) {
    if (UIControl* control = UIControl::gUIControl) control->ShowNoDiamond();
    return;
  }
  if (mBtnBackOpen) mBtnBackOpen->SetActive(false);
  if (mBtnBackClose) mBtnBackClose->SetActive(true);
  canFallDownBall = false;
  user->ReduceUserCoins(kUndoPrice);
  UpdateCoinsNum();
  // Set before FallDown, so the flag already holds while the shooter handles the recall.
  isUndo = true;
  if (mShooter) mShooter->FallDown(true);
  if (PlinkoraAnalysis* a = Analytics()) a->LogRSUndo();
}

void UIGameLevel::CloseDragGuide() {
  if (mDragGuide0) mDragGuide0->SetActive(false);
}

// Once the board counts as won, the remaining balls are recalled so the shot ends sooner.
void UIGameLevel::CheckGameWinAndSpeedUp() {
  if (mBoard && mBoard->CheckWin() && mShooter) mShooter->FallDown(false);
}

// Shares resultSequence_ with ShowGameOver, so a later request replaces a pending one and at most
// one result is waiting.
void UIGameLevel::ShowGameWin() {
  resultSequence_.Stop();
  resultSequence_ = StartSequence(WaitThen(kResultDelaySeconds, true));
}

void UIGameLevel::ShowGameOver() {
  resultSequence_.Stop();
  resultSequence_ = StartSequence(WaitThen(kResultDelaySeconds, false));
}

engine::Sequence UIGameLevel::WaitThen(float seconds, bool win) {
  co_await engine::WaitSeconds(seconds);
  // The floor index 0 passed for a loss differs from -1, which is what lets GameContinue act on
  // it.
  if (win) GameWin();
  else GameOver(0);
}

// winDone_ lets the body run once per round, so a repeated win request does not pay the diamonds
// or count the quest again.
void UIGameLevel::GameWin() {
  if (winDone_) return;
  winDone_ = true;
  UIControl* control = UIControl::gUIControl;
  const int level = LevelId();
  const bool colorful = IsColorful();
  const int score = mBoard ? mBoard->mCurrentScore : 0;
  // The board's stars: the rolling display may not have reached the final score yet.
  const int stars = mBoard ? mBoard->GetLevelStar() : 1;
  if (DataGameProgress* progress = DataGameProgress::Instance()) progress->FinishLevel(level, score, stars, colorful);
  if (DataQuest* quest = DataQuest::Instance()) quest->AddDailyQusetProgress(1, QuestType::dailyLevel);
  const int diamonds = GetDiamondCount();
  if (diamonds > 0)
    if (DataUser* user = DataUser::Instance()) {
      DataIAPManager* iap = DataIAPManager::Instance();
      // A VIP receives double: 3 collected diamonds add 6 coins, otherwise 3.
      user->AddUserCoins(iap && iap->GetIsVip() ? diamonds * 2 : diamonds);
    }
  if (control) control->ShowTipWin();
  if (PlinkoraAnalysis* a = Analytics()) a->FinishLevel(level, stars, colorful);
  if (control && control->isEditorMode) control->SetEditorCacheScore(score);
  // The finished board is dropped from the record so that it is not offered as a saved round.
  if (DataBoardRecord* record = DataBoardRecord::Instance()) record->ClearBoardInfo();
  if (DataTheme* theme = DataTheme::Instance()) theme->ClearTryTheme();
  if (PlinkoraAnalysis* a = Analytics()) a->LogReviveLevel(level, reviveTimes, "Win", colorful);
}

// mGameOver lets one loss through until ResetRound or GameContinue clears it. Editor mode shows
// the plain losing dialog and returns early, so it neither reports a failure nor clears the saved
// board.
void UIGameLevel::GameOver(int overFloorIndex) {
  if (mGameOver) return;
  mGameOver = true;
  gameOverFloorIndex = overFloorIndex;
  UIControl* control = UIControl::gUIControl;
  if (control && control->isEditorMode) {
    control->ShowTipLose();
    return;
  }
  if (control) control->ShowTipContinue();
  if (PlinkoraAnalysis* a = Analytics()) a->FailLevel(LevelId(), IsColorful());
  if (DataBoardRecord* record = DataBoardRecord::Instance()) record->ClearBoardInfo();
}

// The board is continued only if a loss is pending; the sound and the log entry happen either way.
void UIGameLevel::GameContinue(const std::string& action) {
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayCleanBrick();
  if (gameOverFloorIndex != -1) {
    // Cleared first, so the continue's save is not refused as a lost game.
    gameOverFloorIndex = -1;
    mGameOver = false;
    if (mBoard) mBoard->ContinueGame();
  }
  if (PlinkoraAnalysis* a = Analytics()) a->LogLVMain(action, LevelId());
}

// Gives up the round first, then takes one of two ways: editor and colourful levels restart in
// place, other levels go back to the level map.
void UIGameLevel::GameRetry(bool islose) {
  GameGiveUp();
  UIControl* control = UIControl::gUIControl;
  const int level = LevelId();
  const bool colorful = IsColorful();
  if ((control && control->isEditorMode) || colorful) {
    startNewGame();
    if (PlinkoraAnalysis* a = Analytics()) {
      a->LogLVMain("Retry_Color", level);
      a->ReplayLevel(level, colorful);
    }
    return;
  }
  // Keeps SignOutFloatSonDialog from resuming the shooter when the dialog closes on the way to the
  // map.
  mFinishedGame = true;
  if (control) control->SetTipToRetryToGame();
  if (PlinkoraAnalysis* a = Analytics()) {
    a->LogLVMain("Retry", level);
    a->LogReviveLevel(level, reviveTimes, islose ? "Lose Retry" : "Retry", colorful);
  }
  auto* map = control ? dynamic_cast<QovView*>(control->uiLevel.Get()) : nullptr;
  if (map) JumpTo(map);
  else engine::Log::Write("UIGameLevel: GameRetry asks for the level map, which is not in the game yet");
}

// Tears the round down without paying anything: the diamond count returns to zero. Stopping the
// result sequence keeps a delayed win or loss from running after the board is destroyed. mGameOver
// and winDone_ stay as they are until ResetRound.
void UIGameLevel::GameGiveUp() {
  CloseDragGuide();
  gameOverFloorIndex = -1;
  if (mBoard) mBoard->DestroyBoard();
  if (mShooter) mShooter->DestroyAllBalls();
  mStarProgressSequence.Stop();
  resultSequence_.Stop();
  if (DataBoardRecord* record = DataBoardRecord::Instance()) record->ClearBoardInfo();
  if (uiDiamondTextItem) engine::Destroy(uiDiamondTextItem->gameObject());
  uiDiamondTextItem.Reset();
  diamondsCollected_ = 0;
}

void UIGameLevel::ShowInputMask(bool shown) {
  if (mMask) mMask->SetActive(shown);
}

bool UIGameLevel::IsShooting() const { return mShooter && mShooter->hadShootBall; }

// Gives 0 when there is no shooter or no ball.
float UIGameLevel::ShooterBallLocalX() const {
  return mShooter && mShooter->mBall ? mShooter->mBall->localPosition().x : 0.0f;
}

void UIGameLevel::SaveSpecialBallNum() {
  if (mShooter) mShooter->SaveSpecialBallNum();
}

void UIGameLevel::OnSomethingHit() {
  if (mShooter) mShooter->ResetUselessTime();
}

// Maps the kind to a shooter counter through a table of member pointers, so which = 0 raises
// mFourPowerNum and which = 10 mAroundHitNum. Values outside the table are ignored.
void UIGameLevel::AddSpecialBallNum(SpecialBallNum which) {
  // In the order of the link's kinds.
  static constexpr int32_t UIShooterLevel::*kLevelCounts[] = {
      &UIShooterLevel::mFourPowerNum, &UIShooterLevel::mThreePowerNum, &UIShooterLevel::mTwoPowerNum,
      &UIShooterLevel::mLaserColumnNum, &UIShooterLevel::mLaserRowNum, &UIShooterLevel::mLaserCrossNum,
      &UIShooterLevel::mBoomNum, &UIShooterLevel::mSnowNum, &UIShooterLevel::mBoomThreeNum,
      &UIShooterLevel::mBoomPowerNum, &UIShooterLevel::mAroundHitNum};
  // Checks only the table's length against the last kind. Swapped entries would still compile, so
  // a new kind must be added at the same position in both places.
  static_assert(std::size(kLevelCounts) == mAroundHitNum + 1);
  if (mShooter && which >= 0 && which < static_cast<int>(std::size(kLevelCounts))) ++(mShooter->*kLevelCounts[which]);
}

void UIGameLevel::CreateFakerBall(NewBall* ball) {
  if (mShooter) mShooter->CreateFakerBall(ball);
}

int UIGameLevel::ShotCount() const { return mShooter ? mShooter->ShotCount() : 0; }

int UIGameLevel::BallsInFlight() const { return mShooter ? mShooter->BallsInFlight() : 0; }

// The order of the tests decides the answer: a win hides everything else, then a loss. "lost"
// appears only once GameOver has run, after the result delay, while "won" follows the board's flag
// at once.
std::string UIGameLevel::PlayState() const {
  if (mBoard && mBoard->mWinGame) return "won";
  if (mGameOver) return "lost";
  // A shot with no balls in flight and none left in mBalls is reported as "settle", though
  // hadShootBall is still set.
  if (mShooter && mShooter->hadShootBall) return mShooter->BallsInFlight() > 0 || !mShooter->mBalls.empty() ? "shoot" : "settle";
  if (GetBoardMoving()) return "settle";
  return "aim";
}
