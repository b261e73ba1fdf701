/*
 * Builds the daily login dialog in code and drives it. BeforeShow wires the two buttons and fills
 * the day tiles from the reward list, and the receive button then shows either its caption or a
 * running countdown. A press goes to the shared reward manager, which hands the reward entry back
 * to a static callback that logs it, credits the user and opens the gift popup. The dialog and the
 * manager are tied by nextTimeCallback, which is set while the receive button is disabled and
 * cleared in AfterClose.
 */
#include "screens/UITipDailyLogin.h"

#include <cstdio>

#include "data/records/DataDailyRewardManager.h"
#include "data/records/DataIAPManager.h"
#include "data/records/DataUser.h"
#include "engine/core/Templates.h"
#include "framework/pictures/UISpritePool.h"
#include "screens/MetaView.h"
#include "screens/PopupKit.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

constexpr int kDaysShown = 7;

// May be null, so the callers test it before use.
QovDailyRewardMgr* Manager() { return QovDailyRewardMgr::Instance(); }

// The control is looked up again inside the callback, because it may have gone by the time the
// gift popup reports back.
void ShowGift(const QovDailyReward& entry) {
  if (UIControl* c = metaview::Control())
    c->ShowTipGetGift(entry.rewards, false, [] {
      if (UIControl* c2 = metaview::Control()) c2->UpdateCionsCount();
    });
}

engine::SceneObject* BuildUITipDailyLogin() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipDailyLogin");
  auto* d = root->gameObject()->AddComponent<UITipDailyLogin>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {660, 900}, &title);
  title->SetText("Daily Reward");
  for (int i = 0; i < kDaysShown; ++i) {
    // Four tiles on the first row, three on the second, the last day wider.
    const bool second = i >= 4;
    // Columns are 150 apart and centred on the panel: the first row sits at x -225, -75, 75 and
    // 225, the second at -150, 0 and 150.
    const float x = second ? -150.0f + 150.0f * (i - 4) : -225.0f + 150.0f * i;
    const float y = second ? -20.0f : 200.0f;
    engine::RectTransform* tile = Rect("Day" + std::to_string(i + 1), panel, {0.5f, 0.5f}, {x, y}, {140, 200});
    auto* item = tile->gameObject()->AddComponent<UILoginDayItem>();
    // Common, Get and Got all fill the same tile, and SetData switches on the one that matches the
    // day's state. The icon and count lie between them in drawing order, so the Got layer covers
    // both.
    engine::RectTransform* common = Fill("Common", tile);
    Picture(common, "Textures/UI/panel_white", true);
    item->mCommonId = Caption(Rect("Id", common, {0.5f, 1}, {0, -22}, {130, 36}), 26);
    item->mCommon = common->gameObject();
    engine::RectTransform* get = Fill("Get", tile);
    Picture(get, "Textures/UI/panel_blue", true);
    Picture(Rect("Glow", get, {0.5f, 0.5f}, {0, 10}, {150, 150}), "Textures/UI/glow");
    item->mGetId = Caption(Rect("Id", get, {0.5f, 1}, {0, -22}, {130, 36}), 26, kWhite, true);
    item->mGet = get->gameObject();
    item->mRewardImage = Picture(Rect("Icon", tile, {0.5f, 0.5f}, {0, 4}, {72, 72}), "Textures/UI/icon_diamond_medium");
    item->mRewardCount = Caption(Rect("Count", tile, {0.5f, 0}, {0, 26}, {130, 36}), 26, kInk);
    // A received day: its reward dimmed under a tick.
    engine::RectTransform* got = Fill("Got", tile);
    Picture(got, "Textures/UI/panel_dark", true)->SetColor({1, 1, 1, 0.8f});
    Picture(Rect("Check", got, {0.5f, 0.5f}, {0, 4}, {80, 80}), "Textures/UI/icon_check");
    item->mGot = got->gameObject();
    d->mLoginDays.emplace_back(item);
  }
  engine::RectTransform* receive = Rect("Receive", panel, {0.5f, 0}, {-150, 110}, {260, 100});
  // The empty handler is a placeholder, as BeforeShow installs the real one once the dialog is
  // about to appear.
  d->revevieDailyBtn = Button(receive, "Textures/UI/btn_green", "", [] {});
  // The two captions lie on top of each other on one button, and SetDailyReceiveBtnState keeps
  // exactly one of them active.
  d->dailyGetText = Caption(Fill("Get", receive), 36, kWhite, true);
  d->dailyGetText->SetText("Receive");
  d->dailyCounterText = Caption(Fill("Counter", receive), 36, kWhite, true);
  engine::RectTransform* video = Rect("Video", panel, {0.5f, 0}, {150, 110}, {260, 100});
  d->watchVideoBtn = Button(video, "Textures/UI/btn_blue", "", [] {});
  Picture(Rect("Icon", video, {0.5f, 0.5f}, {-80, 0}, {56, 56}), "Textures/UI/icon_video");
  Picture(Rect("Diamond", video, {0.5f, 0.5f}, {0, 0}, {48, 48}), "Textures/UI/icon_diamond_medium");
  Caption(Rect("Text", video, {0.5f, 0.5f}, {70, 0}, {100, 50}), 32, kWhite, true)->SetText("100");
  d->mCloseBtn.emplace_back(IconButton(Rect("Close", panel, {1, 1}, {-36, -36}, {72, 72}), "Textures/UI/icon_close", [] {}));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipDailyLogin", BuildUITipDailyLogin);

}  // namespace

// Turns the state into the number kept in mState: 1 for available, 2 for received and 0 for
// anything else. ChangeToGot writes the 2 directly, so the two must stay in step.
int UILoginDayItem::GetState(QovDailyReward::State state) {
  switch (state) {
    case QovDailyReward::State::Available: return 1;
    case QovDailyReward::State::Received: return 2;
    default: return 0;
  }
}

void UILoginDayItem::SetData(const QovDailyReward& entry) {
  // The day number is written to both captions because either layer may be the visible one.
  for (engine::Text* t : {mCommonId.Get(), mGetId.Get()})
    if (t) t->SetText("Day " + std::to_string(entry.dailyId));
  const QovDailyReward::State state = entry.CurrentState();
  if (mGet) mGet->SetActive(state == QovDailyReward::State::Available);
  if (mGot) mGot->SetActive(state == QovDailyReward::State::Received);
  if (mCommon) mCommon->SetActive(state == QovDailyReward::State::Unavailable);
  if (engine::Text* t = mRewardCount.Get()) t->SetText("x " + std::to_string(entry.count));
  if (engine::Image* image = mRewardImage.Get())
    if (UISpritePool* pool = UISpritePool::Instance()) image->SetSprite(pool->GetUISpriteByName(entry.icon));
  mState = GetState(state);
}

// Gives the tile the same look as SetData does for a received day, but without needing an entry.
// The count and icon keep what SetData last wrote.
void UILoginDayItem::ChangeToGot() {
  if (mGet) mGet->SetActive(false);
  if (mCommon) mCommon->SetActive(false);
  if (mGot) mGot->SetActive(true);
  mState = 2;
}

void UITipDailyLogin::BeforeShow() {
  engine::Ref<UITipDailyLogin> self(this);
  if (UIButton* b = revevieDailyBtn.Get()) {
    // Old listeners go first, so showing the same dialog again does not leave two handlers that
    // would both run on one press.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->OnReceiveBtnClick();
    });
  }
  if (UIButton* b = watchVideoBtn.Get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->OnVideoBtnClick();
    });
  }
  // With the button disabled this also subscribes to the countdown, so it has to run on each show:
  // AfterClose has dropped the earlier subscription.
  SetDailyReceiveBtnState(IsReceiveBtnEnable());
  if (UIButton* b = watchVideoBtn.Get()) b->SetInteractable(IsVideoBtnEnable());
  RefreshDailyData();
}

bool UITipDailyLogin::IsReceiveBtnEnable() const {
  QovDailyRewardMgr* m = Manager();
  return m && m->IsDailyRewardReady();
}

// Needs both an unclaimed video reward and a video ready to play.
bool UITipDailyLogin::IsVideoBtnEnable() const {
  QovDailyRewardMgr* m = Manager();
  return m && m->IsVideoRewardReady() && ScreenServices::IsVideoReady();
}

// Switches the receive button between its two looks, and on the disabled path hooks the dialog up
// to the manager's countdown. OnDailyNextTimeReceiveCallback calls it again with true when the
// wait ends.
void UITipDailyLogin::SetDailyReceiveBtnState(bool enabled) {
  if (UIButton* b = revevieDailyBtn.Get()) b->SetInteractable(enabled);
  if (engine::Text* t = dailyGetText.Get()) t->gameObject()->SetActive(enabled);
  if (engine::Text* t = dailyCounterText.Get()) t->gameObject()->SetActive(!enabled);
  // The enabled path leaves nextTimeCallback alone. That matters because this path can run from
  // inside that very callback, which must not be replaced while it is executing.
  if (enabled) return;
  QovDailyRewardMgr* m = Manager();
  if (!m) return;
  engine::Ref<UITipDailyLogin> self(this);
  m->nextTimeCallback = [self](bool ended, int seconds) {
    if (self) self->OnDailyNextTimeReceiveCallback(ended, seconds);
  };
  // The countdown reports every frame; show the time left at once.
  if (m->countdownNextReceive) OnDailyNextTimeReceiveCallback(false, static_cast<int>(m->countdownTime));
}

// The final report re-enables the button, and earlier ones just rewrite the time.
void UITipDailyLogin::OnDailyNextTimeReceiveCallback(bool ended, int seconds) {
  if (ended) {
    SetDailyReceiveBtnState(true);
    return;
  }
  if (engine::Text* t = dailyCounterText.Get()) t->SetText(FormatTime(seconds));
}

// Hours appear when there are any: 3725 seconds gives 01:02:05, while 65 gives 01:05. Negative
// input is shown as 00:00.
std::string UITipDailyLogin::FormatTime(int seconds) {
  if (seconds < 0) seconds = 0;
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  char buf[32];
  if (h != 0) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
  else std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
  return buf;
}

void UITipDailyLogin::RefreshDailyData() {
  DataDailyRewardManager* data = DataDailyRewardManager::Instance();
  if (!data) return;
  const auto& entries = data->GetDailyRewardList();
  // Tiles and entries are paired by index up to the shorter list, so surplus tiles keep their old
  // content and surplus entries are not shown.
  for (size_t i = 0; i < mLoginDays.size() && i < entries.size(); ++i)
    if (UILoginDayItem* day = mLoginDays[i].Get()) day->SetData(entries[i]);
}

void UITipDailyLogin::OnReceiveBtnClick() {
  QovDailyRewardMgr* m = Manager();
  // The state is checked again at the press, since it may have changed after the button was last
  // updated.
  if (!m || !IsReceiveBtnEnable()) return;
  m->ReceivedDailyReward(&UITipDailyLogin::OnDailyRewardReceivedCallback);
  // Tiles and button are read back from the manager after the receipt, so the order matters:
  // refreshed earlier, they would still show the day as available.
  RefreshDailyData();
  SetDailyReceiveBtnState(IsReceiveBtnEnable());
}

// Static, so paying the reward does not depend on the dialog still being there.
void UITipDailyLogin::OnDailyRewardReceivedCallback(const QovDailyReward& entry) {
  // Granted inside the manager's receipt, so the day and the reward are saved together.
  if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogRSAddRewards(entry.rewards, "SourceDailyLogin");
  if (DataUser* user = DataUser::Instance())
    for (const QovReward& r : entry.rewards) user->AddReward(r);
  ShowGift(entry);
}

void UITipDailyLogin::OnVideoBtnClick() {
  QovDailyRewardMgr* m = Manager();
  if (!m || !IsVideoBtnEnable()) return;
  engine::Ref<UITipDailyLogin> self(this);
  m->ReceivedVideoReward([self](const QovDailyReward& entry) {
    // The reward is paid before the dialog is tested, so a player who closes the dialog during the
    // video still gets it. The reference guards the button update alone.
    OnVideoRewardReceivedCallback(entry);
    if (UITipDailyLogin* d = self.Get())
      if (UIButton* b = d->watchVideoBtn.Get()) b->SetInteractable(d->IsVideoBtnEnable());
  });
  // A second press while the video plays is refused by the ad facade, so one video pays once.
  if (UIButton* b = watchVideoBtn.Get()) b->SetInteractable(IsVideoBtnEnable());
}

void UITipDailyLogin::OnVideoRewardReceivedCallback(const QovDailyReward& entry) {
  if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogRSAddRewards(entry.rewards, "SourceReward");
  if (DataUser* user = DataUser::Instance()) user->AddRewards(entry.rewards);
  ShowGift(entry);
}

void UITipDailyLogin::AfterClose() {
  // The callback lives in the shared manager and would otherwise go on reporting to a closed
  // dialog.
  if (QovDailyRewardMgr* m = Manager()) m->nextTimeCallback = nullptr;
  DataIAPManager* iap = DataIAPManager::Instance();
  // The VIP gift follows when the dialog was opened with isBegin set and the user is a VIP.
  if (isBegin && iap && iap->GetIsVip())
    if (UIControl* c = metaview::Control()) c->ShowTipVipGift();
}
