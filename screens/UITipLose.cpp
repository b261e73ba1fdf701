/*
 * Builds the lose dialog and carries out its three ways on: retry, home and paid continue.
 * BeforeShow fills in title and score, and AfterShow opens the buttons. Each way takes the action
 * latch, stores its follow-up in afterCloseCallback and then closes, so the game screen acts only
 * after the dialog has gone. The follow-ups hold the game screen by Ref and test it before use.
 */
#include "screens/UITipLose.h"

#include <string>

#include "data/records/DataQuest.h"
#include "data/records/DataTheme.h"
#include "engine/core/Templates.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "screens/LevelEnd.h"
#include "screens/PopupKit.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

engine::SceneObject* BuildUITipLose() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipLose");
  auto* d = root->gameObject()->AddComponent<UITipLose>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {640, 820}, &title);
  d->mLevelIdText = title;
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -130, 0 and 130, with the middle one 20 higher than its neighbours.
    engine::RectTransform* slot = Rect("Star" + std::to_string(i), panel, {0.5f, 1}, {(i - 1) * 130.0f, i == 1 ? -190.0f : -210.0f}, {110, 110});
    Picture(slot, "Textures/UI/icon_star_empty");
    engine::RectTransform* on = Fill("On", slot);
    Picture(on, "Textures/UI/icon_star");
    d->stars.emplace_back(on->gameObject());
  }
  Caption(Rect("ScoreLabel", panel, {0.5f, 1}, {0, -300}, {400, 40}), 30)->SetText("Score");
  d->mCurrentScore = Caption(Rect("Score", panel, {0.5f, 1}, {0, -360}, {400, 70}), 64, kGold, true);
  engine::RectTransform* cont = Rect("Continue", panel, {0.5f, 0}, {0, 300}, {440, 110});
  Button(cont, "Textures/UI/btn_orange", "", Call<UITipLose, &UITipLose::GameContinue>(d));
  Caption(Rect("Caption", cont, {0.5f, 0.5f}, {-30, 2}, {320, 70}), 38, kWhite, true)->SetText("Continue  100");
  Picture(Rect("Diamond", cont, {1, 0.5f}, {-52, 2}, {56, 56}), "Textures/UI/icon_diamond_medium");
  engine::RectTransform* retry = Rect("Retry", panel, {0.5f, 0}, {-110, 130}, {200, 110});
  Button(retry, "Textures/UI/btn_green", "", Call<UITipLose, &UITipLose::Retry>(d));
  Picture(Rect("Icon", retry, {0.5f, 0.5f}, {0, 4}, {70, 70}), "Textures/UI/icon_retry");
  engine::RectTransform* home = Rect("Home", panel, {0.5f, 0}, {110, 130}, {200, 110});
  Button(home, "Textures/UI/btn_blue", "", Call<UITipLose, &UITipLose::BackHome>(d));
  Picture(Rect("Icon", home, {0.5f, 0.5f}, {0, 4}, {70, 70}), "Textures/UI/icon_home");
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipLose", BuildUITipLose);

}  // namespace

std::string UITipLose::Title(int level, bool colorful) {
  return colorful ? "Bonus  Stage  Failed" : "Stage  " + std::to_string(level) + "  Failed";
}

void UITipLose::BeforeShow() {
  if (engine::Text* t = mLevelIdText.Get()) t->SetText(Title(levelend::LevelId(), levelend::IsColorful()));
  UIGameLevel* game = levelend::GameLevel();
  // The score falls back to 0 when there is no game screen or it has no board.
  const int score = game && game->mBoard ? game->mBoard->mCurrentScore : 0;
  if (engine::Text* t = mCurrentScore.Get()) t->SetText(std::to_string(score));
  // A lost level earns no stars, so only the empty outlines under them stay visible.
  for (auto& star : stars)
    if (star) star->SetActive(false);
}

void UITipLose::AfterShow() { mDialogButtonClickReady = true; }

void UITipLose::Retry() {
  // Readiness is tested first, so a tap made too early doesn't use up the latch and block the
  // later, valid one.
  if (!mDialogButtonClickReady || !TryLatchAction()) return;
  UIGameLevel* game = levelend::GameLevel();
  if (game) game->mFinishedGame = true;
  engine::Ref<UIGameLevel> gameRef(game);
  // Must be set before Close, which is what leads to it being run.
  afterCloseCallback = [gameRef] {
    if (UIGameLevel* g = gameRef.Get()) g->GameRetry(true);
  };
  mDialogButtonClickReady = false;
  Close(true);
}

void UITipLose::BackHome() {
  if (!mDialogButtonClickReady) return;
  // Editor test play leaves for the editor scene straight away, without the latch, the
  // interstitial, the give-up or the log entry of a normal exit.
  if (levelend::IsEditorMode()) {
    levelend::LoadEditorScene();
    return;
  }
  if (!TryLatchAction()) return;
  UIGameLevel* game = levelend::GameLevel();
  if (game) game->mFinishedGame = true;
  engine::Ref<UIGameLevel> gameRef(game);
  afterCloseCallback = [gameRef] {
    ScreenServices::ShowSmartInterstitial(levelend::PlayTimes());
    UIGameLevel* g = gameRef.Get();
    if (g) g->GameGiveUp();
    if (UIControl* control = UIControl::gUIControl) control->SetTipToQuit(true);
    // The init statement keeps the map in scope for the test; the jump needs both the game screen
    // and the map.
    if (QovView* map = levelend::LevelMap("UITipLose"); g && map) g->JumpTo(map);
    if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance())
      a->LogReviveLevel(levelend::LevelId(), g ? g->reviveTimes : 0, "Lose Quit", levelend::IsColorful());
  };
  mDialogButtonClickReady = false;
  if (DataTheme* theme = DataTheme::Instance()) theme->ClearTryTheme();
  Close(true);
}

void UITipLose::GameContinue() {
  // Only looks at the latch here. Taking it before the payment is confirmed would leave Retry and
  // Home dead if the player backed out.
  if (!mDialogButtonClickReady || IsActionLatched()) return;
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  engine::Ref<UITipLose> self(this);
  control->ShowPayConfirm(kContinueDesc, kContinuePrice, [self] {
    UITipLose* d = self.Get();
    // The latch is taken once the confirmation calls back. If the dialog has gone or another
    // action came first, the continue is dropped.
    if (!d || !d->TryLatchAction()) return;
    engine::Ref<UIGameLevel> gameRef(levelend::GameLevel());
    d->afterCloseCallback = [gameRef] {
      UIGameLevel* g = gameRef.Get();
      if (!g) return;
      g->UpdateCoinsNum();
      g->GameContinue("CoinContinue");
      if (DataQuest* quest = DataQuest::Instance()) quest->AddDailyQusetProgress(1, QuestType::dailyRevive);
    };
    d->mDialogButtonClickReady = false;
    // Counted before closing, so the number is already up when GameContinue runs, and a later exit
    // through BackHome logs it.
    if (UIGameLevel* g = gameRef.Get()) ++g->reviveTimes;
    d->Close(true);
  }, true);
}
