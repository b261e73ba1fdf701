/*
 * Shows daily quests and achievements on two pages and pays out their rewards. The rows are made
 * once, by InitWidgets, and hold copies of the quest records. Each showing brings the records up
 * to date, copies them into the rows again and moves the rows with a reward ready to the top. A
 * press on a row checks the live record, marks it as taken, pays the reward and opens the gift
 * pop-up, whose callback redraws the row, the order, the markers and the diamond count. Between
 * showings a message keeps the diamonds row current.
 */
#include "screens/UIQuest.h"

#include <algorithm>
#include <string>

#include "data/records/DataGameProgress.h"
#include "data/records/DataTheme.h"
#include "data/records/DataUser.h"
#include "engine/core/Messenger.h"
#include "engine/core/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Mask.h"
#include "framework/pictures/UISpritePool.h"
#include "screens/MyReward.h"
#include "screens/PopupKit.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// The step from one row to the next. Rows are built 146 high, which leaves a gap of 14.
constexpr float kRowHeight = 160.0f;
// Both the height of the visible page and the least height LayOut gives a list.
constexpr float kPageHeight = 1000.0f;
constexpr float kListMargin = 20.0f;
constexpr int kSecondsPerMinute = 60;

DataQuest* Quests() { return DataQuest::Instance(); }

// Daily quests are told apart by number alone: types from the offset upwards are daily, so a new
// type has to be numbered on the right side of it.
bool IsDaily(QuestType t) { return static_cast<int>(t) >= DataQuest::OffsetDailyQusetId; }

// {0} in a quest text stands for its target.
std::string Format(const std::string& text, int target) {
  std::string out = text;
  const std::string mark = "{0}";
  // The search goes on from the place just filled in. That can't loop, because a number never
  // contains the mark. "Win {0} of {0}" with 5 becomes "Win 5 of 5".
  for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
    out.replace(at, mark.size(), std::to_string(target));
  return out;
}

// Builds one tab and hands its parts to the view: the highlight that the page buttons switch, and
// through tip1 the marker that UpdateTip switches.
void PageTab(UIQuest* q, engine::RectTransform* bar, const char* name, float x, const char* caption, bool daily,
             engine::Ref<engine::SceneObject>& tip1) {
  using namespace popupkit;
  engine::RectTransform* r = Rect(name, bar, {0.5f, 0.5f}, {x, 0}, {320, 90});
  Picture(Fill("Off", r), "Textures/UI/panel_dark", true);
  engine::RectTransform* on = Fill("On", r);
  Picture(on, "Textures/UI/panel_blue", true);
  (daily ? q->mBtnDailyOn : q->mBtnAchievementOn) = on->gameObject();
  Caption(Fill("Text", r), 36, kWhite, true)->SetText(caption);
  engine::Ref<UIQuest> ref(q);
  // An invisible image over the whole tab takes the press. The handler holds a Ref and tests it,
  // so a press after the view is gone does nothing.
  IconButton(Fill("Hit", r), "Textures/UI/white", [ref, daily] {
    if (!ref) return;
    if (daily) ref->BtnPageDaily();
    else ref->BtnPageAchievement();
  })->gameObject()->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  engine::RectTransform* dot = Rect("Tip", r, {1, 1}, {-14, -14}, {30, 30});
  Picture(dot, "Textures/UI/circle")->SetColor({0.9f, 0.2f, 0.2f, 1});
  tip1 = dot->gameObject();
}

// A page scrolls its list of rows; the list is what the rows are made under.
engine::RectTransform* Page(engine::RectTransform* root, const char* name, engine::RectTransform*& list) {
  engine::RectTransform* page = popupkit::Rect(name, root, {0.5f, 1}, {0, -270}, {720, kPageHeight});
  page->SetPivot({0.5f, 1});
  engine::RectTransform* viewport = popupkit::Fill("Viewport", page);
  // Fully transparent; it gives the scroll area a graphic that can receive drags between the rows.
  viewport->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  list = popupkit::Rect("List", viewport, {0.5f, 1}, {0, 0}, {720, kPageHeight});
  // With the pivot at the top, a list made taller by LayOut grows downwards, and position 0 shows
  // its first row.
  list->SetPivot({0.5f, 1});
  auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(list);
  scroll->SetHorizontal(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  return page;
}

// Builds a row with every state widget present. The button, the running panel and the tick overlap
// at the right edge, and UpdateState decides which of them shows.
engine::SceneObject* BuildQuestItem() {
  using namespace popupkit;
  engine::RectTransform* root = Rect("UIQuestItem", nullptr, {0.5f, 1}, {0, 0}, {680, 146});
  Picture(root, "Textures/UI/panel_white", true);
  auto* row = root->gameObject()->AddComponent<UIQuestItem>();
  // Long quest texts shrink to stay clear of the button.
  row->textQuestDesc = Caption(Rect("Desc", root, {0, 1}, {250, -36}, {460, 44}), 28);
  row->textQuestDesc->SetAlignment(engine::TextAnchor::MiddleLeft);
  row->textQuestDesc->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  row->textQuestDesc->SetResizeTextForBestFit(true);
  row->textQuestDesc->SetResizeTextMinSize(18);
  row->textQuestDesc->SetResizeTextMaxSize(28);
  engine::RectTransform* bar = Rect("Bar", root, {0, 0.5f}, {40 + UIQuestItem::kBarWidth / 2, -14}, {UIQuestItem::kBarWidth, 30});
  Picture(bar, "Textures/UI/bar_back", true);
  engine::RectTransform* fill = Rect("Fill", bar, {0, 0.5f}, {0, 0}, {0, 30});
  // Pinned at the left, so that the width set in UpdateState fills the bar from left to right.
  fill->SetPivot({0, 0.5f});
  Picture(fill, "Textures/UI/bar_fill", true);
  row->mProcessTransform = fill;
  row->textProcess = Caption(Rect("Process", bar, {0.5f, 0.5f}, {0, 0}, {300, 30}), 22, kWhite, true);
  engine::RectTransform* reward = Rect("Reward", root, {1, 0.5f}, {-250, -14}, {60, 60});
  row->imgReward = Picture(reward, "Textures/UI/icon_diamond_medium");
  row->textRewardNum = Caption(Rect("Num", reward, {0.5f, 0}, {0, -12}, {100, 30}), 24);
  engine::RectTransform* ready = Rect("Complete", root, {1, 0.5f}, {-100, 0}, {170, 80});
  Button(ready, "Textures/UI/btn_green", "Collect", Call<UIQuestItem, &UIQuestItem::BtnGetGift>(row), 30);
  row->mComplete = ready->gameObject();
  engine::RectTransform* running = Rect("UnComplete", root, {1, 0.5f}, {-100, 0}, {170, 80});
  Picture(running, "Textures/UI/panel_dark", true);
  Caption(Fill("Text", running), 28, kWhite, true)->SetText("Go");
  row->mUnComplete = running->gameObject();
  engine::RectTransform* done = Rect("AllComplete", root, {1, 0.5f}, {-100, 0}, {70, 70});
  Picture(done, "Textures/UI/icon_check");
  row->mAllComplete = done->gameObject();
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UIQuestItem", BuildQuestItem);

engine::SceneObject* BuildUIQuest() {
  using namespace popupkit;
  engine::RectTransform* root = ViewRoot("UIQuest");
  auto* q = root->gameObject()->AddComponent<UIQuest>();
  engine::RectTransform* top = TopBar(root, q, "Quests");
  q->mCoin = DiamondCount(top, Call<UIQuest, &UIQuest::ShowStore>(q));
  engine::RectTransform* tabs = Rect("Tabs", root, {0.5f, 1}, {0, -200}, {720, 100});
  PageTab(q, tabs, "TabDaily", -170, "Daily", true, q->mDailyTip1);
  PageTab(q, tabs, "TabAchievement", 170, "Achievements", false, q->mAchievementTip1);
  engine::RectTransform* dailyList = nullptr;
  engine::RectTransform* achievementList = nullptr;
  engine::RectTransform* daily = Page(root, "PageDaily", dailyList);
  q->mPageDaily = daily->gameObject();
  // Rows are made under the scrolling list, while mPageDaily is the page around it that the tabs
  // switch on and off.
  q->dailyTransform = dailyList;
  engine::RectTransform* achievement = Page(root, "PageAchievement", achievementList);
  q->mPageAchievement = achievement->gameObject();
  q->achievementTransform = achievementList;
  // The second marker of each page sits over its list.
  for (auto [page, tip] : {std::pair{daily, &q->mDailyTip2}, std::pair{achievement, &q->mAchievementTip2}}) {
    engine::RectTransform* dot = Rect("Tip", page, {1, 1}, {-20, 10}, {24, 24});
    Picture(dot, "Textures/UI/circle")->SetColor({0.9f, 0.2f, 0.2f, 1});
    *tip = dot->gameObject();
  }
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("UIQuest", BuildUIQuest);

// Places the rows from the top in vector order: row 0 at y = -80, row 1 at -240, row 2 at -400. It
// has to run after each change of order, since moving a row within the vector doesn't move it on
// screen.
void LayOut(const std::vector<engine::Ref<UIQuestItem>>& rows) {
  engine::RectTransform* list = nullptr;
  for (size_t i = 0; i < rows.size(); ++i)
    if (UIQuestItem* row = rows[i].Get()) {
      auto* r = static_cast<engine::RectTransform*>(&row->transform());
      r->SetAnchoredPosition({0, -80.0f - kRowHeight * i});
      // The list is found through a row's parent, so with no live rows its height is left alone.
      list = dynamic_cast<engine::RectTransform*>(r->parent());
    }
  // The list is as tall as its rows, so that a long one scrolls.
  if (list) list->SetSizeDelta({list->sizeDelta().x, std::max(kPageHeight, kRowHeight * rows.size() + kListMargin)});
}

}  // namespace

// Prepares the view without leaving it open. Once achievement rows exist a further call adds none,
// and a non-zero diamondListener keeps it from listening twice.
void UIQuest::InitWidgets() {
  gameObject()->SetActive(true);
  CreateItems();
  Deactivate();
  if (diamondListener != 0) return;
  engine::Ref<UIQuest> self(this);
  diamondListener = engine::Messenger::AddListenerFor<>(this, StrUpdateDiamondQuestState, [self] {
    if (self) self->UpdateDiamondQuestState();
  });
}

// The listener is removed before the base class cleans up; 0 stands for no listener.
void UIQuest::OnDestroy() {
  if (diamondListener != 0) engine::Messenger::RemoveListener(diamondListener);
  diamondListener = 0;
  UIDialog::OnDestroy();
}

void UIQuest::CreateItems() {
  DataQuest* quests = Quests();
  // Only the achievement list is tested, and it stands for both lists.
  if (!quests || !questItemList.empty()) return;
  // Each row takes its record at once: the diamonds row follows gains before the first showing.
  for (const DataQuestItem& record : quests->dataQuestList)
    if (UIQuestItem* row = UIQuestItem::Create(achievementTransform.Get())) {
      row->UpdateState(record);
      questItemList.emplace_back(row);
    }
  for (const DataQuestItem& record : quests->dataDailyQuestList)
    if (UIQuestItem* row = UIQuestItem::Create(dailyTransform.Get())) {
      row->UpdateState(record);
      dailyQuestItemList.emplace_back(row);
    }
  LayOut(questItemList);
  LayOut(dailyQuestItemList);
}

// The order matters here: UpdateQuest renews the records first, because the markers and the rows
// are both drawn from them.
void UIQuest::BeforeShow() {
  UpdateCoinsNum();
  BtnPageDaily();
  UpdateQuest();
  UpdateTip();
  DataQuest* quests = Quests();
  if (quests) {
    // Rows are not bound to a record. After an earlier sort, row i may have shown another quest,
    // and it simply takes over record i, type included.
    for (size_t i = 0; i < questItemList.size() && i < quests->dataQuestList.size(); ++i)
      if (UIQuestItem* row = questItemList[i].Get()) row->UpdateState(quests->dataQuestList[i]);
    for (size_t i = 0; i < dailyQuestItemList.size() && i < quests->dataDailyQuestList.size(); ++i)
      if (UIQuestItem* row = dailyQuestItemList[i].Get()) row->UpdateState(quests->dataDailyQuestList[i]);
  }
  // Rows back in record order first: sorting starts from the records each showing.
  auto byRecord = [](const engine::Ref<UIQuestItem>& a, const engine::Ref<UIQuestItem>& b) {
    // Compares the type numbers, so this gives record order as long as the records are stored by
    // rising type.
    return a && b && static_cast<int>(a->GetQuestType()) < static_cast<int>(b->GetQuestType());
  };
  std::stable_sort(questItemList.begin(), questItemList.end(), byRecord);
  std::stable_sort(dailyQuestItemList.begin(), dailyQuestItemList.end(), byRecord);
  // On closing, the level map's gift marker is set from the records as they are then. Everything
  // is looked up at that moment, so nothing captured can be out of date.
  afterCloseCallback = [] {
    UIControl* c = metaview::Control();
    UILevel* map = c ? c->GetLevelView() : nullptr;
    DataQuest* q = Quests();
    if (map && map->mTipGetGift && q) map->mTipGetGift->SetActive(q->CanGetGift());
  };
  SortingQuset(true);
  SortingQuset(false);
  // Each showing starts at the top of the lists, where the ready rows are.
  for (engine::RectTransform* list : {dailyTransform.Get(), achievementTransform.Get()})
    if (list) list->SetAnchoredPosition({0, 0});
}

void UIQuest::UpdateCoinsNum() { metaview::SetCoinsText(mCoin.Get()); }

void UIQuest::BtnPageDaily() {
  if (mPageDaily) mPageDaily->SetActive(true);
  if (mBtnDailyOn) mBtnDailyOn->SetActive(true);
  if (mPageAchievement) mPageAchievement->SetActive(false);
  if (mBtnAchievementOn) mBtnAchievementOn->SetActive(false);
}

void UIQuest::BtnPageAchievement() {
  if (mPageDaily) mPageDaily->SetActive(false);
  if (mBtnDailyOn) mBtnDailyOn->SetActive(false);
  if (mPageAchievement) mPageAchievement->SetActive(true);
  if (mBtnAchievementOn) mBtnAchievementOn->SetActive(true);
}

// Copies totals kept by other records into the quests they drive. Quests fed from elsewhere, such
// as the diamonds one, are not touched here. A missing source leaves its quests at their former
// progress.
void UIQuest::UpdateQuest() {
  DataQuest* quests = Quests();
  DataGameProgress* progress = DataGameProgress::Instance();
  if (!quests) return;
  if (progress) {
    quests->SetQusetProgress(progress->GetAllFinishLevelCount(), QuestType::finishedLevel);
    quests->SetQusetProgress(progress->GetAllThreeStarsFinishLevelCount(), QuestType::ThreeStarLevel);
    quests->SetQusetProgress(progress->GetAllGetStarCount(), QuestType::collectStar);
  }
  if (DataTheme* themes = DataTheme::Instance())
    quests->SetQusetProgress(themes->GetUnlockThemesCount(), QuestType::collectSkin);
  quests->UpdateOnlineTimeDailyQuest();
}

// Both markers of a page follow one answer from the records, and without quest records they are
// hidden.
void UIQuest::UpdateTip() {
  DataQuest* quests = Quests();
  const bool normal = quests && quests->CanGetGift(false);
  const bool daily = quests && quests->CanGetGift(true);
  if (mAchievementTip1) mAchievementTip1->SetActive(normal);
  if (mAchievementTip2) mAchievementTip2->SetActive(normal);
  if (mDailyTip1) mDailyTip1->SetActive(daily);
  if (mDailyTip2) mDailyTip2->SetActive(daily);
}

void UIQuest::SortingQuset(bool isDaily) {
  std::vector<engine::Ref<UIQuestItem>>& rows = isDaily ? dailyQuestItemList : questItemList;
  // Brings the ready rows forward and keeps the order within both groups: with B and D ready, A B
  // C D becomes B D A C.
  std::stable_partition(rows.begin(), rows.end(), [](const engine::Ref<UIQuestItem>& r) { return r && r->CanGetGift(); });
  LayOut(rows);
}

// Lists the live rows in their present screen order, leaving out destroyed ones. The pointers are
// not owned by the caller.
std::vector<UIQuestItem*> UIQuest::ShownRows(bool isDaily) const {
  std::vector<UIQuestItem*> out;
  for (const auto& r : isDaily ? dailyQuestItemList : questItemList)
    if (r) out.push_back(r.Get());
  return out;
}

// Handles the diamond message. The row is found by its type because sorting changes its index.
// Neither the order nor the markers are updated here.
void UIQuest::UpdateDiamondQuestState() {
  DataQuest* quests = Quests();
  const DataQuestItem* record = quests ? quests->GetQuestItem(QuestType::collectDiamond) : nullptr;
  if (!record) return;
  for (const auto& row : questItemList)
    if (row && row->GetQuestType() == QuestType::collectDiamond) row->UpdateState(*record);
}

UIQuestItem* UIQuestItem::Create(engine::Transform* parent) {
  return engine::Instantiate<UIQuestItem>("Prefabs/UIQuestItem", parent);
}

// Width for progress p between the phase's start s and its target t. With p = 30, s = 20 and t =
// 40 the bar is half full. Progress outside the range is clamped, so the bar neither turns
// negative nor overflows its frame.
float UIQuestItem::BarWidth(int p, int s, int t, bool done) {
  if (done) return kBarWidth;
  // An empty range is full once reached, else empty.
  if (t <= s) return p >= t ? kBarWidth : 0.0f;
  const float w = static_cast<float>(p - s) * kBarWidth / static_cast<float>(t - s);
  return std::clamp(w, 0.0f, kBarWidth);
}

// Keeps a copy of the record and redraws the whole row from it. The copy may age, so BtnGetGift
// takes only the type from it and asks the records for the rest.
void UIQuestItem::UpdateState(const DataQuestItem& record) {
  dataQuestItem = record;
  hasData = true;
  claiming = false;
  // This quest is counted in seconds but shown in minutes, rounded down: 119 seconds read as 1.
  const bool minutes = record.questType == QuestType::dailyDuration;
  const int p = minutes ? record.questProgress / kSecondsPerMinute : record.questProgress;
  const int t = minutes ? record.questDestination / kSecondsPerMinute : record.questDestination;
  // The start of the current phase. The product is taken before the division, so phase 2 with a
  // gap of 90 seconds gives 180 / 60 = 3 minutes.
  const int s = minutes ? record.questPhase * record.questPhaseGap / kSecondsPerMinute : record.questPhase * record.questPhaseGap;
  if (engine::Text* d = textQuestDesc.Get()) d->SetText(Format(record.questDesc, t));
  if (engine::Image* icon = imgReward.Get())
    if (UISpritePool* pool = UISpritePool::Instance()) icon->SetSprite(pool->GetUISpriteByName(MyReward::RewardSprite(record.rewardType)));
  if (engine::Text* n = textRewardNum.Get()) n->SetText("x" + std::to_string(record.rewardValue));
  const bool done = record.questState == DataQuestItem::StateDone;
  if (mComplete) mComplete->SetActive(record.questState == DataQuestItem::StateGiftReady);
  if (mUnComplete) mUnComplete->SetActive(record.questState == DataQuestItem::StateRunning);
  if (mAllComplete) mAllComplete->SetActive(done);
  if (engine::Text* text = textProcess.Get())
    text->SetText(std::to_string(done ? t : p) + "/" + std::to_string(t));
  if (engine::RectTransform* bar = mProcessTransform.Get()) {
    engine::Vec2 size = bar->sizeDelta();
    size.x = BarWidth(p, s, t, done);
    bar->SetSizeDelta(size);
  }
  isDailyQuest = IsDaily(record.questType);
}

// Pays the row's reward. The claiming flag turns away further presses while the pop-up is up, and
// the state check below covers a row whose copy is out of date.
void UIQuestItem::BtnGetGift() {
  DataQuest* quests = Quests();
  if (!quests || claiming) return;
  const QuestType type = dataQuestItem.questType;
  // Only a reward that the records hold ready is paid.
  const DataQuestItem* live = isDailyQuest ? quests->GetDailyQuestItem(type) : quests->GetQuestItem(type);
  if (!live || live->questState != DataQuestItem::StateGiftReady) return;
  // Copied before the record is marked as taken, so that the amount paid is the one just checked,
  // whatever marking does to the record.
  const QovReward reward(live->rewardType, live->rewardValue);
  if (isDailyQuest) quests->SetDailyGetGift(type);
  else quests->SetGetGift(type);
  if (DataUser* user = DataUser::Instance()) user->AddReward(reward);
  if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogRSAddReward(reward, "SourceQuest");
  UIControl* control = metaview::Control();
  if (!control) return;
  claiming = true;
  // Has to be read before ShowTipGetGift, which may itself set uiGetGiftAds.
  const bool opens = !control->uiGetGiftAds;
  engine::Ref<UIQuestItem> self(this);
  // The row or the view may be gone by the time this runs, so it holds only a Ref and looks up the
  // rest afresh.
  auto refresh = [self] {
    UIQuestItem* row = self.Get();
    DataQuest* q = Quests();
    if (!row || !q) return;
    const QuestType t = row->dataQuestItem.questType;
    const DataQuestItem* rec = row->isDailyQuest ? q->GetDailyQuestItem(t) : q->GetQuestItem(t);
    if (rec) row->UpdateState(*rec);
    // UpdateState clears the flag as well; this covers the case where no record was found.
    row->claiming = false;
    UIControl* c = metaview::Control();
    if (auto* view = c ? dynamic_cast<UIQuest*>(c->uiQuest.Get()) : nullptr) {
      // Sorting asks each row whether its gift is ready, so it has to follow the row's own
      // UpdateState.
      view->SortingQuset(row->isDailyQuest);
      view->UpdateTip();
      view->UpdateCoinsNum();
    }
  };
  control->ShowTipGetGift(reward.count, reward.type, false, refresh);
  // No gift pop-up (one of its kind is open): the row stays as it is until the next showing,
  // and a fresh press is taken again.
  if (!opens) claiming = false;
}
