/*
 * Builds the skin view and its tiles from code as named templates, then runs how skins are
 * unlocked, tried and selected. The theme table behind DataTheme decides the state of a skin; a
 * tile holds a copy, taken in by UpdateData and drawn by UpdateState, so those two are called in
 * that order. Tiles are made once in InitWidgets, and BeforeShow reloads their states whenever the
 * view opens. A press on a locked tile runs through UnlockSkin and the confirm pop-up to
 * PayConfirm or TryConfirm. Both end in Select, which writes the table, redraws the tile and lets
 * the view redraw the one selected before.
 */
#include "screens/UISkin.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/records/DataGameProgress.h"
#include "data/records/DataTheme.h"
#include "data/records/DataUser.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Templates.h"
#include "engine/ui/Mask.h"
#include "framework/ui/NoDrawingRayCast.h"
#include "screens/PopupKit.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// Tiles stand 230 apart across and UISkin::kRowHeight (250) apart down, so 216 by 236 leaves a gap
// of 14 both ways.
constexpr float kTileWidth = 216.0f;
constexpr float kTileHeight = 236.0f;
constexpr float kListHeight = 1140.0f;
constexpr float kListMargin = 40.0f;
constexpr float kSelectedScale = 0.8f;
constexpr float kBallSide = 120.0f;
// Level skins: the first after 5 finished levels, then one per 20.
constexpr int kFirstLevelSkin = 3;
constexpr int kFirstLevelSkinLevels = 5;
constexpr int kLevelsPerSkin = 20;
// Steps 1 to 11 reach skins 6, 9 and so on up to 36, at 20, 40 and so on up to 220 finished
// levels.
constexpr int kLevelSkinSteps = 11;

DataTheme* Themes() { return DataTheme::Instance(); }

// Gives null when there is no control or the id has no picture. The sign is tested before the
// cast, since a negative id would turn into a huge index.
engine::SpritePtr SkinPicture(int id) {
  UIControl* c = metaview::Control();
  if (!c || id < 0 || static_cast<size_t>(id) >= c->mSkins.size()) return nullptr;
  return c->mSkins[static_cast<size_t>(id)];
}

// Tiles keep no pointer to their view; they find it through the control and must cope with null.
UISkin* SkinView() {
  UIControl* c = metaview::Control();
  return c ? dynamic_cast<UISkin*>(c->uiSkin.Get()) : nullptr;
}

engine::Image* Ball(engine::RectTransform* parent, float scale) {
  engine::RectTransform* r = popupkit::Rect("Ball", parent, {0.5f, 0.5f}, {0, 20}, {kBallSide, kBallSide});
  r->SetLocalScale({scale, scale, 1});
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  // The ball lies over the tile's button, so it must not take the presses meant for that button.
  image->SetRaycastTarget(false);
  return image;
}

// Dots are added from left to right at x -30, 0 and 30; UpdateState lights them from the front of
// the list, so this order decides which ones show.
void SizeDots(engine::RectTransform* parent, std::vector<engine::Ref<engine::SceneObject>>& dots, float y) {
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* d = popupkit::Rect("Size" + std::to_string(i), parent, {0.5f, 0.5f}, {-30.0f + 30.0f * i, y}, {20, 20});
    popupkit::Picture(d, "Textures/UI/circle");
    dots.emplace_back(d->gameObject());
  }
}

// A tile carries its three looks, Open, Selected and Lock, on top of each other, and UpdateState
// switches on the one that fits the state. The pointers stored in the item here are what it later
// works with.
engine::SceneObject* BuildSkinItem() {
  using namespace popupkit;
  engine::RectTransform* root = Rect("UISkinItem", nullptr, {0.5f, 1}, {0, 0}, {kTileWidth, kTileHeight});
  auto* item = root->gameObject()->AddComponent<UISkinItem>();
  engine::RectTransform* content = Fill("Content", root);
  item->mContent = content->gameObject();
  // The button handlers hold this Ref and test it, so a press that arrives after the tile is gone
  // does nothing.
  engine::Ref<UISkinItem> ref(item);

  engine::RectTransform* open = Fill("Open", content);
  IconButton(open, "Textures/UI/panel_white", [ref] {
    if (ref && ref->mState == DataTheme::kOwned) ref->Select(false);
  });
  item->mOpen = open->gameObject();
  item->mOpenImgs = Ball(open, 1);

  engine::RectTransform* selected = Fill("Selected", content);
  Picture(selected, "Textures/UI/panel_blue", true);
  item->mSelected = selected->gameObject();
  item->mSelectedImgs = Ball(selected, kSelectedScale);
  Picture(Rect("Check", selected, {1, 1}, {-30, -30}, {44, 44}), "Textures/UI/icon_check");

  engine::RectTransform* lock = Fill("Lock", content);
  IconButton(lock, "Textures/UI/panel_dark", [ref] {
    if (ref) ref->UnlockSkin();
  });
  item->mLock = lock->gameObject();
  item->mLockedImgs = Ball(lock, 1);
  item->mLockedImgs->SetColor({1, 1, 1, 0.45f});
  // Price, Video and Level share the same place at the foot of the tile; UpdateState shows the one
  // that matches how the skin is unlocked.
  engine::RectTransform* price = Rect("Price", lock, {0.5f, 0}, {0, 34}, {180, 44});
  Picture(Rect("Diamond", price, {0.5f, 0.5f}, {-46, 0}, {36, 36}), "Textures/UI/icon_diamond_medium");
  item->mPriceText = Caption(Rect("Text", price, {0.5f, 0.5f}, {20, 0}, {100, 40}), 28, kWhite, true);
  item->mPriceItem = price->gameObject();
  engine::RectTransform* video = Rect("Video", lock, {0.5f, 0}, {0, 34}, {56, 56});
  Picture(video, "Textures/UI/icon_video");
  item->mVideoItem = video->gameObject();
  engine::RectTransform* level = Rect("Level", lock, {0.5f, 0}, {0, 34}, {190, 44});
  Picture(Rect("Star", level, {0.5f, 0.5f}, {-80, 0}, {32, 32}), "Textures/UI/icon_star");
  item->mlevelText = Caption(Rect("Text", level, {0.5f, 0.5f}, {16, 0}, {150, 40}), 24, kWhite, true);
  item->mLevelItem = level->gameObject();
  engine::RectTransform* tryBadge = Rect("Try", lock, {0, 1}, {44, -26}, {80, 36});
  Picture(tryBadge, "Textures/UI/btn_blue", true);
  Caption(Fill("Text", tryBadge), 22, kWhite, true)->SetText("Try");
  item->mTryItem = tryBadge->gameObject();
  Picture(Rect("LockIcon", lock, {1, 1}, {-30, -30}, {40, 40}), "Textures/UI/icon_lock");
  // The dots belong to the content, not to one of the looks, so the ball size can be seen in every
  // state. They are added last to come after the panels.
  SizeDots(content, item->mSizes, -62);
  return root->gameObject();
}

// UISkinItem::Create asks for the template by this name, so the two strings must stay the same.
ENGINE_REGISTER_TEMPLATE("Prefabs/UISkinItem", BuildSkinItem);

engine::SceneObject* BuildUISkin() {
  using namespace popupkit;
  engine::RectTransform* root = ViewRoot("UISkin");
  auto* view = root->gameObject()->AddComponent<UISkin>();
  engine::RectTransform* top = TopBar(root, view, "Skins");
  view->mCoin = DiamondCount(top, Call<UISkin, &UISkin::ShowStore>(view));

  // The paged list: the controller takes the drags over the tiles and hands them to a scroll
  // rectangle that sits outside their chain; its one page holds the tiles.
  engine::RectTransform* list = Rect("List", root, {0.5f, 0.5f}, {0, -70}, {720, kListHeight});
  engine::RectTransform* viewport = Fill("Viewport", list);
  viewport->gameObject()->AddComponent<NoDrawingRayCast>();
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* strip = Rect("Strip", viewport, {0, 1}, {0, 0}, {720, kListHeight});
  strip->SetPivot({0, 1});
  // Rounds up so that a last row that is not full still gets its height: 39 skins give (39 + 2) /
  // 3 = 13 rows, and a page of 13 * 250 + 40 = 3290.
  const int rows = (DataTheme::kThemeCount + UISkin::kPerRow - 1) / UISkin::kPerRow;
  engine::RectTransform* page = Rect("Page", strip, {0, 1}, {0, 0}, {720, rows * UISkin::kRowHeight + kListMargin});
  page->SetPivot({0, 1});
  engine::RectTransform* scroller = Rect("Scroller", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* scroll = scroller->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(strip);
  // Starts on the strip; the controller turns it to the page at the first vertical drag.
  scroll->SetVertical(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  UIScrollRectControllerFixed* controller = nullptr;
  {
    // The controller's fields are all set while this batch is open, and SetMaxPageNum follows
    // after it has closed. Keep further field settings inside the braces.
    engine::AwakeBatch batch;
    controller = list->gameObject()->AddComponent<UIScrollRectControllerFixed>();
    controller->mScrollRect = scroll;
    controller->viewPort = viewport;
    controller->horizontalScrollArea = strip;
    controller->pageSample = page;
    controller->verticalScroll = true;
    controller->verticalItemHeight = kTileHeight;
    // Height and spacing must add up to kRowHeight (236 + 14 = 250), the step CreateItems places
    // rows by; otherwise the list would scroll to the wrong row.
    controller->verticalitemHeightSpacing = UISkin::kRowHeight - kTileHeight;
  }
  controller->SetMaxPageNum(1);
  view->mScrollController = controller;
  view->mContent = page;
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("UISkin", BuildUISkin);

}  // namespace

void UISkin::Awake() {
  UIDialog::Awake();
  CheckSkinUnlock();
}

// Hands over every level skin the progress has reached, from the first one on, at each call;
// nothing here remembers earlier grants. With 45 finished levels these are skin 3 (from 5), skin 6
// (from 20) and skin 9 (from 40).
void UISkin::CheckSkinUnlock() {
  DataGameProgress* progress = DataGameProgress::Instance();
  DataTheme* themes = Themes();
  if (!progress || !themes) return;
  // The progress names the level being played, which is not finished yet: at level 6 the count is
  // 5, just enough for the first level skin.
  const int finished = progress->GetNowAbsoluteProgress() - 1;
  if (finished >= kFirstLevelSkinLevels) themes->UnlockLevelTheme(kFirstLevelSkin);
  for (int i = 1; i <= kLevelSkinSteps; ++i)
    if (finished >= kLevelsPerSkin * i) themes->UnlockLevelTheme(kFirstLevelSkin * (i + 1));
}

// The template is delivered inactive. The view is switched on while its tiles are created and put
// away again until it is opened.
void UISkin::InitWidgets() {
  gameObject()->SetActive(true);
  CreateItems();
  Deactivate();
}

void UISkin::CreateItems() {
  // A second call finds the list filled and adds no duplicates.
  if (!mSkinItemList.empty() || !mContent) return;
  for (int id = 0; id < DataTheme::kThemeCount; ++id) {
    UISkinItem* item = UISkinItem::Create(mContent.Get());
    if (!item) continue;
    auto* r = static_cast<engine::RectTransform*>(&item->transform());
    // Three columns at x -230, 0 and 230. Skin 7 lies in column 7 % 3 = 1 and row 7 / 3 = 2, so at
    // x 0 and y -140 - 500 = -640.
    r->SetAnchoredPosition({-230.0f + 230.0f * (id % kPerRow), -140.0f - kRowHeight * (id / kPerRow)});
    item->SetData(id);
    // Price and picture are looked up by mId, so SetData has to come first.
    item->SetSuit();
    mSkinItemList.emplace_back(item);
  }
}

void UISkin::BeforeShow() {
  UpdateCoinsNum();
  DataTheme* themes = Themes();
  if (!themes) return;
  // A copy of the states as they are at opening; its index is the skin id, and tiles are matched
  // to it by their place in the list, so they must be created in id order.
  mAllThemes = themes->GetDataThemes();
  mSelectedItem.Reset();
  for (size_t i = 0; i < mSkinItemList.size() && i < mAllThemes.size(); ++i) {
    UISkinItem* item = mSkinItemList[i].Get();
    if (!item) continue;
    item->UpdateData(mAllThemes[i]);
    // A trial counts as selected just like a skin in use. Should several tiles match, the last one
    // is kept; if none does, the index stays as it was.
    if (mAllThemes[i] == DataTheme::kInUse || mAllThemes[i] == DataTheme::kOnTrial) {
      mSelectedItem = item;
      mCurrentThemeIndex = static_cast<int>(i);
    }
    // Draws what UpdateData has just handed over; without that call before it, UpdateState would
    // leave the old look.
    item->UpdateState(true);
  }
  // The selected skin's row, with two rows above it.
  if (UIScrollRectControllerFixed* list = mScrollController.Get()) {
    list->SetPageNum(1);
    list->LocateTargetVerticalItem(mCurrentThemeIndex / kPerRow, kRowsBefore, false, false);
  }
}

void UISkin::UpdateCoinsNum() { metaview::SetCoinsText(mCoin.Get()); }

// Called by a tile after it has written the table. In the opposite order the old tile would read
// its former state and stay drawn as selected. Passing the tile already selected redraws nothing,
// and null clears the selection but keeps the index.
void UISkin::UpdateSelectedItem(UISkinItem* item) {
  if (UISkinItem* old = mSelectedItem.Get(); old && old != item) {
    // A trial skin goes back to locked, a selected one to owned, as the table now says.
    if (DataTheme* themes = Themes()) old->UpdateData(themes->GetDataThemeState(old->mId));
    old->UpdateState(true);
  }
  mSelectedItem = item;
  if (item) mCurrentThemeIndex = item->mId;
}

UISkinItem* UISkinItem::Create(engine::Transform* parent) {
  return engine::Instantiate<UISkinItem>("Prefabs/UISkinItem", parent);
}

int UISkinItem::SizeDots(int radius) {
  if (radius == DataTheme::BallSize3) return 3;
  if (radius == DataTheme::BallSize2) return 2;
  return 1;
}

// The sign of the price tells the way to unlock: above zero diamonds, below zero finished levels,
// zero a video. A price of -40 gives the texts "40" and "Stage 40"; both are filled here, and
// UpdateState later shows the fitting one. An id without a price leaves the tile untouched.
void UISkinItem::SetSuit() {
  DataTheme* themes = Themes();
  if (!themes || mId < 0 || static_cast<size_t>(mId) >= themes->mThemePrices.size()) return;
  mPrice = themes->mThemePrices[static_cast<size_t>(mId)].second;
  engine::SpritePtr picture = SkinPicture(mId);
  for (engine::Image* image : {mOpenImgs.Get(), mSelectedImgs.Get(), mLockedImgs.Get()})
    if (image) image->SetSprite(picture);
  const std::string amount = std::to_string(std::abs(mPrice));
  if (engine::Text* t = mPriceText.Get()) t->SetText(amount);
  if (engine::Text* t = mlevelText.Get()) t->SetText("Stage " + amount);
}

// The content follows show at once, but the look is redrawn only after UpdateData has set
// mCanUpdate. Hiding returns before the flag is cleared, so a waiting state is drawn at the next
// show.
void UISkinItem::UpdateState(bool show) {
  if (engine::SceneObject* c = mContent.Get()) c->SetActive(show);
  if (!show || !mCanUpdate) return;
  const bool selected = mState == DataTheme::kInUse || mState == DataTheme::kOnTrial;
  const bool locked = mState == DataTheme::kLocked;
  if (mOpen) mOpen->SetActive(mState == DataTheme::kOwned);
  if (mSelected) mSelected->SetActive(selected);
  if (mLock) mLock->SetActive(locked);
  if (locked) {
    // Worked out only while the skin is locked, and kept for UnlockSkin and PayConfirm: 300 gives
    // diamonds, -40 levels, 0 a video.
    mUnlockIndex = mPrice > 0 ? kUnlockDiamond : mPrice < 0 ? kUnlockLevel : kUnlockVideo;
    if (mPriceItem) mPriceItem->SetActive(mUnlockIndex == kUnlockDiamond);
    if (mLevelItem) mLevelItem->SetActive(mUnlockIndex == kUnlockLevel);
    if (mVideoItem) mVideoItem->SetActive(mUnlockIndex == kUnlockVideo);
    // A video skin has no trial badge, as one video already unlocks it for good.
    if (mTryItem) mTryItem->SetActive(mPrice != 0);
  }
  DataTheme* themes = Themes();
  const int dots = SizeDots(themes ? themes->GetBallSize(mId) : DataTheme::BallSize1);
  // With two dots, indices 0 and 1 are lit and 2 is hidden. Without a theme table the smallest
  // size is assumed.
  for (size_t i = 0; i < mSizes.size(); ++i)
    if (mSizes[i]) mSizes[i]->SetActive(static_cast<int>(i) < dots);
  mCanUpdate = false;
}

void UISkinItem::UnlockSkin() {
  UIControl* control = metaview::Control();
  DataTheme* themes = Themes();
  if (!control || !themes || mState != DataTheme::kLocked) return;
  engine::Ref<UISkinItem> self(this);
  // The pop-up may outlive the tile, so both answers go through a tested Ref. The price entry and
  // mUnlockIndex tell it which offer to show.
  control->ShowSkinPayConfirm(mId, themes->mThemePrices[static_cast<size_t>(mId)], mUnlockIndex, false,
                              [self] { if (self) self->PayConfirm(); },
                              [self] { if (self) self->TryConfirm(); });
}

// Handles diamonds and videos. A level skin falls through both branches unchanged, since it is
// unlocked by CheckSkinUnlock alone.
void UISkinItem::PayConfirm() {
  DataTheme* themes = Themes();
  // Only a skin still locked is paid for: a second confirmation finds it owned.
  if (!themes || themes->GetDataThemeState(mId) != DataTheme::kLocked) return;
  PlinkoraAnalysis* analysis = metaview::Analysis();
  // Skins are logged counting from 1, so id 0 is reported as "1".
  const std::string number = std::to_string(mId + 1);
  if (mUnlockIndex == kUnlockDiamond) {
    DataUser* user = DataUser::Instance();
    // Too few diamonds ends the purchase before anything is taken or changed.
    if (!user || metaview::Coins() < mPrice) return;
    user->ReduceUserCoins(mPrice);
    if (UISkin* view = SkinView()) view->UpdateCoinsNum();
    // Selecting moves the skin out of the locked state, which is what makes the check at the top
    // stop a second charge.
    Select(false);
    if (analysis) analysis->LogShopSkin("CoinBuy", number);
  } else if (mUnlockIndex == kUnlockVideo) {
    engine::Ref<UISkinItem> self(this);
    // The id is copied because the callback may have to select the skin when the tile can no
    // longer be asked for it.
    const int id = mId;
    metaview::WatchVideo([self, id, number](bool watched) {
      if (!watched) return;
      // The video pays even when the tile is gone: the skin is unlocked and selected.
      if (self) self->Select(false);
      else if (DataTheme* t = Themes()) t->SetDataTheme(id, DataTheme::kInUse);
      if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogShopSkin("VideoBuy", number);
    });
  }
}

// In the editor the trial starts without a video. Elsewhere it needs a fully watched one and a
// tile that still exists; unlike a purchase, a trial is dropped when the tile is gone.
void UISkinItem::TryConfirm() {
  if (engine::AppConfig::Current().editor) {
    Select(true);
    return;
  }
  engine::Ref<UISkinItem> self(this);
  const std::string number = std::to_string(mId + 1);
  metaview::WatchVideo([self, number](bool watched) {
    if (!watched || !self) return;
    self->Select(true);
    if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogShopSkin("VideoTry", number);
  });
}

void UISkinItem::Select(bool isTry) {
  DataTheme* themes = Themes();
  if (!themes) return;
  themes->SetDataTheme(mId, isTry ? DataTheme::kOnTrial : DataTheme::kInUse);
  // The table may refuse (a trial of a skin already owned): the tile shows what it holds.
  UpdateData(themes->GetDataThemeState(mId));
  UpdateState(true);
  // If the table did not make this skin the selected one, the view is not told, and the tile
  // selected before keeps its look.
  if (mState != DataTheme::kInUse && mState != DataTheme::kOnTrial) return;
  if (UISkin* view = SkinView()) view->UpdateSelectedItem(this);
}
