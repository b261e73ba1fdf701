#include "screens/UITipPause.h"

#include "data/records/DataSetting.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "framework/audio/Speaker.h"
#include "gameplay/UIGameLevel.h"
#include "screens/LevelEnd.h"
#include "screens/PopupKit.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

engine::Toggle* Switch(engine::RectTransform* panel, const char* name, const char* icon, float x) {
  using namespace popupkit;
  engine::RectTransform* r = Rect(name, panel, {0.5f, 1}, {x, -200}, {130, 130});
  Picture(r, "Textures/UI/btn_blue_round")->SetRaycastTarget(true);
  Picture(Rect("Icon", r, {0.5f, 0.5f}, {0, 4}, {80, 80}), icon);
  // The mark: a grey cover that shows while the switch is off.
  engine::Image* off = Picture(Fill("Off", r), "Textures/UI/btn_gray_round");
  off->SetColor({1, 1, 1, 0.85f});
  Picture(Rect("Cross", &off->transform(), {0.5f, 0.5f}, {0, 4}, {70, 70}), "Textures/UI/icon_close");
  auto* toggle = r->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(true);
  // Off shows the cover: the cover is the mark of a toggle that is on while it is off, so it is
  // driven by hand.
  engine::Ref<engine::SceneObject> cover(off->gameObject());
  cover->SetActive(false);
  toggle->onValueChanged().AddListener([cover](bool on) {
    if (cover) cover->SetActive(!on);
  });
  return toggle;
}

engine::SceneObject* BuildUITipPause() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipPause");
  auto* d = root->gameObject()->AddComponent<UITipPause>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {620, 860}, &title);
  title->SetText("Paused");
  d->mTitle = title;
  d->ToggleSound = Switch(panel, "Sound", "Textures/UI/icon_speed", -90);
  d->ToggleMusic = Switch(panel, "Music", "Textures/UI/icon_wheel", 90);
  Button(Rect("Continue", panel, {0.5f, 1}, {0, -370}, {420, 110}), "Textures/UI/btn_green", "Continue",
         Call<UITipPause, &UITipPause::ContinueGame>(d), 42);
  Button(Rect("Retry", panel, {0.5f, 1}, {0, -500}, {420, 110}), "Textures/UI/btn_orange", "Retry",
         Call<UITipPause, &UITipPause::Retry>(d), 42);
  Button(Rect("Quit", panel, {0.5f, 1}, {0, -630}, {420, 110}), "Textures/UI/btn_red", "Quit",
         Call<UITipPause, &UITipPause::Quit>(d), 42);
  IconButton(Rect("HowToPlay", panel, {0, 1}, {70, -60}, {76, 76}), "Textures/UI/icon_help",
             Call<UITipPause, &UITipPause::HowToPlay>(d));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipPause", BuildUITipPause);

void InterstitialThenGiveUp(engine::Ref<UIGameLevel> game) {
  ScreenServices::ShowSmartInterstitial(levelend::PlayTimes());
  if (UIGameLevel* g = game.Get()) g->GameGiveUp();
}

}  // namespace

void UITipPause::Start() {
  engine::Ref<UITipPause> self(this);
  if (engine::Toggle* sound = ToggleSound.Get()) {
    DataSetting* setting = DataSetting::Instance();
    sound->SetIsOn(setting ? setting->GetGameSound() : true);
    sound->onValueChanged().AddListener([self](bool on) {
      if (UITipPause* d = self.Get()) d->ClickToggleSound(on);
    });
  }
  if (engine::Toggle* music = ToggleMusic.Get()) {
    DataSetting* setting = DataSetting::Instance();
    music->SetIsOn(setting ? setting->GetGameMusic() : true);
    music->onValueChanged().AddListener([self](bool on) {
      if (UITipPause* d = self.Get()) d->ClickToggleMusic(on);
    });
  }
}

void UITipPause::ClickToggleSound(bool isOn) {
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->SetGameSound(isOn);
}

// The music switch of the sound player does nothing; the setting is handed on all the same.
void UITipPause::ClickToggleMusic(bool isOn) {
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->SetGameMusic(isOn);
}

void UITipPause::ContinueGame() {
  if (!TryLatchAction()) return;
  Close(true);
}

void UITipPause::Retry() {
  if (!TryLatchAction()) return;
  UIGameLevel* game = levelend::GameLevel();
  if (game) game->mFinishedGame = true;
  engine::Ref<UIGameLevel> gameRef(game);
  afterCloseCallback = [gameRef] {
    ScreenServices::ShowSmartInterstitial(levelend::PlayTimes());
    if (UIGameLevel* g = gameRef.Get()) g->GameRetry(false);
  };
  Close(true);
}

void UITipPause::HowToPlay() {
  if (IsActionLatched()) return;
  if (UIControl* control = UIControl::gUIControl) control->ShowGuide();
}

void UITipPause::Quit() {
  if (levelend::IsEditorMode()) {
    levelend::LoadEditorScene();
    return;
  }
  if (!TryLatchAction()) return;
  UIGameLevel* game = levelend::GameLevel();
  if (game) game->mFinishedGame = true;
  engine::Ref<UIGameLevel> gameRef(game);
  const int level = levelend::LevelId();
  const bool colorful = levelend::IsColorful();
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->QuitLevel(level, colorful);
  if (UIControl* control = UIControl::gUIControl) control->SetTipToQuit(true);
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance())
    a->LogReviveLevel(level, game ? game->reviveTimes : 0, "Quit", colorful);
  if (QovView* map = levelend::LevelMap("UITipPause")) {
    // The jump closes every pop-up of the in-game screen, this one with its animation.
    afterJumpToCallback = [gameRef] { InterstitialThenGiveUp(gameRef); };
    JumpTo(map);
    return;
  }
  afterCloseCallback = [gameRef] { InterstitialThenGiveUp(gameRef); };
  Close(true);
}
