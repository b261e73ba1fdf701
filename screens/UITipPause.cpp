/*
 * Builds the pause dialog and carries out the choice made in it. Start loads the stored states
 * into the switches and then listens for changes. Continue, Retry and a quit outside editor mode
 * take the action latch, so only one of them can go through. Retry and Quit mark the level as
 * finished at once but leave the interstitial and the call on the level to a callback, which runs
 * after the close or the jump to the map.
 */
#include "screens/UITipPause.h"

#include <string>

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

// A round switch: its "on" picture, and a grey "off" cover that shows while it is off.
engine::Toggle* Switch(engine::RectTransform* panel, const char* name, const std::string& icon, float x) {
  using namespace popupkit;
  // The two switches and the help button share this row at x -160, 0 and 160; being 130 wide, they
  // stand 30 apart.
  engine::RectTransform* r = Rect(name, panel, {0.5f, 1}, {x, -190}, {130, 130});
  Picture(r, "Textures/UI/btn_blue_round")->SetRaycastTarget(true);
  Picture(Rect("Icon", r, {0.5f, 0.5f}, {0, 4}, {86, 86}), "Textures/UI/" + icon + "_on");
  engine::RectTransform* off = Fill("Off", r);
  Picture(off, "Textures/UI/btn_gray_round");
  Picture(Rect("Icon", off, {0.5f, 0.5f}, {0, 4}, {86, 86}), "Textures/UI/" + icon + "_off");
  off->gameObject()->SetActive(false);
  auto* toggle = r->gameObject()->AddComponent<engine::Toggle>();
  // The toggle starts on with the grey cover hidden, so both agree before any setting is loaded.
  toggle->SetIsOnWithoutNotify(true);
  engine::Ref<engine::SceneObject> cover(off->gameObject());
  // This listener is attached while the dialog is built, before Start adds its own. Start depends
  // on that order to bring the cover in line with the stored setting.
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
  engine::RectTransform* panel = Panel(root, d, {620, 730}, &title);
  title->SetText("Paused");
  d->mTitle = title;
  d->ToggleSound = Switch(panel, "Sound", "icon_sound", -160);
  d->ToggleMusic = Switch(panel, "Music", "icon_music", 0);
  // The three buttons below are 110 high and 130 apart, which leaves 20 between them.
  Button(Rect("Continue", panel, {0.5f, 1}, {0, -360}, {420, 110}), "Textures/UI/btn_green", "Continue",
         Call<UITipPause, &UITipPause::ContinueGame>(d), 42);
  Button(Rect("Retry", panel, {0.5f, 1}, {0, -490}, {420, 110}), "Textures/UI/btn_orange", "Retry",
         Call<UITipPause, &UITipPause::Retry>(d), 42);
  Button(Rect("Quit", panel, {0.5f, 1}, {0, -620}, {420, 110}), "Textures/UI/btn_red", "Quit",
         Call<UITipPause, &UITipPause::Quit>(d), 42);
  engine::RectTransform* help = Rect("HowToPlay", panel, {0.5f, 1}, {160, -190}, {130, 130});
  IconButton(help, "Textures/UI/btn_green_round", Call<UITipPause, &UITipPause::HowToPlay>(d));
  Picture(Rect("Icon", help, {0.5f, 0.5f}, {0, 4}, {80, 80}), "Textures/UI/icon_help");
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipPause", BuildUITipPause);

// The level is held by reference and tested only after the interstitial call, since it may be gone
// by the time the callback gets here.
void InterstitialThenGiveUp(engine::Ref<UIGameLevel> game) {
  ScreenServices::ShowSmartInterstitial(levelend::PlayTimes());
  if (UIGameLevel* g = game.Get()) g->GameGiveUp();
}

}  // namespace

void UITipPause::Start() {
  engine::Ref<UITipPause> self(this);
  if (engine::Toggle* sound = ToggleSound.Get()) {
    DataSetting* setting = DataSetting::Instance();
    // This set is meant to notify, unlike the one in Switch. With a stored "off", the toggle goes
    // from on to off and the cover listener shows the grey picture. The dialog's own listener is
    // added just after, so the loaded value is not written back as a change.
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
  // Set at the press and not in the callback, so the level already counts as finished while the
  // dialog closes.
  if (game) game->mFinishedGame = true;
  engine::Ref<UIGameLevel> gameRef(game);
  // The callback has to be stored before Close, which is what leads to it. It captures the level
  // and not the dialog.
  afterCloseCallback = [gameRef] {
    ScreenServices::ShowSmartInterstitial(levelend::PlayTimes());
    if (UIGameLevel* g = gameRef.Get()) g->GameRetry(false);
  };
  Close(true);
}

void UITipPause::HowToPlay() {
  // The latch is only tested, not taken: the pause dialog stays open under the guide and its
  // buttons must still work afterwards. Once a closing choice is made, the guide no longer opens.
  if (IsActionLatched()) return;
  if (UIControl* control = UIControl::gUIControl) control->ShowGuide();
}

void UITipPause::Quit() {
  // Editor mode leaves for the editor scene before the latch, the analytics and the finished mark
  // are touched.
  if (levelend::IsEditorMode()) {
    levelend::LoadEditorScene();
    return;
  }
  if (!TryLatchAction()) return;
  UIGameLevel* game = levelend::GameLevel();
  if (game) game->mFinishedGame = true;
  engine::Ref<UIGameLevel> gameRef(game);
  // Level and colour mode are read once, before anything is left or closed, so both analytics
  // calls report the same values.
  const int level = levelend::LevelId();
  const bool colorful = levelend::IsColorful();
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->QuitLevel(level, colorful);
  if (UIControl* control = UIControl::gUIControl) control->SetTipToQuit(true);
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance())
    a->LogReviveLevel(level, game ? game->reviveTimes : 0, "Quit", colorful);
  // Just one of the two callbacks is set: the jump's when there is a map to go to, otherwise the
  // one for closing. The interstitial and the give-up therefore follow a quit once.
  if (QovView* map = levelend::LevelMap("UITipPause")) {
    // The jump closes every pop-up of the in-game screen, this one with its animation.
    afterJumpToCallback = [gameRef] { InterstitialThenGiveUp(gameRef); };
    JumpTo(map);
    return;
  }
  afterCloseCallback = [gameRef] { InterstitialThenGiveUp(gameRef); };
  Close(true);
}
