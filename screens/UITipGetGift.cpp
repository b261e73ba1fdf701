/*
 * Builds and runs two reward pop-ups. UITipGetGift displays rewards without paying them:
 * SetGiftText fills the slots and must run before AfterShow, which reads showDouble, and just a
 * fully watched video adds the same rewards once more. UITipVipGift does pay: BeforeShow picks the
 * prop of the weekday, BtnCollect records the receipt, adds the rewards and hands them to
 * UIControl for display. Both refresh the coin counter through a callback.
 */
#include "screens/UITipGetGift.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "data/records/DataUser.h"
#include "data/records/QovDailyRewardMgr.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Layout.h"
#include "framework/core/TimerUtils.h"
#include "framework/pictures/UISpritePool.h"
#include "screens/MetaView.h"
#include "screens/MyReward.h"
#include "screens/PopupKit.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// The number of slots built. SetGiftText goes by the size of mGifts, so a larger number needs no
// change there, but the row must still hold them: 4 x 120 + 3 x 10 = 510 of 560.
constexpr int kSlots = 4;
constexpr const char* kGiftText = "Congratulations!\nGet Gift!";
// Indexed by weekday from 0. The pictures in BuildUITipVipGift are made in this same order, so
// entry 2 is both the picture Day2 and the prop paid on weekday 2.
constexpr int kWeekdayProps[] = {MyReward::RewardType_Prop_RowCut,   MyReward::RewardType_Prop_BricksCut,
                                 MyReward::RewardType_Prop_MoveUp,   MyReward::RewardType_Prop_AddIron,
                                 MyReward::RewardType_Prop_RandomProp, MyReward::RewardType_Prop_BallLife,
                                 MyReward::RewardType_Prop_AddBall};

engine::SceneObject* BuildUITipGetGift() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipGetGift");
  auto* d = root->gameObject()->AddComponent<UITipGetGift>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {620, 640}, &title);
  title->SetText("Gift");
  d->mTipsDesc = Caption(Rect("Desc", panel, {0.5f, 1}, {0, -150}, {560, 100}), 38);
  // The shown slots stand centred in one row.
  engine::RectTransform* row = Rect("Gifts", panel, {0.5f, 0.5f}, {0, 0}, {560, 150});
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  layout->SetSpacing(10);
  // The three lists grow together, so one index means the same slot in imgIcons, mTipsNums and
  // mGifts. The layout group does the placing.
  for (int i = 0; i < kSlots; ++i) {
    engine::RectTransform* slot = Rect("Gift" + std::to_string(i), row, {0.5f, 0.5f}, {0, 0}, {120, 150});
    Picture(Rect("Glow", slot, {0.5f, 0.5f}, {0, 16}, {140, 140}), "Textures/UI/glow");
    d->imgIcons.emplace_back(Picture(Rect("Icon", slot, {0.5f, 0.5f}, {0, 16}, {90, 90}), "Textures/UI/icon_diamond_medium"));
    d->mTipsNums.emplace_back(Caption(Rect("Num", slot, {0.5f, 0}, {0, 10}, {130, 40}), 32));
    d->mGifts.emplace_back(slot->gameObject());
  }
  engine::RectTransform* ad = Rect("Double", panel, {0.5f, 0}, {0, 190}, {320, 100});
  d->mAdButton = Button(ad, "Textures/UI/btn_green", "", Call<UITipGetGift, &UITipGetGift::AdBtn>(d));
  Picture(Rect("Video", ad, {0.5f, 0.5f}, {-100, 0}, {60, 60}), "Textures/UI/icon_video");
  Caption(Rect("Text", ad, {0.5f, 0.5f}, {30, 0}, {200, 60}), 38, kWhite, true)->SetText("Double");
  engine::RectTransform* get = Rect("Get", panel, {0.5f, 0}, {0, 75}, {260, 90});
  d->mGetButton = Button(get, "Textures/UI/btn_blue", "OK", Call<UITipGetGift, &UITipGetGift::OKBtn>(d));
  // Image and label are kept apart from the button because the fade in AfterShow changes the alpha
  // of both. If no Text child is found, textGetButton stays unset and SetAlpha skips it.
  d->imgGetButton = get->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* t = get->Find("Text")) d->textGetButton = t->gameObject()->GetComponent<engine::Text>();
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipGetGift", BuildUITipGetGift);

engine::SceneObject* BuildUITipVipGift() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipVipGift");
  auto* d = root->gameObject()->AddComponent<UITipVipGift>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {620, 680}, &title);
  title->SetText("VIP Gift");
  Caption(Rect("Desc", panel, {0.5f, 1}, {0, -150}, {560, 60}), 32)->SetText("Your daily subscriber gift");
  Picture(Rect("Diamond", panel, {0.5f, 0.5f}, {-110, 40}, {110, 110}), "Textures/UI/icon_diamond_medium");
  // Fixed text, while BtnCollect pays kDiamonds; the two must be changed together.
  Caption(Rect("DiamondNum", panel, {0.5f, 0.5f}, {-110, -40}, {160, 44}), 34)->SetText("X 500");
  // The seven props lie on top of each other at one position, and BeforeShow leaves one of them
  // active.
  for (int day = 0; day < 7; ++day) {
    engine::RectTransform* prop = Rect("Day" + std::to_string(day), panel, {0.5f, 0.5f}, {110, 40}, {110, 110});
    Picture(prop, "Textures/UI/" + MyReward::RewardSprite(kWeekdayProps[day]));
    Caption(Rect("Num", prop, {0.5f, 0}, {0, -40}, {160, 44}), 34)->SetText("X 1");
    d->mProps.emplace_back(prop->gameObject());
  }
  engine::RectTransform* collect = Rect("Collect", panel, {0.5f, 0}, {0, 100}, {300, 100});
  Button(collect, "Textures/UI/btn_green", "Collect", Call<UITipVipGift, &UITipVipGift::BtnCollect>(d));
  d->mBtnCollect = collect->gameObject();
  // Takes the same place as the Collect button; RefreshCollectBtn shows one and hides the other.
  engine::RectTransform* collected = Rect("Collected", panel, {0.5f, 0}, {0, 100}, {420, 100});
  Picture(Rect("Check", collected, {0, 0.5f}, {40, 0}, {64, 64}), "Textures/UI/icon_check");
  Caption(Rect("Text", collected, {0.5f, 0.5f}, {30, 0}, {320, 60}), 34)->SetText("Collected today");
  d->mBtnCollected = collected->gameObject();
  d->mCloseBtn.emplace_back(IconButton(Rect("Close", panel, {1, 1}, {-36, -36}, {72, 72}), "Textures/UI/icon_close", [] {}));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipVipGift", BuildUITipVipGift);

// Changes the alpha and keeps the colour; either argument may be null.
void SetAlpha(engine::Image* image, engine::Text* text, float a) {
  if (image) {
    engine::Color c = image->color();
    c.a = a;
    image->SetColor(c);
  }
  if (text) {
    engine::Color c = text->color();
    c.a = a;
    text->SetColor(c);
  }
}

}  // namespace

void UITipGetGift::Awake() {
  UIFloatDialog::Awake();
  // Assigning another afterCloseCallback replaces this refresh, so the new one has to update the
  // counter itself.
  afterCloseCallback = [] {
    if (UIControl* c = metaview::Control()) c->UpdateCionsCount();
  };
}

// With two rewards, slots 0 and 1 show and 2 and 3 are hidden. A fifth reward gets no slot but is
// still kept in qovRewards, so AdBtn doubles it as well.
void UITipGetGift::SetGiftText(const std::vector<QovReward>& rewards, bool showdouble) {
  for (size_t i = 0; i < mGifts.size(); ++i)
    if (mGifts[i]) mGifts[i]->SetActive(i < rewards.size());
  UISpritePool* pool = UISpritePool::Instance();
  for (size_t i = 0; i < rewards.size() && i < mGifts.size(); ++i) {
    if (i < mTipsNums.size() && mTipsNums[i]) mTipsNums[i]->SetText("X " + std::to_string(rewards[i].count));
    if (i < imgIcons.size() && imgIcons[i] && pool)
      imgIcons[i]->SetSprite(pool->GetUISpriteByName(MyReward::RewardSprite(rewards[i].type)));
  }
  if (engine::Text* t = mTipsDesc.Get()) t->SetText(kGiftText);
  qovRewards = rewards;
  // Doubling is offered when the caller wants it and a video is ready. At first exactly one button
  // shows: Double, or OK if there is no offer; AfterShow then brings in OK beside Double.
  showDouble = showdouble && ScreenServices::IsVideoReady();
  if (UIButton* b = mAdButton.Get()) b->gameObject()->SetActive(showDouble);
  if (UIButton* b = mGetButton.Get()) b->gameObject()->SetActive(!showDouble);
}

// Mind the order: this takes count, then type, while QovReward takes type, then count.
void UITipGetGift::SetGiftText(int count, int type, bool showdouble) {
  SetGiftText(std::vector<QovReward>{QovReward(type, count)}, showdouble);
}

void UITipGetGift::AfterShow() {
  if (!showDouble) return;
  // The alpha goes to 0 before the button is activated, or it would flash up at full strength
  // before the fade.
  SetAlpha(imgGetButton.Get(), textGetButton.Get(), 0);
  if (UIButton* b = mGetButton.Get()) b->gameObject()->SetActive(true);
  StartSequence(FadeInPlainButton());
}

engine::Sequence UITipGetGift::FadeInPlainButton() {
  co_await engine::WaitSeconds(kPlainButtonDelay);
  // The alpha follows elapsed time, so the frame rate does not alter the length. If the fade were
  // 0.5 seconds with frames of 0.2, the steps would be 0.4, 0.8 and 1, the last cut down from 1.2.
  // kPlainButtonFade must be above zero, or the loop is skipped and the button stays transparent.
  for (float t = 0; t < kPlainButtonFade;) {
    co_await engine::WaitFrame();
    t += engine::Time::deltaTime();
    SetAlpha(imgGetButton.Get(), textGetButton.Get(), std::min(1.0f, t / kPlainButtonFade));
  }
}

void UITipGetGift::OKBtn() {
  if (!TryLatchAction()) return;
  Close(true);
}

void UITipGetGift::AdBtn() {
  // Holds the latch for the whole video, which also blocks OKBtn from closing the pop-up
  // meanwhile. It is released when the video is broken off or could not be asked for; otherwise
  // both buttons would stay dead.
  if (!TryLatchAction()) return;
  engine::Ref<UITipGetGift> self(this);
  // Copied because the callback can run after the pop-up and its qovRewards are gone.
  const std::vector<QovReward> rewards = qovRewards;
  const bool asked = metaview::WatchVideo([self, rewards](bool watched) {
    if (!watched) {
      if (self) self->ReleaseActionLatch();
      return;
    }
    // The doubling is paid once per video, also when the pop-up is gone by then.
    if (DataUser* user = DataUser::Instance())
      for (const QovReward& r : rewards) user->AddReward(r);
    // Reports the first reward's type for the whole set; front() must not be called on an empty
    // list.
    if (!rewards.empty())
      if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogRSDrawDouble(rewards.front().type);
    if (self) self->Close(true);
  });
  if (!asked) ReleaseActionLatch();
}

// A weekday outside 0 to 6 counts as 0, so the table is not read past its end.
int UITipVipGift::WeekdayProp(int weekday) {
  if (weekday < 0 || weekday >= static_cast<int>(std::size(kWeekdayProps))) weekday = 0;
  return kWeekdayProps[weekday];
}

void UITipVipGift::BeforeShow() {
  RefreshCollectBtn();
  // The same day number picks the picture and propRewardType, so the prop shown is the prop paid,
  // even if the day changes while the dialog is open.
  int d = Qov::TimerUtils::UnixTimeStampToDateTime(static_cast<double>(engine::WallClock::Now())).weekday;
  if (d < 0 || d >= static_cast<int>(mProps.size())) d = 0;
  for (size_t i = 0; i < mProps.size(); ++i)
    if (mProps[i]) mProps[i]->SetActive(static_cast<int>(i) == d);
  propRewardType = WeekdayProp(d);
}

void UITipVipGift::RefreshCollectBtn() {
  QovDailyRewardMgr* m = QovDailyRewardMgr::Instance();
  // Without a reward manager the dialog shows the collected state, in line with BtnCollect, which
  // then pays nothing.
  const bool ready = m && m->IsVipRewardReady();
  if (mBtnCollect) mBtnCollect->SetActive(ready);
  if (mBtnCollected) mBtnCollected->SetActive(!ready);
}

void UITipVipGift::BtnCollect() {
  QovDailyRewardMgr* m = QovDailyRewardMgr::Instance();
  // Once a calendar day: the receipt is checked here as well as by the button's look.
  if (!m || !m->IsVipRewardReady()) return;
  const std::vector<QovReward> rewards{QovReward(MyReward::RewardType_Diamond, kDiamonds), QovReward(propRewardType, 1)};
  // The receipt is recorded before anything is paid, so another tap meets the check above. This
  // dialog stays open and takes no latch.
  m->ReceivedVipReward();
  if (DataUser* user = DataUser::Instance()) user->AddRewards(rewards);
  if (UIControl* c = metaview::Control())
    c->ShowTipGetGift(rewards, false, [] {
      // Fetches the control again, since this runs later, when the earlier pointer may no longer
      // hold.
      if (UIControl* c2 = metaview::Control()) c2->UpdateCionsCount();
    });
  RefreshCollectBtn();
}
