/*
 * Runs the daily draw: a free spin or one paid by video, then a big diamond reward once enough has
 * been drawn. QovDailyDrawMgr picks the slot before anything moves, and the animation is planned
 * backwards to stop on it. The reward is granted when the light stops, and closing the gift pop-up
 * triggers the check for the big reward. isDrawing covers both animations and videoPending the
 * wait for a video; either one blocks spinning and leaving.
 */
#include "screens/UITipDailyDraw.h"

#include <cmath>
#include <string>

#include "data/records/DataQuest.h"
#include "data/records/DataUser.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "framework/pictures/UISpritePool.h"
#include "screens/MetaView.h"
#include "screens/ScreenServices.h"
#include "screens/MyReward.h"
#include "screens/PopupKit.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// Spin lengths in tiles, upper bounds excluded, and the wait before each step of a phase.
constexpr int kFastMin = 8, kFastMax = 10, kMiddleMin = 3, kMiddleMax = 6, kLastMin = 1, kLastMax = 4;
// Each phase waits longer per tile, so the light slows down. The shortest spin of 8, 3 and 1 steps
// takes 2.5 s with the end wait, the longest of 9, 5 and 3 takes 4.2 s.
constexpr float kFastWait = 0.1f, kMiddleWait = 0.3f, kLastWait = 0.5f, kEndWait = 0.3f;
constexpr float kBigRewardWait = 0.5f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.3f;
constexpr int kPulses = 2;

void LogDraw(const char* action) {
  if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogRSDraw(action);
}

engine::SceneObject* BuildUITipDailyDraw() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipDailyDraw");
  auto* d = root->gameObject()->AddComponent<UITipDailyDraw>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {660, 940}, &title);
  title->SetText("Daily Draw");
  // Eight tiles round a 3 x 3 square, clockwise from the top left; the spin button in the middle.
  static constexpr int kCells[UITipDailyDraw::kSlots][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  // The creation order is the path of the light, and slot k of the manager fills tile k. Tile 3
  // has cell {2, 1} and lands at x = 190, y = 20, level with the spin button at (0, 20).
  for (int k = 0; k < UITipDailyDraw::kSlots; ++k) {
    const float x = -190.0f + 190.0f * kCells[k][0];
    const float y = 210.0f - 190.0f * kCells[k][1];
    engine::RectTransform* tile = Rect("Item" + std::to_string(k), panel, {0.5f, 0.5f}, {x, y}, {170, 170});
    // The glow is 26 units larger than its tile, so it shows as a rim around it.
    engine::RectTransform* glow = Rect("Highlight", tile, {0.5f, 0.5f}, {0, 0}, {196, 196});
    Picture(glow, "Textures/UI/panel_frame", true)->SetColor(kGold);
    Picture(Fill("Back", tile), "Textures/UI/panel_blue", true);
    auto* item = tile->gameObject()->AddComponent<UIDailyDrawItem>();
    item->highlight = glow->gameObject();
    item->rewardIcon = Picture(Rect("Icon", tile, {0.5f, 0.5f}, {0, 16}, {90, 90}), "Textures/UI/icon_diamond_medium");
    item->rewardText = Caption(Rect("Text", tile, {0.5f, 0}, {0, 26}, {160, 40}), 30, kWhite, true);
    d->items.emplace_back(item);
  }
  engine::RectTransform* spin = Rect("Draw", panel, {0.5f, 0.5f}, {0, 20}, {170, 170});
  d->drawButton = Button(spin, "Textures/UI/btn_green", "Spin", Call<UITipDailyDraw, &UITipDailyDraw::OnDrawClick>(d), 40);
  // A child of the spin button, so the video mark moves with it; SetDrawState hides it for a free
  // spin.
  engine::RectTransform* video = Rect("Video", spin, {0.5f, 0}, {0, 24}, {48, 48});
  Picture(video, "Textures/UI/icon_video");
  d->rewardVideoGet = video->gameObject();
  d->videoRemainTimeText = Caption(Rect("Remain", panel, {0.5f, 0}, {0, 170}, {560, 44}), 30);
  engine::RectTransform* info = Rect("Total", panel, {0.5f, 0}, {0, 95}, {460, 70});
  Picture(info, "Textures/UI/panel_dark", true);
  Picture(Rect("Diamond", info, {0, 0.5f}, {46, 0}, {48, 48}), "Textures/UI/icon_diamond_medium");
  Caption(Rect("Big", info, {0, 0.5f}, {110, 0}, {80, 48}), 28, kGold, true)->SetText("x80");
  d->totalDrawText = Caption(Rect("Text", info, {1, 0.5f}, {-120, 0}, {220, 48}), 32, kWhite, true);
  d->drawInfoTrans = info;
  d->closeButton = IconButton(Rect("Close", panel, {1, 1}, {-36, -36}, {72, 72}), "Textures/UI/icon_close",
                              Call<UITipDailyDraw, &UITipDailyDraw::OnCloseClick>(d));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipDailyDraw", BuildUITipDailyDraw);

}  // namespace

// The icon stays as built when the sprite pool is not there.
void UIDailyDrawItem::SetData(const QovDailyDraw& slot) {
  if (engine::Text* t = rewardText.Get()) t->SetText("X" + std::to_string(slot.reward.count));
  if (engine::Image* icon = rewardIcon.Get())
    if (UISpritePool* pool = UISpritePool::Instance())
      icon->SetSprite(pool->GetUISpriteByName(MyReward::RewardSprite(slot.reward.type)));
}

void UIDailyDrawItem::SetHighlight(bool on) {
  if (engine::SceneObject* h = highlight.Get()) h->SetActive(on);
}

void UITipDailyDraw::Awake() {
  UIFloatDialog::Awake();
  // Its own source, seeded from the game's so a run with --seed repeats.
  random.seed(static_cast<uint32_t>(engine::Random::Range(0, 1 << 30)));
}

void UITipDailyDraw::BeforeShow() {
  isDrawing = false;
  QovDailyDrawMgr* draw = QovDailyDrawMgr::Instance();
  if (draw) {
    const auto& slots = draw->GetDailyDrawItems();
    // Stops at the shorter of the two lists, so surplus tiles keep their built look.
    for (size_t k = 0; k < items.size() && k < slots.size(); ++k)
      if (UIDailyDrawItem* item = items[k].Get()) item->SetData(slots[k]);
  }
  LogDraw("OpenSlots");
  Refresh();
}

// Catches a total that was already full when the dialog opened, not only one filled by a spin made
// here.
void UITipDailyDraw::AfterShow() { DoCheckMaxTotalDraw(); }

// Also puts out every tile, so the winning light disappears when a finished spin refreshes the
// dialog.
void UITipDailyDraw::Refresh() {
  SetDrawState();
  QovDailyDrawMgr* draw = QovDailyDrawMgr::Instance();
  if (engine::Text* t = totalDrawText.Get())
    t->SetText(std::to_string(draw ? draw->GetDailyTotalDrawCount() : 0) + "/" +
               std::to_string(QovDailyDrawMgr::DailyDrawTotalMaxReward));
  for (const auto& item : items)
    if (item) item->SetHighlight(false);
}

void UITipDailyDraw::SetDrawState() {
  QovDailyDrawMgr* draw = QovDailyDrawMgr::Instance();
  const bool free = draw && draw->IsFreeDraw();
  const int remain = draw ? draw->GetRemainDailyDraw() : 0;
  if (engine::SceneObject* v = rewardVideoGet.Get()) v->SetActive(!free);
  // A free spin needs no video. Otherwise the button works only with spins left and a video ready
  // at this moment; a video that loads later shows at the next refresh.
  const bool enabled = free || (remain > 0 && ScreenServices::IsVideoReady());
  if (UIButton* b = drawButton.Get()) b->SetInteractable(enabled);
  if (engine::Text* t = videoRemainTimeText.Get()) t->SetText("Spins left today: " + std::to_string(remain));
}

void UITipDailyDraw::OnDrawClick() {
  if (isDrawing || videoPending) return;
  QovDailyDrawMgr* draw = QovDailyDrawMgr::Instance();
  if (!draw) return;
  // The free spin is tested before the remaining count and the video, so it is used up without
  // either.
  if (draw->IsFreeDraw()) {
    LogDraw("StartFreeSlots");
    StartDraw();
    return;
  }
  if (draw->GetRemainDailyDraw() <= 0) return;
  // In the editor a paid spin starts without a video.
  if (engine::AppConfig::Current().editor) {
    StartDraw();
    return;
  }
  if (!ScreenServices::IsVideoReady()) {
    if (UIControl* c = metaview::Control()) c->ShowVideoUnavailable();
    LogDraw("FailRewardVideoSlots");
    return;
  }
  // Set before the video is requested, because the result comes later and the dialog must not
  // close or spin meanwhile. Both results clear it while the dialog exists.
  videoPending = true;
  engine::Ref<UITipDailyDraw> self(this);
  metaview::WatchVideo([self](bool watched) {
    if (!watched) {
      if (self) self->videoPending = false;
      return;
    }
    if (!self) {
      // The pop-up went while the video played: the spin it paid for is drawn and granted unseen.
      QovDailyDrawMgr* mgr = QovDailyDrawMgr::Instance();
      if (std::optional<QovDailyDraw> slot = mgr ? mgr->StartDraw() : std::nullopt) GrantDraw(*slot);
      return;
    }
    self->videoPending = false;
    LogDraw("CompleteRewardVideoSlots");
    self->StartDraw();
  });
}

// Shared by the normal spin and by the one whose dialog has gone, so it uses only the managers and
// no widgets. One call adds the reward, one step to the daily and the lasting quest, and then
// completes the draw opened by the manager's StartDraw.
void UITipDailyDraw::GrantDraw(const QovDailyDraw& drawn) {
  if (DataUser* user = DataUser::Instance()) user->AddReward(drawn.reward);
  if (DataQuest* q = DataQuest::Instance()) {
    q->AddDailyQusetProgress(1, QuestType::dailyLottery);
    q->AddQusetProgress(1, QuestType::LotteryStart);
  }
  if (QovDailyDrawMgr* mgr = QovDailyDrawMgr::Instance()) mgr->CompleteDraw();
}

// Works back from the tile to stop on. For target 2 and 13 steps, 13 % 8 = 5 gives -3, wrapped to
// 5; thirteen steps from 5 reach 18, and 18 % 8 is 2 again. The target must lie in 0 to 7, so one
// added turn is enough.
int UITipDailyDraw::StartIndex(int target, int steps) {
  int s = target - steps % kSlots;
  if (s < 0) s += kSlots;
  return s;
}

// The result is fixed here, before the animation; the random lengths below change only how long
// the light runs, not what is won.
void UITipDailyDraw::StartDraw() {
  if (isDrawing) return;
  QovDailyDrawMgr* draw = QovDailyDrawMgr::Instance();
  std::optional<QovDailyDraw> slot = draw ? draw->StartDraw() : std::nullopt;
  if (!slot) return;
  isDrawing = true;
  const int target = draw->GetDailyDrawIndex(slot->id);
  // The distribution includes both ends, so hi - 1 keeps the upper bound out: the fast phase makes
  // 8 or 9 steps.
  auto pick = [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(random); };
  const int h = pick(kFastMin, kFastMax);
  const int m = pick(kMiddleMin, kMiddleMax);
  const int l = pick(kLastMin, kLastMax);
  // Copied so that the callback still has the slot seconds later, after this function has
  // returned.
  const QovDailyDraw drawn = *slot;
  engine::Ref<UITipDailyDraw> self(this);
  // The three lengths are summed for the start tile and must be the same ones the animation walks,
  // or the light would stop on a tile other than the one granted.
  StartSequence(StartDrawAnim(StartIndex(target, h + m + l), h, m, l, [self, drawn] {
    GrantDraw(drawn);
    if (UIControl* c = metaview::Control())
      c->ShowTipGetGift(drawn.reward.count, drawn.reward.type, true, [self] {
        // Checked only after the gift pop-up reports back, so the big reward's pulse does not run
        // behind it.
        if (self) self->DoCheckMaxTotalDraw();
        if (UIControl* c2 = metaview::Control()) c2->UpdateCionsCount();
      });
    if (!self) return;
    self->Refresh();
    // Released only at the end of the animation, which keeps a second spin from starting while the
    // light is moving.
    self->isDrawing = false;
  }));
}

// Makes exactly h + m + l steps from start, then holds the last tile for a moment before calling
// complete.
engine::Sequence UITipDailyDraw::StartDrawAnim(int start, int h, int m, int l, Callback<> complete) {
  int at = start;
  // Sets every tile, not just the first one, so no light from an earlier spin stays on.
  for (int k = 0; k < static_cast<int>(items.size()); ++k)
    if (items[static_cast<size_t>(k)]) items[static_cast<size_t>(k)]->SetHighlight(k == at);
  for (int i = 0; i < h; ++i) {
    co_await engine::WaitSeconds(kFastWait);
    at = SetItemHighlight(at);
  }
  for (int i = 0; i < m; ++i) {
    co_await engine::WaitSeconds(kMiddleWait);
    at = SetItemHighlight(at);
  }
  for (int i = 0; i < l; ++i) {
    co_await engine::WaitSeconds(kLastWait);
    at = SetItemHighlight(at);
  }
  co_await engine::WaitSeconds(kEndWait);
  if (complete) complete();
}

// Moves the light one tile on, from 7 back to 0, and returns the new index, which the caller must
// keep for the next step. An empty tile is passed over unlit but still counts as a step.
int UITipDailyDraw::SetItemHighlight(int index) {
  const int next = (index + 1) % kSlots;
  if (index >= 0 && static_cast<size_t>(index) < items.size() && items[static_cast<size_t>(index)])
    items[static_cast<size_t>(index)]->SetHighlight(false);
  if (static_cast<size_t>(next) < items.size() && items[static_cast<size_t>(next)])
    items[static_cast<size_t>(next)]->SetHighlight(true);
  return next;
}

// The first lit tile, or -1 when none is lit, as after Refresh.
int UITipDailyDraw::Highlighted() const {
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k] && items[k]->highlight && items[k]->highlight->activeSelf()) return static_cast<int>(k);
  return -1;
}

void UITipDailyDraw::DoCheckMaxTotalDraw() { StartSequence(MaxTotalDraw()); }

engine::Sequence UITipDailyDraw::MaxTotalDraw() {
  co_await engine::WaitSeconds(kBigRewardWait);
  QovDailyDrawMgr* draw = QovDailyDrawMgr::Instance();
  // Tested after the wait, since a spin may have begun in that half second. The pulse then gives
  // way, and the gift pop-up of that spin brings the check round again.
  if (!draw || !draw->CheckMaxTotalDraw() || isDrawing) co_return;
  isDrawing = true;
  engine::Transform* panel = drawInfoTrans.Get();
  // Two pulses of two halves, growing to 1.1 and shrinking back to 1, about 1.2 s in all.
  for (int p = 0; p < kPulses; ++p)
    for (int half = 0; half < 2; ++half) {
      const float from = half == 0 ? 1.0f : kPulseScale;
      const float to = half == 0 ? kPulseScale : 1.0f;
      for (float t = 0; t < kPulseHalf;) {
        co_await engine::WaitFrame();
        t += engine::Time::deltaTime();
        // Clamped so that a long frame cannot overshoot. Halfway through growing, t = 0.15 gives
        // 1.05; any t past 0.3 gives exactly 1.1, and the shrinking half likewise ends on 1.
        const float s = from + (to - from) * std::min(1.0f, t / kPulseHalf);
        if (panel) panel->SetLocalScale({s, s, 1});
      }
    }
  isDrawing = false;
  // The big reward is taken off the total in the same step it is paid, so it cannot pay twice.
  if (!draw->CheckMaxTotalDraw()) co_return;
  if (DataUser* user = DataUser::Instance()) user->AddReward(QovReward(MyReward::RewardType_Diamond, kBigReward));
  draw->ReceiveMaxTotalDrawReward();
  if (UIControl* c = metaview::Control())
    c->ShowTipGetGift(kBigReward, MyReward::RewardType_Diamond, true, [] {
      if (UIControl* c2 = metaview::Control()) c2->UpdateCionsCount();
    });
  // Runs after the total has been reduced, so the text shows what is left while the gift pop-up is
  // up.
  Refresh();
}

void UITipDailyDraw::OnCloseClick() {
  // Tested before the latch is taken, so a press refused during a spin does not use it up.
  if (isDrawing || videoPending) return;
  if (!TryLatchAction()) return;
  Close(true);
}

// The back key obeys the same two holds as the close button; otherwise the base class decides.
void UITipDailyDraw::BackKey() {
  if (isDrawing || videoPending) return;
  UIFloatDialog::BackKey();
}
