/*
 * Builds and runs the level map, a scrolling list of rows with five entries each between a bar of
 * counters and a bar of buttons. AsyncInitWidgets creates the rows during loading and has to
 * finish before the map is first shown. On a show, BeforeShow refreshes the counters, places the
 * list and raises the mask; AfterShow then acts on the tipTo flags, which tell the map what to
 * follow up: a win, a retry, a quit or an arrival from the title screen. Handled flags are
 * cleared, so a follow-up does not repeat on the next show.
 */
#include "screens/UILevel.h"

#include <cmath>
#include <string>

#include "data/records/DataBoardRecord.h"
#include "data/records/DataDailyRewardManager.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataGameTracing.h"
#include "data/records/DataIAPManager.h"
#include "data/records/DataLife.h"
#include "data/records/DataQuest.h"
#include "data/records/DataTheme.h"
#include "data/records/DataUser.h"
#include "data/records/RecordsHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/StateDump.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/TimerUtils.h"
#include "gameplay/UIGameLevel.h"
#include "screens/ScreenWidgets.h"
#include "screens/ServicesLink.h"
#include "screens/UIControl.h"
#include "screens/UILevelItemGroup.h"
#include "screens/UILevelItem.h"

namespace {

constexpr engine::Color kSky{0.09f, 0.27f, 0.33f, 1};
constexpr float kTopBar = 150.0f;
constexpr float kBottomBar = 170.0f;
// A press while the content still moves faster than this (units a second) only stops it.
constexpr float kCoastingSpeed = 60.0f;

// Hands the number's label back through text, so the builder can bind it to a field of the map.
// The icon is created first, and the builder relies on that order when it takes child 0 of the
// life counter as lifeTransform.
engine::RectTransform* Counter(engine::RectTransform* bar, const char* name, const char* icon, float x,
                               engine::Ref<engine::Text>& text) {
  using namespace screenui;
  engine::RectTransform* r = Rect(name, bar, {0, 0.5f}, {x, 10}, {200, 70});
  Picture(Rect("Icon", r, {0, 0.5f}, {30, 0}, {56, 56}), icon);
  text = Label(Rect("Text", r, {0, 0.5f}, {120, 0}, {120, 56}), 36, engine::TextAnchor::MiddleLeft);
  return r;
}

template <class F>
engine::RectTransform* SideButton(engine::RectTransform* bar, const char* name, const char* icon, const char* caption,
                                  float x, F onClick) {
  using namespace screenui;
  engine::RectTransform* r = Rect(name, bar, {0, 0.5f}, {x, 14}, {96, 96});
  Button(r, icon, std::move(onClick));
  Label(Rect("Caption", r, {0.5f, 0}, {0, -16}, {130, 30}), 22)->SetText(caption);
  return r;
}

engine::SceneObject* BuildLevel() {
  using namespace screenui;
  engine::RectTransform* root = Fill("UILevel", nullptr);
  Picture(root, "Textures/UI/white")->SetColor(kSky);
  auto* map = root->gameObject()->AddComponent<UILevel>();

  engine::RectTransform* area = Fill("Scroll", root);
  area->SetOffsetMin({0, kBottomBar});
  area->SetOffsetMax({0, -kTopBar});
  // An invisible picture over the whole scroll area, so that a drag can also start in the gaps
  // between the tiles.
  area->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  area->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content = Rect("Content", area, {0.5f, 0}, {0, 0}, {720, 1000});
  // The content is anchored and pivoted at its bottom edge, so it grows upwards as rows are added
  // and the first levels stay at the bottom.
  content->SetPivot({0.5f, 0});
  auto* scroll = area->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  auto* list = area->gameObject()->AddComponent<UINBScrollView>();
  list->chileAlignment = 0;
  // The list places rows by this height, so it has to agree with the height the row class really
  // uses; that is why it is taken from there.
  list->childHeight = UILevelItemGroup::kRowHeight;
  list->Bottom = 20;
  list->Top = 20;
  map->uiNBScrollView = list;
  map->levelParent = content;

  engine::RectTransform* top = Rect("Top", root, {0.5f, 1}, {0, -kTopBar / 2}, {720, kTopBar});
  Picture(top, "Textures/UI/bar_back", true)->SetColor({0, 0, 0, 0.45f});
  Counter(top, "Coin", "Textures/UI/icon_diamond_medium", 110, map->mCoin);
  Counter(top, "Star", "Textures/UI/icon_star", 310, map->mStar);
  engine::RectTransform* life = Counter(top, "Life", "Textures/UI/icon_heart", 500, map->mLife);
  map->lifeTransform = static_cast<engine::RectTransform*>(&life->GetChild(0)->transform());
  life->gameObject()->AddComponent<UIButton>()->onClick().AddListener(Call<&UILevel::ShowLifeShop>(map));
  map->mLifeCountDown = Label(Rect("CountDown", life, {0, 0}, {120, -8}, {140, 30}), 24, engine::TextAnchor::MiddleLeft);
  map->mLifeCountDown->gameObject()->SetActive(false);
  Button(Rect("Option", top, {1, 0.5f}, {-50, 10}, {72, 72}), "Textures/UI/icon_settings", Call<&UILevel::ShowOption>(map));

  engine::RectTransform* bottom = Rect("Bottom", root, {0.5f, 0}, {0, kBottomBar / 2}, {720, kBottomBar});
  Picture(bottom, "Textures/UI/bar_back", true)->SetColor({0, 0, 0, 0.45f});
  engine::RectTransform* quest = SideButton(bottom, "Quest", "Textures/UI/icon_quest", "Quests", 65, Call<&UILevel::ShowQuest>(map));
  engine::RectTransform* dot = Rect("GiftReady", quest, {1, 1}, {-8, -8}, {30, 30});
  Picture(dot, "Textures/UI/circle")->SetColor({0.9f, 0.2f, 0.2f, 1});
  map->mTipGetGift = dot->gameObject();
  SideButton(bottom, "Skin", "Textures/UI/icon_skin", "Skins", 183, Call<&UILevel::ShowSkin>(map));
  engine::Ref<UILevel> ref(map);
  // A lambda instead of Call, because ShowStore takes an argument. It holds a reference and not
  // the bare pointer, so a press after the map is gone does nothing.
  SideButton(bottom, "Store", "Textures/UI/icon_store", "Store", 301, [ref] {
    if (ref) ref->ShowStore(false);
  });
  map->dailyBtnTransform = SideButton(bottom, "DailyDraw", "Textures/UI/icon_wheel", "Draw", 419, Call<&UILevel::ShowDailyDraw>(map));
  SideButton(bottom, "DailyLogin", "Textures/UI/icon_calendar", "Daily", 537, Call<&UILevel::ShowDailyLogin>(map));
  map->vipBtnTransform = SideButton(bottom, "Vip", "Textures/UI/icon_crown", "VIP", 655, Call<&UILevel::ShowVipStore>(map));

  // Added last, so it lies over the list and both bars. It is transparent and starts switched off;
  // ShowMask turns it on while a follow-up is pending.
  engine::RectTransform* mask = Fill("Mask", root);
  mask->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  mask->gameObject()->SetActive(false);
  map->mMask = mask->gameObject();
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("UILevel", BuildLevel);

UIControl* Control() { return UIControl::gUIControl; }

}  // namespace

void UILevel::Awake() {
  UIDialog::Awake();
  tipToJumpToGame = tipToRetryToGame = tipToQuitToGame = false;
  tipToRefreshScroll = true;
  if (mTipGetGift) mTipGetGift->SetActive(false);
  engine::Ref<UILevel> self(this);
  // The handle is kept because OnDestroy removes the listener with it. The state dump section
  // below is likewise registered under a name and removed there.
  lifeListener = engine::Messenger::AddListenerFor<>(this, Msg_UILevel_LifeRefresh, [self] {
    if (self) self->UpdateLifeNum();
  });
  engine::StateDump::AddSection("map", [self] { return self ? self->DumpMap() : nlohmann::ordered_json(); });
}

void UILevel::OnDestroy() {
  engine::Messenger::RemoveListener(lifeListener);
  engine::StateDump::RemoveSection("map");
  UIDialog::OnDestroy();
}

nlohmann::ordered_json UILevel::DumpMap() const {
  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  // Lists only the rows and tiles that are active, so the dump shows what the scroll list
  // currently holds and not every level. A tile without a level behind it is reported as locked.
  for (const auto& row : uiLevelItemGroupList) {
    if (!row || !row->gameObject()->activeInHierarchy()) continue;
    for (const auto& tile : row->uiLevelItemList) {
      if (!tile || !tile->gameObject()->activeInHierarchy()) continue;
      int stars = 0;
      for (const auto& star : tile->mStars) stars += star && star->gameObject()->activeSelf() ? 1 : 0;
      const LevelState state = tile->mDataLevelSave.levelState;
      nlohmann::ordered_json t;
      t["entry"] = tile->mId;
      t["level"] = tile->mDataLevelSave.id;
      t["colorful"] = tile->isColorful;
      t["state"] = tile->isMissing || state == LevelState::isLock ? "locked"
                   : state == LevelState::isFinish             ? "finished"
                                                                : "open";
      t["stars"] = stars;
      tiles.push_back(std::move(t));
    }
  }
  nlohmann::ordered_json j;
  j["shown"] = gameObject()->activeInHierarchy();
  j["tiles"] = std::move(tiles);
  return j;
}

void UILevel::Update() {
  UIDialog::Update();
  ShowLifeCountDown();
  engine::ScrollRect* scroll = uiNBScrollView ? uiNBScrollView->mScrollRect.Get() : nullptr;
  const int64_t frame = engine::Time::frameCount();
  // Has to run before the next line, so it judges by the movement of the frame before: content
  // coasting in frame 99 and a press in frame 100 give 99 >= 99, and the press counts as a stop.
  // Content under a drag is not coasting and leaves lastMovingFrame alone. The value holds until
  // the next press.
  if (engine::Input::GetMouseButtonDown(0)) pressWhileMoving = lastMovingFrame >= frame - 1;
  if (scroll && std::fabs(scroll->velocity().y) > kCoastingSpeed && !scroll->dragging()) lastMovingFrame = frame;
}

// Creates a fixed set of kRowItems row widgets, which the list fills from the much longer list of
// data items as it scrolls. The map is active only while this runs and is hidden again at the end,
// until Show.
engine::Sequence UILevel::AsyncInitWidgets() {
  gameObject()->SetActive(true);
  co_await engine::WaitFrame();
  std::vector<UINBScrollViewItem*> items;
  uiLevelItemGroupList.clear();
  for (int i = 0; i < kRowItems; ++i) {
    auto* row = UINBScrollViewItem::Create<UILevelItemGroup>(levelParent.Get(), "Prefabs/UILevelItemGroup");
    if (!row) continue;
    uiLevelItemGroupList.emplace_back(row);
    items.push_back(row);
  }
  UINBScrollView* list = uiNBScrollView.Get();
  if (list) {
    list->SetUIItemList(items);
    list->itemsCount = static_cast<int>(items.size());
  }
  DataGameProgress* progress = DataGameProgress::Instance();
  const int all = progress ? progress->GetAllLevelCount() : 0;
  // Whole rows only: 23 levels give 4 rows, and the last 3 wait until ExtendRows finds enough for
  // a fifth. The data items are numbered from 1.
  const int n = all / 5;
  if (all > 4)
    for (int i = 1; i <= n; ++i) dataGroupItemList.push_back(std::make_shared<DataNBItem>(i));
  if (list) {
    list->SetDataItemList(dataGroupItemList);
    list->SetMaxCount(n);
    list->ReSetContentHeight(0);
  }
  co_await engine::WaitFrame();
  gameObject()->SetActive(false);
}

// playAnim also decides whether the list jumps to the player's progress: false keeps the scroll
// position, as suits a return from a child view. The flag must be set before the base Show, which
// leads to BeforeShow.
void UILevel::Show(bool playAnim) {
  tipToRefreshScroll = playAnim;
  UIDialog::Show(playAnim);
}

// Only a first win moves the map on to the next level; winning a level again leaves the flag
// false.
void UILevel::SetTipToGameState() {
  UIControl* control = Control();
  tipToJumpToGame = control && control->uiGameLevel && control->uiGameLevel->isFirstWinThisLevel;
}

void UILevel::UpdateCoinsNum() {
  if (DataUser* user = DataUser::Instance(); user && mCoin) mCoin->SetText(std::to_string(user->GetUserData().coins));
}

void UILevel::UpdateElementState() {
  if (DataGameProgress* p = DataGameProgress::Instance(); p && mStar) mStar->SetText(std::to_string(p->GetAllGetStarCount()));
}

void UILevel::UpdateLifeNum() {
  if (DataLife* life = DataLife::Instance(); life && mLife) mLife->SetText(std::to_string(life->GetLife()));
  ShowLifeCountDown();
}

void UILevel::ShowLifeCountDown() {
  DataLife* life = DataLife::Instance();
  if (!mLifeCountDown || !life) return;
  // Zero stands both for no countdown and for one that has run out, and it hides the label. This
  // runs in each Update, so the label goes by itself when a life comes back.
  const int left = life->IsCountdownRecoverLife() ? life->GetCountdownRecoverLifeTime() : 0;
  mLifeCountDown->gameObject()->SetActive(left != 0);
  if (left != 0) mLifeCountDown->SetText(Qov::TimerUtils::FormatTime(left));
}

void UILevel::UpdateQuest() {
  DataQuest* quest = DataQuest::Instance();
  DataGameProgress* p = DataGameProgress::Instance();
  if (!quest || !p) return;
  // Totals from the records are passed, not increases, so running this at each show passes the
  // same numbers again and counts nothing twice. The red dot is set last, when the progress is up
  // to date.
  quest->SetQusetProgress(p->GetAllFinishLevelCount(), QuestType::finishedLevel);
  quest->SetQusetProgress(p->GetAllThreeStarsFinishLevelCount(), QuestType::ThreeStarLevel);
  quest->SetQusetProgress(p->GetAllGetStarCount(), QuestType::collectStar);
  if (DataTheme* theme = DataTheme::Instance()) quest->SetQusetProgress(theme->GetUnlockThemesCount(), QuestType::collectSkin);
  quest->UpdateOnlineTimeDailyQuest();
  if (mTipGetGift) mTipGetGift->SetActive(quest->CanGetGift());
}

// Turns the count of finished plain levels into the row at which the list begins. Bonus entries
// sit among the plain ones, so each one passed moves the position up by one; the list has to be in
// ascending order for this single pass. With finish 10 and bonuses 5 and 12, i goes to 11 and then
// 12, a is 1, p is 10, and the row is 10 / 5 - 1 = 1.
void UILevel::BeginRowOf(int finish, const std::vector<int32_t>& bonus, int& row, float& shift) {
  int i = finish;
  int a = 0;
  bool found = false;
  for (size_t k = 0; k < bonus.size(); ++k) {
    const int b = bonus[k];
    if (i == b - 1 && !found) {
      a = static_cast<int>(k);
      found = true;
    }
    if (i >= b - 1) ++i;
  }
  const int p = i - 1 - (a % 2);
  // From the sixth entry on, the list begins one row lower and is shifted, so the row before the
  // player's stays in view. With no bonuses, finish 5 gives p 4, row 0 and no shift; finish 6
  // gives p 5, still row 0 but with the shift.
  row = p / 5 - (p > 4 ? 1 : 0);
  shift = p >= 5 ? kBeginShift : 0.0f;
}

void UILevel::ExtendRows() {
  DataGameProgress* progress = DataGameProgress::Instance();
  UINBScrollView* list = uiNBScrollView.Get();
  if (!progress || !list) return;
  const int n = progress->GetAllLevelCount() / 5;
  // Rows are only ever added: when the count has not grown, the list and its height are left
  // untouched.
  if (n <= static_cast<int>(dataGroupItemList.size())) return;
  for (int i = static_cast<int>(dataGroupItemList.size()) + 1; i <= n; ++i)
    dataGroupItemList.push_back(std::make_shared<DataNBItem>(i));
  list->SetDataItemList(dataGroupItemList);
  list->SetMaxCount(n);
  list->ReSetContentHeight(0);
}

void UILevel::BeforeShow() {
  UpdateCoinsNum();
  UpdateElementState();
  UpdateLifeNum();
  UpdateQuest();
  DataGameProgress* progress = DataGameProgress::Instance();
  if (!progress) return;
  finishLevel = progress->GetAllFinishLevelCount();
  // When everything known is finished, a record for one more level is added, so the player always
  // has a next one: 20 of 20 finished adds level 21. This comes before ExtendRows, which counts
  // the levels again.
  if (finishLevel == progress->GetLevelCount()) progress->AddDataLevelSave(finishLevel + 1);
  if (tipToRefreshScroll) {
    int row = 0;
    float shift = 0;
    BeginRowOf(finishLevel, progress->GetColorfulLevelList(), row, shift);
    // New rows have to be in the list before it is told where to begin, as the starting row may be
    // one of them. Stopping the movement keeps a leftover swipe from carrying the list away from
    // that place.
    ExtendRows();
    if (UINBScrollView* list = uiNBScrollView.Get()) {
      if (engine::ScrollRect* scroll = list->mScrollRect.Get()) scroll->StopMovement();
      list->SetBeginUIItemData(row < 0 ? 0 : row, shift);
    }
    // No cross-promotion gift icon in this game; past the late map only the buttons move.
    if (finishLevel > kLateMapLevel) {
      if (dailyBtnTransform) dailyBtnTransform->SetAnchoredPosition({-15, 120});
      if (vipBtnTransform) vipBtnTransform->SetAnchoredPosition({-15, 13});
    }
  } else {
    tipToRefreshScroll = true;
    // A child view closed: the tiles still redraw from the records.
    for (const auto& row : uiLevelItemGroupList)
      if (row) row->ShowState();
  }
  BeforeShowTipNextLevel();
}

void UILevel::ShowMask(bool on) {
  if (mMask) mMask->SetActive(on);
}

// Gets the follow-up ready before the map appears and raises the mask, so that nothing can be
// pressed before AfterShow deals with it. The first row that accepts the animation ends the
// search.
void UILevel::BeforeShowTipNextLevel() {
  if (tipToJumpToGame) {
    ShowMask(true);
    bool found = false;
    for (const auto& row : uiLevelItemGroupList)
      if (row && row->PrepairCompleteAni()) {
        found = true;
        break;
      }
    // No row in the list shows the finished level, so no animation will end and lift the mask; the
    // follow-up is given up here, or the map would stay covered.
    if (!found) {
      tipToJumpToGame = false;
      ShowMask(false);
    }
  } else if (tipToRetryToGame || tipToQuitToGame) {
    ShowMask(true);
  }
}

void UILevel::AfterShow() {
  ShowTipNextLevel();
  if (tipToHome) {
    DataBoardRecord* record = DataBoardRecord::Instance();
    DataGameProgress* progress = DataGameProgress::Instance();
    // The saved board is offered only on arrival from the title screen, and only if it belongs to
    // the plain level the player has now reached; a board from another level or from a colorful
    // one is passed over.
    if (record && progress && record->IsExictBoardData() &&
        record->GetDataBoardRecord().currentLevel == progress->GetNowAbsoluteProgress() &&
        !record->GetDataBoardRecord().isColorful)
      if (UIControl* control = Control()) control->ShowTipStartOldGame();
    tipToHome = false;
  }
}

void UILevel::ShowTipNextLevel() {
  UIControl* control = Control();
  if (tipToJumpToGame) {
    engine::Ref<UILevel> self(this);
    // Runs when the tile's animation ends, so the mask and the flag stay up until then. The skin
    // offer goes first, and the next level's dialog opens only if that showed nothing, so the two
    // never come up together.
    Callback<> finished = [self] {
      if (!self) return;
      if (!self->AutoShowSkinPay())
        if (UIControl* c = Control()) c->ShowTipGameLevelAuto();
      self->ShowMask(false);
      self->tipToJumpToGame = false;
    };
    bool started = false;
    for (const auto& row : uiLevelItemGroupList)
      if (row && row->ShowCompleteAni(finished)) {
        started = true;
        break;
      }
    if (!started) {
      tipToJumpToGame = false;
      ShowMask(false);
    }
  } else if (tipToRetryToGame) {
    if (control) control->ShowTipGameLevelRetry();
    ShowMask(false);
    tipToRetryToGame = false;
  }
  // A separate test and not an else, so a quit is also followed up when a win or a retry was
  // handled just above.
  if (tipToQuitToGame) {
    DataDailyRewardManager* daily = DataDailyRewardManager::Instance();
    // The reward put off on the first run is shown here. The flag is cleared only once it has been
    // shown, so a quit from level 1 or 2 leaves it for a later one.
    if (control && control->needShowDailyLogin && control->mGameLevelId > 2 && daily && daily->ShowDailyLogin()) {
      control->ShowDailyLogin(false);
      control->needShowDailyLogin = false;
    }
    ShowMask(false);
    tipToQuitToGame = false;
  }
}

// Offers a skin between levels and returns true only if the prompt really opened; the caller opens
// the next level's dialog otherwise. Up to 10 finished levels there is no offer, so the eleventh
// is the first that can bring one.
bool UILevel::AutoShowSkinPay() {
  if (finishLevel <= 10) return false;
  DataGameTracing* tracing = DataGameTracing::Instance();
  DataTheme* theme = DataTheme::Instance();
  UIControl* control = Control();
  if (!tracing || !theme || !control) return false;
  tracing->SetShowSkinPageTime();
  // The desktop game is the device: a ready rewarded video is asked for.
  if (!RecordsHooks::VideoReady() || tracing->GetIsShowSkinPage()) return false;
  const int t = theme->GetAvailableTheme();
  // Theme 0 is never offered, and the upper bound guards the price lookup below.
  if (t == 0 || t < 0 || t >= static_cast<int>(theme->mThemePrices.size())) return false;
  const auto& price = theme->mThemePrices[static_cast<size_t>(t)];
  if (price.second < 0) return false;
  if (!control->ShowSkinPayConfirm(t, price, price.second != 0 ? 1 : 0, true)) return false;
  // Marked only after the prompt has opened, so an offer that was refused on the way can still be
  // made after a later win.
  tracing->SetIsShowSkinPage();
  return true;
}

// Leaves the map for a child view. The check comes before Close, so if the view is missing the
// player stays on the map and the gap is reported by name.
void UILevel::ShowChild(const engine::Ref<engine::Component>& view, const char* what) {
  auto* child = dynamic_cast<QovView*>(view.Get());
  if (!child) {
    ServicesLink::Missing(what);
    return;
  }
  SetSonDialog(child);
  Close(false);
}

void UILevel::ShowOption() {
  if (UIControl* c = Control()) c->ShowTipOption();
}
void UILevel::ShowDailyLogin() {
  if (UIControl* c = Control()) c->ShowDailyLogin(false);
}
void UILevel::ShowDailyDraw() {
  if (UIControl* c = Control()) c->ShowTipDailyDraw();
}
void UILevel::ShowLifeShop() {
  // While the win is being followed up, a press on the hearts is ignored, so the shop cannot open
  // over the coming level dialog.
  if (tipToJumpToGame) return;
  if (UIControl* c = Control()) c->ShowTipLifeShop();
}
void UILevel::ShowQuest() {
  if (UIControl* c = Control()) ShowChild(c->uiQuest, "the quests view");
}
void UILevel::ShowSkin() {
  if (UIControl* c = Control()) ShowChild(c->uiSkin, "the skin view");
}
void UILevel::ShowStore(bool isProp) {
  UIControl* c = Control();
  if (!c) return;
  // The page is chosen before the store is shown, so that it opens on the right one: 1 for props,
  // 0 otherwise.
  c->SetStoreShowPage(isProp ? 1 : 0);
  ShowChild(c->uiStore, "the store view");
}
void UILevel::ShowVipStore() {
  DataIAPManager* iap = DataIAPManager::Instance();
  if (iap && iap->GetIsVip())
    if (UIControl* c = Control()) c->ShowTipVipGift();
}

void UILevel::BackKey() {
  // With a pop-up open over the map, the key does not bring up the quit dialog.
  if (FloatSonCount() != 0) return;
  ServicesLink::Call(ServicesLink::ShowQuit, "the quit dialog");
}
