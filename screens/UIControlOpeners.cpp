// The openers of the pop-ups: each keeps at most one pop-up of its kind on screen. A pop-up class
// that comes with a later screen has no template yet: its request is logged and nothing opens.
#include <string>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataUser.h"
#include "data/records/QovReward.h"
#include "services/analytics/PlinkoraAnalysis.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/audio/Speaker.h"
#include "framework/ui/UIFloatDialog.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "screens/EditorLink.h"
#include "screens/UILevel.h"
#include "screens/UITipColorfulGameLevel.h"
#include "screens/UITipDiamondLottery.h"
#include "screens/UITipPayConfirm.h"

namespace {

// Turns a Speaker method, given as a template argument, into a plain function, so an opener can
// pass its sound on as a void (*)() pointer and nothing has to be captured. Without a speaker the
// call does nothing.
template <void (Speaker::*Play)()>
void Sound() {
  if (Speaker* speaker = Speaker::Instance.Get()) (speaker->*Play)();
}

// Pop-ups are found by their class name, under the templates folder or directly.
std::string TemplateOf(const char* className) {
  // The name with the folder wins when both are registered. An empty result means that neither is,
  // and OpenTip takes it as a pop-up the game does not have.
  const std::string prefixed = std::string("Prefabs/") + className;
  if (engine::Templates::Has(prefixed)) return prefixed;
  if (engine::Templates::Has(className)) return className;
  return {};
}

}  // namespace

// Creates the pop-up but does not show it, so that the caller can hand over data and callbacks
// before Show. Null means that the slot was taken, that there is no template, or that the template
// held no UIFloatDialog; the callers treat these alike and do nothing more.
UIFloatDialog* UIControl::OpenTip(engine::Ref<QovView>& slot, const char* className, const char* opener,
                                  void (*sound)()) {
  // The slot is the guard for one pop-up of a kind: while it is set, a further request ends here
  // without a log line or a sound. None of the openers clears a slot, so a kind can open again
  // only once its reference tests false.
  if (slot) return nullptr;
  const std::string path = TemplateOf(className);
  if (path.empty()) {
    engine::Log::Write(std::string("UIControl: ") + opener + " asks for " + className + ", which is not in the game yet");
    return nullptr;
  }
  // Played after the template check, so a pop-up the game lacks stays silent, but before the
  // creation, so a template that turns out to hold no pop-up has already been heard.
  if (sound) sound();
  engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
  UIFloatDialog* dialog = UIDialog::Create<UIFloatDialog>(parent, path);
  if (!dialog) {
    engine::Log::Write(std::string("UIControl: the template ") + path + " holds no pop-up");
    return nullptr;
  }
  // Filled before the caller runs Show, so a request for the same kind that comes while the pop-up
  // is being shown already finds the slot taken.
  slot = dialog;
  return dialog;
}

void UIControl::OpenAndShow(engine::Ref<QovView>& slot, const char* className, const char* opener, void (*sound)()) {
  if (UIFloatDialog* dialog = OpenTip(slot, className, opener, sound)) dialog->Show(true);
}

void UIControl::ShowTipLifeShop() { OpenAndShow(uiTipLifeShop, "UITipLifeShop", "ShowTipLifeShop"); }
void UIControl::ShowVideoUnavailable() { OpenAndShow(uiVideoUnavailable, "UITipVideoUnavailable", "ShowVideoUnavailable"); }

// The amount and the kind go into the log line and no further. closeCb is stored only when the
// pop-up really opens; if the request is dropped it is discarded without being called, so a caller
// must not hang anything on it that has to happen.
void UIControl::ShowTipGetGift(int giftnum, int type, bool showdouble, Callback<> closeCb) {
  if (UIFloatDialog* d = OpenTip(uiGetGiftAds, "UITipGetGift", "ShowTipGetGift", &Sound<&Speaker::PlayGetGift>)) {
    engine::Log::Write("UIControl: gift of " + std::to_string(giftnum) + " of kind " + std::to_string(type) +
                       (showdouble ? ", with doubling" : ""));
    d->afterCloseCallback = std::move(closeCb);
    d->Show(true);
  }
}

// Shares uiGetGiftAds with the single gift above and with the video gifts below, so these shut
// each other out: a reward list that arrives while one of them is open is dropped together with
// its callback.
void UIControl::ShowTipGetGift(const std::vector<QovReward>& rewards, bool showdouble, Callback<> closeCb) {
  if (UIFloatDialog* d = OpenTip(uiGetGiftAds, "UITipGetGift", "ShowTipGetGift", &Sound<&Speaker::PlayGetGift>)) {
    engine::Log::Write("UIControl: gift of " + std::to_string(rewards.size()) + " rewards" +
                       (showdouble ? ", with doubling" : ""));
    d->afterCloseCallback = std::move(closeCb);
    d->Show(true);
  }
}

void UIControl::ShowPayConfirm(const std::string& desc, int price, Callback<> confirmCallback, bool playAni) {
  // Tested here as well as in OpenTip, because the log line comes first: without this test,
  // repeated presses on a price button would each log a prompt that never opens.
  if (uiPayConfirm) return;
  engine::Log::Write("UIControl: ShowPayConfirm \"" + desc + "\" for " + std::to_string(price) + " diamonds");
  if (UIFloatDialog* d = OpenTip(uiPayConfirm, "UITipPayConfirm", "ShowPayConfirm")) {
    // The data goes in before Show, so the prompt has its text and price when it appears. If the
    // template carries another dialog class, the cast gives null and the dialog is shown without
    // them.
    if (auto* prompt = dynamic_cast<UITipPayConfirm*>(d)) prompt->SetData(desc, price, std::move(confirmCallback));
    d->Show(playAni);
  }
}

void UIControl::ShowGuide() { OpenAndShow(uiGuide, "UITipGuide", "ShowGuide"); }

void UIControl::ShowTipPropGuide(int levelid) {
  (void)levelid;
  OpenAndShow(uiTipPropGuide, "UITipPropGuide", "ShowTipPropGuide");
}

void UIControl::ShowTipVipGift() { OpenAndShow(uiTipVipGift, "UITipVipGift", "ShowTipVipGift"); }
void UIControl::ShowRate() { OpenAndShow(uiRate, "UITipRate", "ShowRate"); }

void UIControl::ShowTipDiamondLottery(int diamondget, int diamondmax, int diamondmin, Callback<> closecb) {
  if (UIFloatDialog* d = OpenTip(uiTipDiamondLottery, "UITipDiamondLottery", "ShowTipDiamondLottery")) {
    // As with the pay prompt, the amounts and the callback are set before Show. The callback goes
    // through the lottery's own setter here, not through afterCloseCallback as for the gifts.
    if (auto* lottery = dynamic_cast<UITipDiamondLottery*>(d)) {
      lottery->SetGetDiamond(diamondget, diamondmax, diamondmin);
      lottery->SetAfterClsoeCallback(std::move(closecb));
    }
    d->Show(true);
  }
}

void UIControl::ShowTipNewSkin(int) { OpenAndShow(uiNewSkin, "UITipNewSkin", "ShowTipNewSkin"); }

// LoadingComplete passes true when the reward comes up by itself after loading, and the win sound
// goes with it. The buttons on the title screen and the map pass false and open it silently.
void UIControl::ShowDailyLogin(bool isbegin) {
  OpenAndShow(uiTipDailyLogin, "UITipDailyLogin", "ShowDailyLogin", isbegin ? &Sound<&Speaker::PlayGameWin> : nullptr);
}

void UIControl::ShowTipOption() { OpenAndShow(uiTipOption, "UITipOption", "ShowTipOption"); }
void UIControl::ShowTipPause() { OpenAndShow(uiTipPause, "UITipPause", "ShowTipPause"); }

void UIControl::ShowTipContinue() {
  // In mode 0 no continue is offered, and the hit sound is skipped too. The start sequence sets
  // the mode to 1.
  if (mGameMode == 0) return;
  OpenAndShow(uiTipContinue, "UITipContinue", "ShowTipContinue", &Sound<&Speaker::PlayHitDeadLine>);
}

void UIControl::ShowTipLose() { OpenAndShow(uiTipLose, "UITipLose", "ShowTipLose", &Sound<&Speaker::PlayGameLose>); }
void UIControl::ShowTipLoseLife(int) { OpenAndShow(uiTipLoseLife, "UITipLoseLife", "ShowTipLoseLife"); }
void UIControl::ShowTipWin() { OpenAndShow(uiTipWin, "UITipWin", "ShowTipWin", &Sound<&Speaker::PlayGameWin>); }
void UIControl::ShowNoDiamond() { OpenAndShow(uiNoDiamond, "UITipNoDiamond", "ShowNoDiamond"); }
void UIControl::ShowUnlockStage(int) { OpenAndShow(uiTipUnlock, "UITipUnlock", "ShowUnlockStage"); }

void UIControl::ShowTipProp(int levelid) {
  engine::Log::Write("UIControl: ShowTipProp for level " + std::to_string(levelid));
  OpenAndShow(uiTipProp, "UITipProp", "ShowTipProp");
}

void UIControl::ShoTipPay(Callback<>) { OpenAndShow(uiTipPay, "UITipPay", "ShoTipPay"); }
void UIControl::ShowGetGameGift() { OpenAndShow(uiTipGetGameGift, "UITipGetGameGift", "ShowGetGameGift"); }
void UIControl::ShowTipVideoAddDiamond() { OpenAndShow(uiTipVideoAddDiamond, "UITipVideoAddDiamond", "ShowTipVideoAddDiamond"); }
void UIControl::ShowTipDailyDraw() { OpenAndShow(uiTipDailyDraw, "UITipDailyDraw", "ShowTipDailyDraw"); }
void UIControl::ShowTipStartOldGame() { OpenAndShow(uiTipStartOldGame, "UITipStartOldGame", "ShowTipStartOldGame"); }

// Plain and colorful levels have separate slots, so an open dialog of one kind does not block the
// other. A dynamic_cast of null gives null, so the callers' single test covers both a refused
// request and a dialog of another class.
UITipGameLevel* UIControl::OpenStartDialog(bool colorful, const char* opener) {
  UIFloatDialog* d = colorful ? OpenTip(uiTipColorfulGameLevel, "UITipColorfulGameLevel", opener)
                              : OpenTip(uiTipGameLevel, "UITipGameLevel", opener);
  return dynamic_cast<UITipGameLevel*>(d);
}

void UIControl::ShowTipGameLevelAuto() {
  // Has to come before the dialog is chosen, since the choice and the data below read the current
  // level's fields. When it returns false, no dialog is created.
  if (!SetNextGameLevel()) return;
  UITipGameLevel* d = OpenStartDialog(mGameColorful != 0, "ShowTipGameLevelAuto");
  if (!d) return;
  d->SetData(mGameLevelId, mGameLevelColumnCount, mGameLevelRowCount, 0, mGameLevelBrickType, mGameColorful,
             mGameLevelColorHex);
  if (auto* bonus = dynamic_cast<UITipColorfulGameLevel*>(d)) bonus->SetIsAuto();
  d->Show(true);
}

// Works from its arguments alone and leaves the controller's current level as it is. It also
// passes the caller's rank on, where the automatic and the retry opener pass 0.
void UIControl::ShowTipGameLevelManual(int levelid, int colcount, int rowcount, int levelRank,
                                       const std::string& brickType, int colorful, const std::string& brickColor) {
  UITipGameLevel* d = OpenStartDialog(colorful != 0, "ShowTipGameLevelManual");
  if (!d) return;
  d->SetData(levelid, colcount, rowcount, levelRank, brickType, colorful != 0 ? colorful : 0, brickColor);
  d->Show(true);
}

void UIControl::ShowTipGameLevelRetry() {
  // Every change the last play made to the parameters is dropped.
  if (DataLevelManager* levels = DataLevelManager::Instance())
    if (std::optional<LevelInfo> info = levels->GetLevelInfo(mGameLevelId, mGameColorful != 0))
      SetCurrentGameLevel(mGameLevelId, *info);
  UITipGameLevel* d = OpenStartDialog(mGameColorful != 0, "ShowTipGameLevelRetry");
  if (!d) return;
  d->SetData(mGameLevelId, mGameLevelColumnCount, mGameLevelRowCount, 0, mGameLevelBrickType, mGameColorful,
             mGameLevelColorHex);
  // Only a plain level is marked as a retry; a colorful one gets the same dialog data without the
  // mark.
  if (mGameColorful == 0) d->SetIsRetry();
  d->Show(true);
}


void UIControl::ShowSkinPayConfirm(int, int64_t, int, bool showtipgame, Callback<>, Callback<>) {
  OpenAndShow(uiSkinPayConfirm, "UITipSkinPayConfirm", "ShowSkinPayConfirm",
              showtipgame ? &Sound<&Speaker::PlayNewCheckpoint> : nullptr);
}

// The callback is moved into the lambda because the video may end after this method has returned.
// It runs only for a video that was watched, and an empty callback is skipped.
void UIControl::ShowVideoToPay(Callback<> videoFinishedCallback) {
  ScreenServices::ShowRewardedVideo([cb = std::move(videoFinishedCallback)](bool watched) {
    if (watched && cb) cb();
  });
}

void UIControl::ShowVideoOpen() {
  engine::Log::Write("UIControl: ShowVideoOpen asks for a rewarded video, and there is no ad service yet");
}

// One diamond gift: its pop-up when it can open, then the diamonds.
static void DiamondGift(UIControl& control, engine::Ref<QovView>& slot, const char* opener, int diamonds,
                        bool watchedVideo) {
  // While a video gift is on screen, a second watched video adds its kVideoGiftDiamonds without a
  // new pop-up, but a download message that finds its own pop-up still open adds nothing.
  if (slot) {
    // A pop-up of the kind is open: the request is dropped, but a watched video still pays.
    if (DataUser* user = DataUser::Instance(); user && watchedVideo) user->AddUserCoins(diamonds);
    return;
  }
  engine::Log::Write(std::string("UIControl: ") + opener + " gives " + std::to_string(diamonds) + " diamonds");
  control.OpenTipForGift(slot, opener);
  // Does not depend on whether the pop-up opened: OpenTipForGift reports nothing back, so a
  // missing template costs the player the display and not the diamonds.
  if (DataUser* user = DataUser::Instance()) user->AddUserCoins(diamonds);
}

void UIControl::OpenTipForGift(engine::Ref<QovView>& slot, const char* opener) {
  OpenAndShow(slot, "UITipGetGift", opener, &Sound<&Speaker::PlayGetGift>);
}

void UIControl::ShowSpecialAdsGetGift() {
  // The analytics entry below is written whether or not the pop-up could open, because with a
  // watched video DiamondGift pays on both of its paths.
  DiamondGift(*this, uiGetGiftAds, "ShowSpecialAdsGetGift", kVideoGiftDiamonds, true);
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogRSCoin("SourceVideo_Tip", kVideoGiftDiamonds);
}

void UIControl::ShowAdsGetGift() { DiamondGift(*this, uiGetGiftAds, "ShowAdsGetGift", kVideoGiftDiamonds, true); }

void UIControl::ShowDownloadsGetGift() {
  DiamondGift(*this, uiGetGiftDownloads, "ShowDownloadsGetGift", kDownloadGiftDiamonds, false);
}

void UIControl::SetStoreShowPage(int isProp) {
  engine::Log::Write("UIControl: the store's page " + std::to_string(isProp) + " is asked for, and there is no store yet");
}

void UIControl::SetTipToRetryToGame() {
  if (UILevel* map = GetLevelView()) map->SetTipToRetry(true);
}

void UIControl::SetTipToGameState() {
  engine::Log::Write("UIControl: the level map is asked to follow up a win, and there is no level map yet");
}

void UIControl::SetTipToQuit(bool quit) {
  engine::Log::Write(std::string("UIControl: the level map is asked to follow up a quit (") + (quit ? "true" : "false") +
                     "), and there is no level map yet");
}

// The editor link is a function slot that may be empty, so it is tested before the call; without
// it the score is only logged.
void UIControl::SetEditorCacheScore(int score) {
  if (EditorLink::SetCacheScore) EditorLink::SetCacheScore(score);
  else engine::Log::Write("UIControl: the editor cache would keep the score " + std::to_string(score) + ", and there is no editor");
}
