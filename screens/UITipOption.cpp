/*
 * Builds the settings dialog in code and carries out its controls. The template builder creates
 * the widgets, stores them in the dialog's fields and ties the buttons to its methods; Start then
 * loads the stored sound and music states into the switches before it listens to them. Switch
 * changes go on to the sound player, the settings record and UIControl, while the development
 * buttons change the progress, the coins or the test-level flag and then refresh what shows it.
 * Records and controls are looked up at each use and passed over when null.
 */
#include "screens/UITipOption.h"

#include <algorithm>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataSetting.h"
#include "data/records/DataUser.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "framework/audio/Speaker.h"
#include "framework/core/Utils.h"
#include "screens/PopupFrame.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "screens/UILevelItemGroup.h"

namespace {

// The row hangs from the top centre of the panel, so y is negative and falls down the dialog. The
// two callers use -170 and -295: 125 apart with rows 110 high, which leaves a gap of 15.
engine::Toggle* Switch(engine::RectTransform* panel, const char* name, float y, const char* icon, const char* caption) {
  using namespace screenui;
  engine::RectTransform* row = Rect(name, panel, {0.5f, 1}, {0, y}, {520, 110});
  Picture(row, "Textures/UI/panel_dark", true);
  Picture(Rect("Icon", row, {0, 0.5f}, {60, 0}, {80, 80}), icon);
  Label(Rect("Text", row, {0, 0.5f}, {230, 0}, {240, 80}), 38, engine::TextAnchor::MiddleLeft)->SetText(caption);
  engine::RectTransform* box = Rect("Switch", row, {1, 0.5f}, {-80, 0}, {110, 70});
  Picture(box, "Textures/UI/btn_gray");
  auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
  engine::Image* on = Picture(Fill("On", box), "Textures/UI/btn_green");
  // The green picture and its tick lie over the box that carries the toggle, so neither may take
  // the tap meant for it.
  on->SetRaycastTarget(false);
  Picture(Rect("Check", on->rectTransform(), {0.5f, 0.5f}, {0, 0}, {48, 48}), "Textures/UI/icon_check")
      ->SetRaycastTarget(false);
  toggle->SetGraphic(on);
  return toggle;
}

engine::SceneObject* BuildUITipOption() {
  using namespace screenui;
  auto f = popupui::Frame<UITipOption>("UITipOption", {620, 900}, "Settings");
  UITipOption* d = f.dialog;
  d->ToggleSound = Switch(f.panel, "Sound", -170, "Textures/UI/icon_sound_on", "Sound");
  d->ToggleMusic = Switch(f.panel, "Music", -295, "Textures/UI/icon_music_on", "Music");
  CaptionButton(Rect("HowToPlay", f.panel, {0.5f, 1}, {0, -440}, {440, 100}), "Textures/UI/btn_purple", "How To Play",
                38, Call<&UITipOption::HowToPlay>(d));
  CaptionButton(Rect("Contact", f.panel, {0.5f, 1}, {0, -560}, {440, 100}), "Textures/UI/btn_blue", "Contact Us", 38,
                Call<&UITipOption::Contact>(d));
  CaptionButton(Rect("LikeUs", f.panel, {0.5f, 1}, {0, -680}, {440, 100}), "Textures/UI/btn_blue", "Like Us", 38,
                Call<&UITipOption::FbLikeUs>(d));
  Label(Rect("Version", f.panel, {0.5f, 0}, {0, 50}, {400, 40}), 24)->SetText("Version " + engine::Platform::Version());

  // The development panel: only code shows it.
  engine::RectTransform* debug = Rect("Debug", f.panel, {0.5f, 0.5f}, {0, 0}, {560, 420});
  Picture(debug, "Textures/UI/panel_dark", true);
  d->textUnlockLevel = Label(Rect("UnlockLevel", debug, {0.5f, 1}, {-120, -70}, {220, 70}), 32);
  CaptionButton(Rect("BtnUnlock", debug, {0.5f, 1}, {130, -70}, {220, 80}), "Textures/UI/btn_green", "Unlock", 30,
                Call<&UITipOption::BtnUnlockLevel>(d));
  d->textAddCoin = Label(Rect("AddCoin", debug, {0.5f, 1}, {-120, -180}, {220, 70}), 32);
  CaptionButton(Rect("BtnAddCoin", debug, {0.5f, 1}, {130, -180}, {220, 80}), "Textures/UI/btn_green", "Diamonds", 30,
                Call<&UITipOption::BtnAddCoin>(d));
  engine::RectTransform* test = Rect("BtnTestLevel", debug, {0.5f, 1}, {0, -300}, {300, 80});
  CaptionButton(test, "Textures/UI/btn_orange", "Test levels", 30, Call<&UITipOption::BtnTestLevel>(d));
  engine::RectTransform* check = Rect("Check", test, {1, 0.5f}, {30, 0}, {56, 56});
  Picture(check, "Textures/UI/icon_check");
  // The tick mirrors isUseTestLevel: BeforeShow sets it on every show and BtnTestLevel after every
  // flip, so its state here does not matter.
  d->mTestLevelCheck = check->gameObject();
  // The panel is left active by the builder; BeforeShow needs this reference to hide it.
  d->mDebugObj = debug->gameObject();
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipOption", BuildUITipOption);

// Gives the level view only while it is on screen. A missing control, a missing view and a hidden
// view all come back as null, and the callers then skip their refresh.
UILevel* ShowingMap() {
  UIControl* c = UIControl::gUIControl;
  UILevel* map = c ? c->GetLevelView() : nullptr;
  return map && map->IsShow() ? map : nullptr;
}

}  // namespace

void UITipOption::Start() {
  // The listeners hold a reference that they test before use, because a bare this could outlive
  // the dialog.
  engine::Ref<UITipOption> self(this);
  DataSetting* setting = DataSetting::Instance();
  if (engine::Toggle* sound = ToggleSound.Get()) {
    // The stored state is loaded without a notification, so opening the dialog does not count as a
    // change by the player. Without a settings record the switch starts on.
    sound->SetIsOnWithoutNotify(setting ? setting->GetGameSound() : true);
    sound->onValueChanged().AddListener([self](bool on) {
      if (self) self->ClickToggleSound(on);
    });
  }
  if (engine::Toggle* music = ToggleMusic.Get()) {
    music->SetIsOnWithoutNotify(setting ? setting->GetGameMusic() : true);
    music->onValueChanged().AddListener([self](bool on) {
      if (self) self->ClickToggleMusic(on);
    });
  }
}

// The flag lives in the level manager and can change between two shows, so the tick is read afresh
// each time. A missing manager counts as off.
void UITipOption::BeforeShow() {
  if (mDebugObj) mDebugObj->SetActive(false);
  const DataLevelManager* levels = DataLevelManager::Instance();
  if (mTestLevelCheck) mTestLevelCheck->SetActive(levels && levels->isUseTestLevel);
}

void UITipOption::AfterShow() {
  if (uiGiftIcon) uiGiftIcon->SetActive(true);
}

// Only one of the two routes runs per change: the record is written directly just when there is no
// player to do it, which avoids saving twice.
void UITipOption::ClickToggleSound(bool isOn) {
  // The player stores the switch in the settings record itself.
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->SetGameSound(isOn);
  else if (DataSetting* setting = DataSetting::Instance()) setting->SetGameSound(isOn);
}

// Here the record is written directly, unlike for sound, and before UIControl is told, so code run
// by that call can already read the new value.
void UITipOption::ClickToggleMusic(bool isOn) {
  if (DataSetting* setting = DataSetting::Instance()) setting->SetGameMusic(isOn);
  if (UIControl* c = UIControl::gUIControl) c->ControlGameMusic(isOn);
}

// Turns each plus left by the platform's escaping into %20, because in a mail link a plus is a
// plain character and not a space. "Plinkora+For+iOS" becomes "Plinkora%20For%20iOS". A plus that
// belongs to the text must already be escaped at this point, or it would turn into a space too.
std::string UITipOption::MyEscapeURL(const std::string& url) {
  std::string escaped = engine::Platform::EscapeURL(url);
  // The search goes on three characters further, just past the inserted %20: a plus at 8 is
  // replaced and the next search starts at 11.
  for (size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
    escaped.replace(at, 1, "%20");
  return escaped;
}

// Only the subject and body are escaped; the question mark and ampersand that separate the parts
// must stay as they are. The line break in the body would not be valid in the link unescaped. A
// platform name other than the two tested gives the plain subject.
std::string UITipOption::ContactLink() {
  const std::string platform = engine::Platform::PlatformName();
  const std::string subject = platform == "Android" ? "Plinkora For Android"
                              : platform == "IPhonePlayer" ? "Plinkora For iOS" : "Plinkora";
  const std::string body = "\n--version: " + engine::Platform::Version();
  return std::string("mailto:") + kSupportMail + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void UITipOption::Contact() { engine::Platform::OpenURL(ContactLink()); }

void UITipOption::FbLikeUs() { engine::Platform::OpenURL(kMakerPage); }

void UITipOption::HowToPlay() {
  if (UIControl* c = UIControl::gUIControl) c->ShowGuide();
}

void UITipOption::BtnUnlockLevel() {
  // The clamp keeps the level within 1 to 1000: 5000 becomes 1000, and 0 or -3 becomes 1.
  const int n = std::clamp(Qov::Utils::ParserInt(textUnlockLevel ? textUnlockLevel->text() : "", 1), 1, kMaxDebugLevel);
  if (DataGameProgress* progress = DataGameProgress::Instance()) progress->DebugToUnlockLevel(n);
  // The rows were drawn from the old progress, so they are refreshed after the unlock. A hidden
  // map is left alone.
  if (UILevel* map = ShowingMap())
    for (const auto& row : map->uiLevelItemGroupList)
      if (row) row->ShowState();
}

void UITipOption::BtnAddCoin() {
  DataUser* user = DataUser::Instance();
  if (!user) return;
  // A negative entry takes coins away. With 200 in the wallet, -500 is raised to -200 and leaves
  // 0, while a positive entry passes unchanged.
  int n = Qov::Utils::ParserInt(textAddCoin ? textAddCoin->text() : "", kDefaultDebugCoins);
  // Never below an empty wallet.
  n = std::max(n, -user->GetUserData().coins);
  user->AddUserCoins(n);
  if (UILevel* map = ShowingMap()) map->UpdateCoinsNum();
}

void UITipOption::BtnTestLevel() {
  DataLevelManager* levels = DataLevelManager::Instance();
  if (!levels) return;
  // The flag belongs to the shared manager and so outlasts this dialog; the tick is set from the
  // new value, not flipped by itself.
  levels->isUseTestLevel = !levels->isUseTestLevel;
  if (mTestLevelCheck) mTestLevelCheck->SetActive(levels->isUseTestLevel);
}
