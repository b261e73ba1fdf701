/*
 * Builds the store with its props page and its diamonds page, and runs the diamonds given for
 * watching a video. Prop tiles are laid out once, while RefreshIAPStore fills the diamond tiles
 * from DataIAPManager again whenever the store or that page opens. A press on a diamond tile comes
 * back through onBuyCallback to OnDiamondItemBuy, which asks for the video and pays the reward;
 * OnPurchasingSuccess then plays the flight and counts the video. The flags showProp, videoPending
 * and isBuyDiamond carry the state between these steps and the close callback.
 */
#include "screens/UIStore.h"

#include <string>
#include <utility>

#include "data/records/DataProps.h"
#include "data/records/DataUser.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "screens/MyReward.h"
#include "screens/PopupKit.h"
#include "screens/RewardAnimation.h"
#include "screens/ScrollPage.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// SetPacksBuyState chooses between the two sizes. They differ by 247, enough for the 240 high
// spacer that is hidden with the smaller one.
constexpr engine::Vec2 kContentWithoutAdsOffer{720, 1197};
constexpr engine::Vec2 kContentWithAdsOffer{720, 1444};
constexpr float kBeginSeconds = 0.2f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightPause = 0.5f;
constexpr float kEndPulse = 0.2f;
// The diamond tiles: one a page of the paged strip.
constexpr int kOfferTiles = 2;
constexpr float kOfferPage = 720.0f;
constexpr float kOfferWidth = 640.0f;
constexpr float kOfferHeight = 260.0f;
constexpr float kDotGap = 44.0f;

// The single-prop tiles in order, with their stock counters.
constexpr StoreItemType kSingles[] = {StoreItemType::rocket,     StoreItemType::plane,      StoreItemType::addball,
                                      StoreItemType::addiron,    StoreItemType::randomprop, StoreItemType::doublelife,
                                      StoreItemType::moveup,     StoreItemType::supreaim};

// Finds the counter text that belongs to a single prop. BuildPropPage writes through the result
// without a test, so each type listed in kSingles needs a case here.
engine::Ref<engine::Text>* StockText(UIStore* s, StoreItemType t) {
  switch (t) {
    case StoreItemType::rocket: return &s->textOwnRocket;
    case StoreItemType::plane: return &s->textOwnPlane;
    case StoreItemType::addball: return &s->textOwnAddBall;
    case StoreItemType::addiron: return &s->textOwnIron;
    case StoreItemType::randomprop: return &s->textOwnRandomProp;
    case StoreItemType::doublelife: return &s->textOwnDoubleLife;
    case StoreItemType::moveup: return &s->textOwnMoveUp;
    case StoreItemType::supreaim: return &s->textOwnSuperAim;
    default: return nullptr;
  }
}

// One tab: its selected and unselected looks over one button.
void Tab(UIStore* s, engine::RectTransform* bar, const char* name, float x, const char* caption, bool prop) {
  using namespace popupkit;
  engine::RectTransform* r = Rect(name, bar, {0.5f, 0.5f}, {x, 0}, {320, 90});
  engine::RectTransform* on = Fill("On", r);
  Picture(on, "Textures/UI/panel_blue", true);
  engine::RectTransform* off = Fill("Off", r);
  Picture(off, "Textures/UI/panel_dark", true);
  Caption(Fill("Text", r), 38, kWhite, true)->SetText(caption);
  // The handler tests this Ref, so a press after the store is gone does nothing.
  engine::Ref<UIStore> ref(s);
  // The button lies over both looks and is fully transparent, so it takes the press whichever look
  // is showing.
  IconButton(Fill("Hit", r), "Textures/UI/white", [ref, prop] {
    if (!ref) return;
    if (prop) ref->BtnPageProp();
    else ref->BtnPageDiamond();
  })->gameObject()->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  (prop ? s->mBtnPropOn : s->mBtnDiamondOn) = on->gameObject();
  (prop ? s->mBtnPropOff : s->mBtnDiamondOff) = off->gameObject();
}

// The order of kSingles ties this page together: counter i and tile i + 1 stand for the same prop,
// and Awake links them by index. Reorder both loops together or not at all.
void BuildPropPage(UIStore* s, engine::RectTransform* page) {
  using namespace popupkit;
  // The stock strip: one counter per prop, in the order of the single tiles.
  engine::RectTransform* strip = Rect("Stock", page, {0.5f, 1}, {0, -60}, {700, 100});
  Picture(strip, "Textures/UI/panel_dark", true);
  // The bound is the length of kSingles. Slots step by 86 from x 48, so the last is centred at 650
  // and fits the strip's width of 700.
  for (int i = 0; i < 8; ++i) {
    const StoreItemType t = kSingles[i];
    int price = 0, reward = 0;
    std::string desc;
    // Describe fills price, text and reward through its arguments; the counter needs just the
    // reward, which picks the icon.
    UIStoreItem::Describe(t, price, desc, reward);
    engine::RectTransform* slot = Rect("Own" + std::to_string(i), strip, {0, 0.5f}, {48.0f + 86.0f * i, 8}, {56, 56});
    Picture(slot, "Textures/UI/" + MyReward::RewardSprite(reward));
    s->ownPropItems.emplace_back(slot);
    *StockText(s, t) = Caption(Rect("Count", slot, {0.5f, 0}, {0, -14}, {80, 30}), 24, kWhite, true);
  }
  for (int i = 0; i < 9; ++i) {
    // Tile 0 takes the type with value 0, and tiles 1 to 8 take kSingles[0] to kSingles[7].
    const auto type = static_cast<StoreItemType>(i == 0 ? 0 : static_cast<int>(kSingles[i - 1]));
    // Three tiles to a row: tile 5 lies in column 2 and row 1, so at x 230 and y -265 - 290 =
    // -555.
    const float x = -230.0f + 230.0f * (i % 3);
    const float y = -265.0f - 290.0f * (i / 3);
    engine::RectTransform* tile = Rect("Item" + std::to_string(i), page, {0.5f, 1}, {x, y}, {216, 270});
    Picture(tile, "Textures/UI/panel_white", true);
    auto* item = tile->gameObject()->AddComponent<UIStoreItem>();
    item->itemType = type;
    int price = 0, reward = 0;
    std::string desc;
    UIStoreItem::Describe(type, price, desc, reward);
    engine::RectTransform* icon = Rect("Icon", tile, {0.5f, 1}, {0, -70}, {96, 96});
    Picture(icon, type == StoreItemType::pack ? "Textures/UI/icon_gift" : "Textures/UI/" + MyReward::RewardSprite(reward));
    item->AniBeginTransfrom = icon;
    engine::Text* d = Caption(Rect("Desc", tile, {0.5f, 0.5f}, {0, -10}, {200, 60}), 22);
    d->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    d->SetText(desc);
    // The pack is not a number of one prop, so it gets no count badge.
    if (type != StoreItemType::pack)
      Caption(Rect("Count", icon, {1, 0}, {10, 6}, {70, 40}), 30, kGold, true)->SetText("x" + std::to_string(UIStoreItem::kSingleCount));
    engine::RectTransform* buy = Rect("Buy", tile, {0.5f, 0}, {0, 50}, {180, 72});
    Button(buy, "Textures/UI/btn_green", "", popupkit::Call<UIStoreItem, &UIStoreItem::BtnBuyProp>(item));
    Picture(Rect("Diamond", buy, {0.5f, 0.5f}, {-44, 0}, {40, 40}), "Textures/UI/icon_diamond_medium");
    item->textPrice = Caption(Rect("Price", buy, {0.5f, 0.5f}, {22, 0}, {100, 50}), 32, kWhite, true);
    // Comes after the type and the price text have been set on the item.
    item->Init();
    s->uiStoreItems.emplace_back(item);
  }
}

// The diamond tiles are pages of a horizontally paged strip, one tile a page, with a dot per page.
engine::RectTransform* BuildOffers(UIStore* s, engine::RectTransform* content) {
  using namespace popupkit;
  engine::RectTransform* area = Rect("Offers", content, {0.5f, 1}, {0, -40}, {kOfferPage, kOfferHeight});
  area->SetPivot({0.5f, 1});
  // Draws nothing, but gives the area a surface that can be hit, so a drag can also start between
  // the tiles.
  area->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  area->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* strip = Rect("Content", area, {0, 0.5f}, {0, 0}, {kOfferPage, kOfferHeight});
  strip->SetPivot({0, 0.5f});
  auto* row = strip->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // Half of what a page leaves beside a tile: (720 - 640) / 2 = 40. With 40 at the ends and 80
  // between tiles, neighbours stand exactly 720 apart, one page.
  const int margin = static_cast<int>((kOfferPage - kOfferWidth) / 2);
  row->SetPadding({margin, margin, 0, 0});
  row->SetSpacing(2.0f * margin);
  row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  // The strip grows with its tiles: two of them need 40 + 640 + 80 + 640 + 40 = 1440, two full
  // pages.
  strip->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = area->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(strip);
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  scroll->SetInertia(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  auto* pager = area->gameObject()->AddComponent<ScrollPage>();
  pager->rect = scroll;
  s->offerPager = pager;
  engine::RectTransform* dots = Rect("Dots", content, {0.5f, 1}, {0, -70.0f - kOfferHeight}, {200, 30});
  for (int i = 0; i < kOfferTiles; ++i) {
    // The dots are centred as a group; two of them come to stand at x -22 and 22.
    engine::RectTransform* dot = Rect("Dot" + std::to_string(i), dots, {0.5f, 0.5f},
                                      {kDotGap * (i - (kOfferTiles - 1) / 2.0f), 0}, {22, 22});
    Picture(dot, "Textures/UI/circle")->SetColor({1, 1, 1, 0.35f});
    engine::RectTransform* on = Fill("On", dot);
    Picture(on, "Textures/UI/circle")->SetColor(kGold);
    // Two lists for one dot: offerDots holds the pale one, hidden by RefreshIAPStore when its page
    // has no offer, and the pager gets the gold one on top of it.
    s->offerDots.emplace_back(dot->gameObject());
    pager->ui_Toggle.emplace_back(on->gameObject());
  }
  return strip;
}

void BuildDiamondPage(UIStore* s, engine::RectTransform* page) {
  using namespace popupkit;
  // Starts at the larger size; SetPacksBuyState sets the one that applies at each refresh.
  engine::RectTransform* content = Rect("Content", page, {0.5f, 1}, {0, 0}, kContentWithAdsOffer);
  content->SetPivot({0.5f, 1});
  s->scrollTransform = content;
  engine::RectTransform* strip = BuildOffers(s, content);
  for (int i = 0; i < kOfferTiles; ++i) {
    engine::RectTransform* tile = Rect("Diamond" + std::to_string(i), strip, {0, 0.5f}, {0, 0}, {kOfferWidth, kOfferHeight});
    Picture(tile, "Textures/UI/panel_white", true);
    auto* item = tile->gameObject()->AddComponent<UIStoreAdDiamondItem>();
    engine::RectTransform* sparkle = Rect("Sparkle", tile, {0, 0.5f}, {120, 0}, {200, 200});
    Picture(sparkle, "Textures/UI/glow");
    item->particleGo = sparkle->gameObject();
    // Dark until SetDiamondsParticleState turns the sparkles on after a purchase.
    sparkle->gameObject()->SetActive(false);
    engine::RectTransform* image = Rect("Image", tile, {0, 0.5f}, {120, 0}, {120, 120});
    item->image = Picture(image, "Textures/UI/icon_diamond_medium");
    item->countText = Caption(Rect("Count", tile, {0, 0.5f}, {330, 30}, {220, 70}), 52);
    engine::RectTransform* discount = Rect("Discount", tile, {0, 0.5f}, {330, -40}, {260, 44});
    item->discountGo = discount->gameObject();
    item->discountText = Caption(discount, 28, {0.85f, 0.3f, 0.1f, 1});
    engine::RectTransform* buy = Rect("Buy", tile, {1, 0.5f}, {-120, 10}, {190, 90});
    item->buyBtn = Button(buy, "Textures/UI/btn_green", "", [] {});
    engine::RectTransform* video = Rect("Video", buy, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Picture(video, "Textures/UI/icon_video");
    item->videoAdGet = video->gameObject();
    engine::RectTransform* lock = Rect("Lock", buy, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(lock, "Textures/UI/icon_lock");
    item->mLock = lock->gameObject();
    item->textVideoLimited = Caption(Rect("Limit", tile, {1, 0.5f}, {-120, -70}, {190, 40}), 28);
    // The place in this list is the index the tile receives in SetData and hands back when it is
    // pressed.
    s->mDiamondItems.emplace_back(item);
  }
  // Room held for the remove-ads offer, which this game does not sell.
  engine::RectTransform* spacer = Rect("Spacer", content, {0.5f, 1}, {0, -760}, {640, 240});
  s->mEmptyItems.emplace_back(spacer->gameObject());
}

engine::SceneObject* BuildUIStore() {
  using namespace popupkit;
  engine::RectTransform* root = ViewRoot("UIStore");
  auto* s = root->gameObject()->AddComponent<UIStore>();

  engine::RectTransform* top = TopBar(root, s, "Store");
  engine::RectTransform* icon = Rect("Diamond", top, {1, 0.5f}, {-190, 0}, {56, 56});
  Picture(icon, "Textures/UI/icon_diamond_medium");
  s->mDiamondIcon = icon;
  s->textDiamond = Caption(Rect("Coin", top, {1, 0.5f}, {-90, 0}, {130, 56}), 38, kWhite, true);

  engine::RectTransform* tabs = Rect("Tabs", root, {0.5f, 1}, {0, -200}, {720, 100});
  Tab(s, tabs, "TabProp", -170, "Props", true);
  Tab(s, tabs, "TabDiamond", 170, "Diamonds", false);

  // Both pages take the same place below the tabs; BtnPageProp and BtnPageDiamond see to it that
  // one is active.
  engine::RectTransform* prop = Rect("PageProp", root, {0.5f, 1}, {0, -260}, {720, 1000});
  prop->SetPivot({0.5f, 1});
  s->mPageProp = prop->gameObject();
  BuildPropPage(s, prop);
  engine::RectTransform* diamond = Rect("PageDiamond", root, {0.5f, 1}, {0, -260}, {720, 1000});
  diamond->SetPivot({0.5f, 1});
  s->mPageDiamond = diamond->gameObject();
  BuildDiamondPage(s, diamond);
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("UIStore", BuildUIStore);

}  // namespace

// Read afresh from the user's record at each call; without a user the answer is 0.
int UIStore::WatchedToday() {
  DataUser* user = DataUser::Instance();
  return user ? user->GetUserData().watchAdTimesInStore : 0;
}

// Gives the tiles the counters their bought props fly to. Tile 0, the pack, gets the whole list;
// tile 1 gets counter 0 and tile 8 counter 7. Both lists must have been filled by the builder by
// then.
void UIStore::Awake() {
  UIDialog::Awake();
  for (size_t i = 0; i < uiStoreItems.size(); ++i) {
    UIStoreItem* item = uiStoreItems[i].Get();
    if (!item) continue;
    if (i == 0) item->SetAniObjects(ownPropItems);
    else if (i - 1 < ownPropItems.size()) item->SetAniObjects(ownPropItems[i - 1]);
  }
}

void UIStore::InitWidgets() { Deactivate(); }

void UIStore::BeforeShow() {
  RefreshOwnProps();
  RefreshDiamond();
  RefreshIAPStore();
  // The flag covers one opening, so a purchase made on an earlier visit does not hold back the
  // offer on closing.
  isBuyDiamond = false;
  if (showProp) BtnPageProp();
  else BtnPageDiamond();
}

// While the store is closed this just notes the page for the next opening; while it is open the
// whole view is refreshed and the page turned at once.
void UIStore::SetShowPage(bool isProp) {
  showProp = isProp;
  if (IsShow()) BeforeShow();
}

// Wraps the caller's callback. That one runs first, even if the store is gone; then the video
// offer for diamonds is shown, unless diamonds were received on this visit or more videos than
// kTopUpOfferMaxVideos were watched. A count equal to the limit still gets the offer.
void UIStore::SetCloseCallback(Callback<> cb) {
  engine::Ref<UIStore> self(this);
  afterCloseCallback = [self, cb = std::move(cb)] {
    if (cb) cb();
    if (!self || self->isBuyDiamond || WatchedToday() > kTopUpOfferMaxVideos) return;
    if (UIControl* c = metaview::Control()) c->ShowTipVideoAddDiamond();
  };
}

void UIStore::BtnPageProp() {
  // Remembered beyond this visit: BeforeShow opens the store on the page last shown.
  showProp = true;
  if (mPageProp) mPageProp->SetActive(true);
  if (mPageDiamond) mPageDiamond->SetActive(false);
  if (mBtnPropOn) mBtnPropOn->SetActive(true);
  if (mBtnPropOff) mBtnPropOff->SetActive(false);
  if (mBtnDiamondOn) mBtnDiamondOn->SetActive(false);
  if (mBtnDiamondOff) mBtnDiamondOff->SetActive(true);
}

void UIStore::BtnPageDiamond() {
  showProp = false;
  if (mPageProp) mPageProp->SetActive(false);
  if (mPageDiamond) mPageDiamond->SetActive(true);
  if (mBtnPropOn) mBtnPropOn->SetActive(false);
  if (mBtnPropOff) mBtnPropOff->SetActive(true);
  if (mBtnDiamondOn) mBtnDiamondOn->SetActive(true);
  if (mBtnDiamondOff) mBtnDiamondOff->SetActive(false);
  // Unlike the props page, this one refills its tiles each time it is turned to.
  RefreshIAPStore();
}

bool UIStore::IsPropPageShown() const { return mPageProp && mPageProp->activeSelf(); }

void UIStore::RefreshOwnProps() {
  DataProps* props = DataProps::Instance();
  if (!props) return;
  // The text and getter names do not match, so this table is where they are paired: the rocket
  // counter shows GetBrickCutValue and the plane counter GetBrickCutRow. A new prop needs a row
  // here as well as a case in StockText.
  const std::pair<engine::Ref<engine::Text>*, int> rows[] = {
      {&textOwnRocket, props->GetBrickCutValue()}, {&textOwnPlane, props->GetBrickCutRow()},
      {&textOwnMoveUp, props->GetMoveUp()},        {&textOwnRandomProp, props->GetRandomProp()},
      {&textOwnIron, props->GetAddIron()},         {&textOwnAddBall, props->GetAddBalls()},
      {&textOwnDoubleLife, props->GetDoubleLife()}, {&textOwnSuperAim, props->GetSuperAim()}};
  for (const auto& [text, count] : rows)
    if (engine::Text* t = text->Get()) t->SetText(std::to_string(count));
}

void UIStore::RefreshDiamond() { metaview::SetCoinsText(textDiamond.Get()); }

void UIStore::RefreshIAPStore() {
  DataIAPManager* iap = DataIAPManager::Instance();
  // Counts diamond entries, not list positions. If a list holds another kind first and then three
  // diamond entries, the first two of these fill tiles 0 and 1 and the third ends the loop.
  size_t tile = 0;
  if (iap)
    for (const DataIAPItem& entry : iap->GetIAPItems()) {
      if (entry.Type != MyReward::RewardType_Diamond) continue;
      if (tile >= mDiamondItems.size()) break;
      if (UIStoreDiamondItem* item = mDiamondItems[tile].Get()) {
        // An earlier refresh may have hidden this tile for want of an entry.
        item->gameObject()->SetActive(true);
        item->SetData(entry, static_cast<int>(tile));
        engine::Ref<UIStore> self(this);
        // Assigned anew at each refresh, which replaces the former callback, so one press is
        // reported once.
        item->onBuyCallback = [self](const std::string& id, int index) {
          if (self) self->OnDiamondItemBuy(id, index);
        };
      }
      // Moves on even if the tile itself is gone, which keeps the index in step with mDiamondItems
      // and the dots.
      ++tile;
    }
  // Tiles without an entry are no pages.
  for (size_t i = 0; i < mDiamondItems.size(); ++i) {
    // Without a manager the count is still 0, so all tiles and dots are hidden.
    if (i >= tile)
      if (UIStoreDiamondItem* item = mDiamondItems[i].Get()) item->gameObject()->SetActive(false);
    if (i < offerDots.size() && offerDots[i]) offerDots[i]->SetActive(i < tile);
  }
  SetPacksBuyState();
}

void UIStore::SetPacksBuyState() {
  DataIAPManager* iap = DataIAPManager::Instance();
  // With no manager the ads count as not removed, so the spacer stays and the taller content is
  // used.
  const bool removed = iap && iap->HadBuyRemoveAds();
  for (const auto& spacer : mEmptyItems)
    if (spacer) spacer->SetActive(!removed);
  if (engine::RectTransform* content = scrollTransform.Get())
    content->SetSizeDelta(removed ? kContentWithoutAdsOffer : kContentWithAdsOffer);
}

// The count goes up first, because the tiles are then told to refresh what they show of it.
void UIStore::RefreshAdWatchDiamond() {
  if (DataUser* user = DataUser::Instance()) user->AddWatchAdTimesInStore();
  for (const auto& item : mDiamondItems)
    if (auto* video = dynamic_cast<UIStoreAdDiamondItem*>(item.Get())) video->RefreshWatchAdTimes();
}

void UIStore::SetDiamondsParticleState(bool show) {
  for (const auto& item : mDiamondItems)
    if (item) item->ShowParticle(show);
}

void UIStore::OnDiamondItemBuy(const std::string& id, int index) {
  DataIAPManager* iap = DataIAPManager::Instance();
  const DataIAPItem* entry = iap ? iap->GetIAPItem(id) : nullptr;
  // The start of the flight is noted now, at the press, for OnPurchasingSuccess to use after the
  // video. An index outside the list keeps the position from before.
  if (index >= 0 && static_cast<size_t>(index) < mDiamondItems.size())
    if (UIStoreDiamondItem* tile = mDiamondItems[static_cast<size_t>(index)].Get())
      diamondBeginPosition = tile->image ? tile->image->transform().position() : tile->transform().position();
  if (!entry) {
    engine::Log::Write("buy item : " + id + " not found!");
    return;
  }
  // Entries that are not paid for by a video end here, with nothing given.
  if (entry->Mode != MyReward::RewardGet_AdVideoWatach) return;
  engine::Log::Write("RewardGet_AdVideoWatach!");
  // A press while a video is on its way, or past today's two, starts nothing.
  if (videoPending || WatchedToday() >= UIStoreAdDiamondItem::kDailyVideos) return;
  // Set before the video is asked for: if the callback came during that call, setting it
  // afterwards would leave it true and block later presses.
  videoPending = true;
  engine::Ref<UIStore> self(this);
  // The video ends much later, so the callback works on its own copy of the entry instead of a
  // pointer into the manager's data.
  const DataIAPItem item = *entry;
  const bool asked = metaview::WatchVideo([self, item](bool watched) {
    engine::Log::Write(std::string("RewardGet_AdVideoWatach Callback:") + (watched ? "True" : "False"));
    // Cleared before the result is looked at, so a video broken off leaves the tile ready for
    // another try.
    if (self) self->videoPending = false;
    if (!watched) return;
    // A watched video always pays, even when the store is gone meanwhile.
    if (DataUser* user = DataUser::Instance()) {
      if (item.Rewards) user->AddRewards(*item.Rewards);
      // With the store alive, the video is counted by RefreshAdWatchDiamond on the way through
      // OnPurchasingSuccess; counting it here as well would use up two of the day's videos.
      if (!self) user->AddWatchAdTimesInStore();
    }
    // The reward is already in the user's record, so the counter refresh after the flight reads
    // the new balance.
    if (self) self->OnPurchasingSuccess(item);
    if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogRSCoin("SourceVideo", static_cast<float>(item.Count));
  });
  // No video was started, so the flag is taken back to let the player press again.
  if (!asked) videoPending = false;
}

// Shows and logs a purchase but grants nothing; the caller has added the rewards before.
void UIStore::OnPurchasingSuccess(const DataIAPItem& entry) {
  SetPacksBuyState();
  // Off here and on again further down, so the sparkles start anew for a repeated purchase. An
  // entry without rewards leaves after this with them off.
  SetDiamondsParticleState(false);
  if (!entry.Rewards || entry.Rewards->empty()) return;
  metaview::PlayBuy();
  DoGetPropAni(mDiamondIcon.Get(), diamondBeginPosition, kDiamondCopies, true);
  SetDiamondsParticleState(true);
  if (PlinkoraAnalysis* a = metaview::Analysis()) a->LogRSAddRewards(*entry.Rewards, "SourceIAP");
  // Counts the video and updates the tiles, so this must run once per watched video.
  if (entry.Mode == MyReward::RewardGet_AdVideoWatach) RefreshAdWatchDiamond();
  // Tells the close callback that diamonds were received, which keeps it from offering more.
  isBuyDiamond = true;
}

// Sends copies from a point to the target in three phases: they spread for 0.2 seconds, fly
// straight for 0.5, and end in a shine. A missing target ends the call at once, so the refresh
// asked for by doneCallback does not happen either.
void UIStore::DoGetPropAni(engine::Transform* target, engine::Vec3 from, int copies, bool doneCallback) {
  if (!target) return;
  auto anim = RewardAnimation::Make();
  anim->SetBeginAnimation(RewardAnimation::BeginAnimationType::disperse, kBeginSeconds)
      .SetMainAnimation(kFlightSeconds, kFlightPause, "", RewardAnimation::MainAnimationType::straight)
      .SetEndAnimation(RewardAnimation::EndAnimationType::shine, kEndPulse);
  if (doneCallback) {
    engine::Ref<UIStore> self(this);
    // The counters are read again when the animation is done, so the numbers change as the copies
    // arrive and not before. Callers passing false must refresh them on their own.
    anim->SetAniDoneCallback([self] {
      if (!self) return;
      self->RefreshOwnProps();
      self->RefreshDiamond();
    });
  }
  anim->PlayAnimaition(target, &transform(), {1, 1, 1}, from, copies);
}
