/*
 * Builds the leave-level confirmation and acts on the answer. The style field picks both the
 * wording in BeforeShow and the action in BtnRetry, so it has to be set before the dialog shows.
 * Retry closes the dialog and restarts the level afterwards, while Quit jumps to the level map and
 * gives the level up after the jump; both show the interstitial call first.
 */
#include "screens/UITipLoseLife.h"

#include "data/records/DataStatistics.h"
#include "engine/core/Templates.h"
#include "gameplay/UIGameLevel.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"

namespace {

engine::SceneObject* BuildUITipLoseLife() {
  using namespace screenui;
  auto f = popupui::Frame<UITipLoseLife>("UITipLoseLife", {600, 480}, "", false);
  f.dialog->mTitle = f.title;
  Picture(Rect("Life", f.panel, {0.5f, 0.5f}, {0, 60}, {100, 100}), "Textures/UI/icon_heart");
  popupui::Line(f.panel, "Text", -40, 30, "You will lose a life.");
  CaptionButton(Rect("Cancel", f.panel, {0.5f, 0}, {-130, 80}, {220, 100}), "Textures/UI/btn_gray", "Cancel", 38,
                Call<&UITipLoseLife::BtnCancel>(f.dialog));
  UIButton* action = CaptionButton(Rect("Action", f.panel, {0.5f, 0}, {130, 80}, {220, 100}), "Textures/UI/btn_red",
                                   "", 38, Call<&UITipLoseLife::BtnRetry>(f.dialog));
  // The button is built with an empty caption; its text is kept here so that BeforeShow can write
  // "Retry" or "Quit".
  f.dialog->mBtnQuitText = action->GetComponentInChildren<engine::Text>(true);
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipLoseLife", BuildUITipLoseLife);

UIGameLevel* GameLevel() { return UIControl::gUIControl ? UIControl::gUIControl->uiGameLevel : nullptr; }

void Interstitial() {
  const int plays = DataStatistics::Instance() ? DataStatistics::Instance()->playTimes() : 0;
  ScreenServices::ShowSmartInterstitial(plays);
}

}  // namespace

void UITipLoseLife::BeforeShow() {
  const bool retry = style == kRetry;
  if (mTitle) mTitle->SetText(retry ? "Retry Level" : "Quit Level");
  if (mBtnQuitText) mBtnQuitText->SetText(retry ? "Retry" : "Quit");
}

void UITipLoseLife::BtnRetry() {
  // Both buttons share one latch, so a quick tap on each can't cancel and leave at once.
  if (!TryLatchAction()) return;
  if (style == kRetry) Retry();
  else Quit();
}

void UITipLoseLife::BtnCancel() {
  if (TryLatchAction()) Close(true);
}

void UITipLoseLife::Retry() {
  // The game is marked finished before the dialog closes; the callback looks it up again, as it
  // may have gone by then.
  if (UIGameLevel* game = GameLevel()) game->mFinishedGame = true;
  afterCloseCallback = [] {
    Interstitial();
    if (UIGameLevel* game = GameLevel()) game->GameRetry(false);
  };
  Close(true);
}

void UITipLoseLife::Quit() {
  if (UIGameLevel* game = GameLevel()) game->mFinishedGame = true;
  // Quit uses the jump callback, not the close one, because it leaves through JumpTo and never
  // calls Close itself.
  afterJumpToCallback = [] {
    Interstitial();
    if (UIGameLevel* game = GameLevel()) game->GameGiveUp();
  };
  UILevel* map = UIControl::gUIControl ? UIControl::gUIControl->GetLevelView() : nullptr;
  JumpTo(map);
}
