// The in-game prop bar: eight props used between shots from the stock (free at their unlock
// level) or bought with diamonds through the pay-confirm pop-up.
#include <string>

#include "data/records/DataBoardRecord.h"
#include "data/records/DataProps.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/Speaker.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UIPropManage.h"
#include "gameplay/UIShooterLevel.h"
#include "data/records/DataUser.h"
#include "screens/MyReward.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// Handles the prop buttons of the in-game screen. Each prop has three handlers: one spends a piece
// of stock, one sells the prop through the pay pop-up, and one shows the tip on a slot that is
// still closed; all of them first ask PropRefused. A prop takes effect either by a call on the
// board, by a flag on this screen, or by both. PlayPropAnimation and BuyProp may finish long after
// the press, so both hold a weak hold on the screen and check it before they run the action.
constexpr int kPropPrice = 100;
// GameLevelScene.cpp prints both prices on the Buy buttons as plain text ("50" for the slot with
// index 5, "100" for the rest), so a change here has to be made there too.
constexpr int kMoveUpPrice = 50;

void PlayUseProp() {
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayUseProp();
}

// Either singleton can come back null; the callers below test the result and then fall back to a
// stock of 0 or skip the record.
DataBoardRecord* Record() { return DataBoardRecord::Instance(); }
DataProps* Props() { return DataProps::Instance(); }

}  // namespace

// Hands every slot its stock, its opening level and the current level in one pass, and leaves the
// choice of what to show to the slot. Without a UIControl the level counts as 0, and without
// DataProps every stock does. The guide argument is the reverse of isoldgame, so only a game that
// is not an old one passes true.
void UIGameLevel::UpdatePropStates(bool isoldgame) {
  DataProps* props = Props();
  UIControl* control = UIControl::gUIControl;
  const int level = control ? control->mGameLevelId : 0;
  const int colorful = control ? control->mGameColorful : 0;
  const bool guide = !isoldgame;
  struct Slot {
    UIPropManage* slot;
    int stock;
    int open;
    // True for the three props that leave no flag in the board record (cut value, cut row,
    // random). The five with false each set one there when used.
    bool many;
  };
  const Slot slots[] = {
      {mBricksCutValueProp, props ? props->GetBrickCutValue() : 0, DataProps::cutvalueLevelOpen, true},
      {mBricksCutRowProp, props ? props->GetBrickCutRow() : 0, DataProps::cutrowLevelOpen, true},
      {mBricksAddBallsProp, props ? props->GetAddBalls() : 0, DataProps::addballLevelOpen, false},
      {mBricksDoubleLifeProp, props ? props->GetDoubleLife() : 0, DataProps::doublelifeLevelOpen, false},
      {mBricksMoveUpProp, props ? props->GetMoveUp() : 0, DataProps::moveUpLevelOpen, false},
      {mBricksRandomProp, props ? props->GetRandomProp() : 0, DataProps::randomPropLevelOpen, true},
      {mBricksAddIronProp, props ? props->GetAddIron() : 0, DataProps::addIronLevelOpen, false},
      {mBricksSpuerAim, props ? props->GetSuperAim() : 0, DataProps::superAimLevelOpen, false},
  };
  for (const Slot& s : slots)
    if (s.slot) s.slot->UpdateState(s.stock, s.open, level, colorful, s.many, guide);
}

// Shifts the content of the bar sideways to suit the slot with this index. Indexes up to 3 put it
// back at 0, 6 moves it 130 units to the left, and 4 or anything above 7 leaves it where it
// stands.
void UIGameLevel::SetPropBar(int propindex) {
  if (!rectTransformPropBar) return;
  float x = 0;
  if (propindex <= 3) x = 0;
  else if (propindex == 5) x = -14;
  else if (propindex == 6) x = -130;
  else if (propindex == 7) x = -260;
  else return;
  rectTransformPropBar->SetAnchoredPosition({x, 0});
}

// Switches between aiming (show is true: prop bar in, recall and undo out) and a running shot (the
// reverse). The tweens run forwards to bring a part in and backwards to take it out.
void UIGameLevel::SetToolsBarVisiBle(bool show) {
  for (UIPropManage* slot : {mBricksCutValueProp, mBricksCutRowProp, mBricksAddBallsProp, mBricksDoubleLifeProp,
                             mBricksMoveUpProp, mBricksRandomProp, mBricksAddIronProp})
    if (slot) slot->SetForbidVisual(!show);
  // Both one-shot flags drop whichever way the bar goes, so code that needs them for the coming
  // shot has to read them before this call.
  isDoubleLife = false;
  isAddedBalls = false;
  if (!show) {
    if (mFallDownBallsButtonAnimation) mFallDownBallsButtonAnimation->DORestart();
    if (mToolBarAnimation) mToolBarAnimation->DOPlayBackwards();
    canFallDownBall = true;
    if (mBtnBackOpen) mBtnBackOpen->SetActive(true);
    if (mBtnBackClose) mBtnBackClose->SetActive(false);
    if (mFallDownButton) mFallDownButton->SetActive(true);
  } else {
    if (mToolBarAnimation) mToolBarAnimation->DORestart();
    if (mFallDownBallsButtonAnimation) mFallDownBallsButtonAnimation->DOPlayBackwards();
    // The flag follows the recall button: true only while a shot runs.
    canFallDownBall = false;
    if (mFallDownButton) mFallDownButton->SetActive(false);
    if (mBtnBackOpen) mBtnBackOpen->SetActive(false);
    if (mBtnBackClose) mBtnBackClose->SetActive(false);
  }
}

// The common gate of the handlers. Props are refused once the board counts as won, or as soon as
// gameOverFloorIndex holds anything but -1. Without a board only the second test counts.
bool UIGameLevel::PropRefused() const { return (mBoard && mBoard->CheckWin()) || gameOverFloorIndex != -1; }

void UIGameLevel::LogProp(int rewardType) {
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogPropInMainLevel(rewardType, "SinkMainLevel", 1, LevelId());
}

// Raises the mask, lets the hook play its animation, and runs done when the hook calls back; only
// then does the mask come down. A hook therefore has to call its callback on every path, or the
// mask stays up.
void UIGameLevel::PlayPropAnimation(const std::function<void(UIGameLevel*, Callback<>)>& hook, std::function<void()> done) {
  if (mMask) mMask->SetActive(true);
  engine::Ref<UIGameLevel> self(this);
  // The actions passed in as done capture a bare this, so the weak reference has to be tested
  // before done is called, not after.
  auto finish = [self, done = std::move(done)] {
    if (!self) return;
    done();
    if (self->mMask) self->mMask->SetActive(false);
  };
  // With no hook set, the effect happens at once, inside this call; with one, it comes after the
  // caller has already gone on to its stock and log steps.
  if (hook) hook(this, finish);
  else finish();
}

// Opens the pay pop-up and keeps the action for its callback; nothing is given out here. Without a
// UIControl there is no pop-up and the press has no effect.
void UIGameLevel::BuyProp(const char* desc, int price, std::function<void()> action) {
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  engine::Ref<UIGameLevel> self(this);
  // The pop-up can outlive this screen, and the action holds a bare this, so it runs only if the
  // screen is still there.
  control->ShowPayConfirm(desc, price, [self, action = std::move(action)] {
    if (self) action();
  }, true);
}

// Halve bricks.
void UIGameLevel::BricksCutValueExchange() {
  if (PropRefused() || !mBricksCutValueProp) return;
  PlayPropAnimation(playRocketProp, [this] { if (mBoard) mBoard->BricksCutValue(); });
  // isForFree goes along to the stock call, and its result goes straight to the slot. If DataProps
  // is missing the slot gets 0.
  mBricksCutValueProp->Exchange(Props() ? Props()->DecreaseBrickCutValue(mBricksCutValueProp->isForFree) : 0);
  LogProp(MyReward::RewardType_Prop_BricksCut);
}

void UIGameLevel::BricksCutValueBuy() {
  if (PropRefused()) return;
  // Everything from here to the closing brace waits for the pop-up's callback; closing it without
  // that call leaves board, slot and log untouched.
  BuyProp("Halve Bricks Rank!", kPropPrice, [this] {
    PlayPropAnimation(playRocketProp, [this] { if (mBoard) mBoard->BricksCutValue(); });
    if (mBricksCutValueProp) mBricksCutValueProp->Buy();
    UpdateCoinsNum();
    LogProp(MyReward::RewardType_Prop_BricksCut);
  });
}

// The press on a closed slot: it only asks the slot for its tip and touches neither stock nor
// board.
void UIGameLevel::BricksCutValueForbidOpen() {
  if (!PropRefused() && mBricksCutValueProp) mBricksCutValueProp->ForbidTip();
}

// Break the bottom bricks.
void UIGameLevel::BricksCutRowExchange() {
  if (PropRefused() || !mBricksCutRowProp) return;
  PlayPropAnimation(playPlaneProp, [this] { if (mBoard) mBoard->BricksCutRow(); });
  mBricksCutRowProp->Exchange(Props() ? Props()->DecreaseBrickCutRow(mBricksCutRowProp->isForFree) : 0);
  LogProp(MyReward::RewardType_Prop_RowCut);
}

void UIGameLevel::BricksCutRowBuy() {
  if (PropRefused()) return;
  BuyProp("Break Bottom Bricks!", kPropPrice, [this] {
    if (mBricksCutRowProp) mBricksCutRowProp->Buy();
    UpdateCoinsNum();
    PlayPropAnimation(playPlaneProp, [this] { if (mBoard) mBoard->BricksCutRow(); });
    LogProp(MyReward::RewardType_Prop_RowCut);
  });
}

void UIGameLevel::BricksCutRowForbidOpen() {
  if (!PropRefused() && mBricksCutRowProp) mBricksCutRowProp->ForbidTip();
}

// Fifty more balls in the next shot.
void UIGameLevel::AddBallsExchange() {
  if (PropRefused() || !mBricksAddBallsProp) return;
  PlayUseProp();
  // The flag goes up before ShowBallText, so the text is refreshed with the extra balls already
  // announced. SetToolsBarVisiBle takes the flag down again.
  isAddedBalls = true;
  mBricksAddBallsProp->Exchange(Props() ? Props()->DecreaseBrickAddballs(mBricksAddBallsProp->isForFree) : 0);
  ShowBallText();
  // The same fact is kept twice, on the screen and in the board record, so code that changes one
  // has to mind the other.
  if (DataBoardRecord* record = Record()) record->SetIsAddBall(true);
  LogProp(MyReward::RewardType_Prop_AddBall);
}

void UIGameLevel::AddBallsBuy() {
  if (PropRefused()) return;
  BuyProp("Extra 50 Balls!", kPropPrice, [this] {
    PlayUseProp();
    isAddedBalls = true;
    if (mBricksAddBallsProp) mBricksAddBallsProp->Buy();
    ShowBallText();
    UpdateCoinsNum();
    if (DataBoardRecord* record = Record()) record->SetIsAddBall(true);
    LogProp(MyReward::RewardType_Prop_AddBall);
  });
}

void UIGameLevel::AddballsForbidOpen() {
  if (!PropRefused() && mBricksAddBallsProp) mBricksAddBallsProp->ForbidTip();
}

// A second life for every ball of the next shot.
void UIGameLevel::DoubleLifeExchange() {
  if (PropRefused() || !mBricksDoubleLifeProp) return;
  PlayUseProp();
  isDoubleLife = true;
  // Shows the shell that BuildLauncher made and hid. The launcher and its shell are tested
  // separately because either may be unset.
  if (mShooter && mShooter->mDoubleLife) mShooter->mDoubleLife->SetActive(true);
  mBricksDoubleLifeProp->Exchange(Props() ? Props()->DecreaseBrickDoubleLife(mBricksDoubleLifeProp->isForFree) : 0);
  if (DataBoardRecord* record = Record()) record->SetIsDoubleLife(true);
  LogProp(MyReward::RewardType_Prop_BallLife);
}

void UIGameLevel::DoubleLifeBuy() {
  if (PropRefused()) return;
  BuyProp("Double Life!", kPropPrice, [this] {
    PlayUseProp();
    isDoubleLife = true;
    if (mBricksDoubleLifeProp) mBricksDoubleLifeProp->Buy();
    if (mShooter && mShooter->mDoubleLife) mShooter->mDoubleLife->SetActive(true);
    UpdateCoinsNum();
    if (DataBoardRecord* record = Record()) record->SetIsDoubleLife(true);
    LogProp(MyReward::RewardType_Prop_BallLife);
  });
}

void UIGameLevel::DoubleLifeForbidOpen() {
  if (!PropRefused() && mBricksDoubleLifeProp) mBricksDoubleLifeProp->ForbidTip();
}

// Every piece one row up.
void UIGameLevel::MoveUpPropExchange() {
  if (PropRefused() || !mBricksMoveUpProp) return;
  mBricksMoveUpProp->Exchange(Props() ? Props()->DecreaseBrickMoveUp(mBricksMoveUpProp->isForFree) : 0);
  // The slot is updated first here, while the board moves only when the animation calls back.
  PlayPropAnimation(playMoveUp, [this] { if (mBoard) mBoard->MoveUpOneStep(); });
  LogProp(MyReward::RewardType_Prop_MoveUp);
  if (DataBoardRecord* record = Record()) record->SetIsMoveUp(true);
}

void UIGameLevel::MoveUpPropBuy() {
  if (PropRefused()) return;
  BuyProp("Bricks go up one line!", kMoveUpPrice, [this] {
    if (mBricksMoveUpProp) mBricksMoveUpProp->Buy();
    UpdateCoinsNum();
    PlayPropAnimation(playMoveUp, [this] { if (mBoard) mBoard->MoveUpOneStep(); });
    LogProp(MyReward::RewardType_Prop_MoveUp);
    if (DataBoardRecord* record = Record()) record->SetIsMoveUp(true);
  });
}

void UIGameLevel::MoveUpPropForbidOpen() {
  if (!PropRefused() && mBricksMoveUpProp) mBricksMoveUpProp->ForbidTip();
}

// Random special bricks and ball props.
void UIGameLevel::RandomPropExchange() {
  if (PropRefused() || !mBricksRandomProp) return;
  PlayUseProp();
  if (mBoard) mBoard->AddRandomProp();
  mBricksRandomProp->Exchange(Props() ? Props()->DecreaseBrickRandomProp(mBricksRandomProp->isForFree) : 0);
  LogProp(MyReward::RewardType_Prop_RandomProp);
}

void UIGameLevel::RandomPropBuy() {
  if (PropRefused()) return;
  BuyProp("Add random prop!", kPropPrice, [this] {
    PlayUseProp();
    if (mBricksRandomProp) mBricksRandomProp->Buy();
    UpdateCoinsNum();
    if (mBoard) mBoard->AddRandomProp();
    LogProp(MyReward::RewardType_Prop_RandomProp);
  });
}

void UIGameLevel::RandomPropForbidOpen() {
  if (!PropRefused() && mBricksRandomProp) mBricksRandomProp->ForbidTip();
}

// An iron line at the bottom for one turn, once per level.
void UIGameLevel::AddIronPropExchange() {
  // The flag is tested before the stock is touched, so a second press costs nothing.
  // SetToolsBarVisiBle does not clear this flag as it does those for balls and double life.
  if (PropRefused() || isAddIronBricks || !mBricksAddIronProp) return;
  PlayUseProp();
  isAddIronBricks = true;
  if (mBoard) mBoard->AddBottomIronBrick();
  mBricksAddIronProp->Exchange(Props() ? Props()->DecreaseBrickAddIron(mBricksAddIronProp->isForFree) : 0);
  LogProp(MyReward::RewardType_Prop_AddIron);
  if (DataBoardRecord* record = Record()) record->SetIsAddIron(true);
}

void UIGameLevel::AddIronPropBuy() {
  if (PropRefused() || isAddIronBricks) return;
  BuyProp("Add iron bricks line!", kPropPrice, [this] {
    PlayUseProp();
    if (mBricksAddIronProp) mBricksAddIronProp->Buy();
    UpdateCoinsNum();
    isAddIronBricks = true;
    if (mBoard) mBoard->AddBottomIronBrick();
    LogProp(MyReward::RewardType_Prop_AddIron);
    if (DataBoardRecord* record = Record()) record->SetIsAddIron(true);
  });
}

void UIGameLevel::AddIronPropForbidOpen() {
  if (!PropRefused() && mBricksAddIronProp) mBricksAddIronProp->ForbidTip();
}

// Four legs of aim line for the rest of the level.
void UIGameLevel::SuperAimPropExchange() {
  // As with the iron line, the test of isSuperAim keeps a player from spending stock on an effect
  // that is already on.
  if (PropRefused() || isSuperAim || !mBricksSpuerAim) return;
  PlayUseProp();
  isSuperAim = true;
  mBricksSpuerAim->Exchange(Props() ? Props()->DecreaseBrickSuperAim(mBricksSpuerAim->isForFree) : 0);
  LogProp(MyReward::RewardType_Prop_SuperAim);
  if (DataBoardRecord* record = Record()) record->SetIsSuperAim(true);
}

void UIGameLevel::SuperAimPropBuy() {
  if (PropRefused() || isSuperAim) return;
  BuyProp("Super Aim!", kPropPrice, [this] {
    PlayUseProp();
    if (mBricksSpuerAim) mBricksSpuerAim->Buy();
    UpdateCoinsNum();
    isSuperAim = true;
    LogProp(MyReward::RewardType_Prop_SuperAim);
    if (DataBoardRecord* record = Record()) record->SetIsSuperAim(true);
  });
}

void UIGameLevel::SuperAimPropForbidOpen() {
  if (!PropRefused() && mBricksSpuerAim) mBricksSpuerAim->ForbidTip();
}
