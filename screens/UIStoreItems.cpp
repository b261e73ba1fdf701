/*
 * Sells props for diamonds and shows diamond tiles from the catalogue. A props tile looks up its
 * price, text and reward code from its type, passes them to the pay prompt, and grants the props
 * in the prompt's callback; only then does OnPaid play the sound and the flight into the store
 * page. A diamond tile grants nothing itself: it reports a press with its entry id and index
 * through onBuyCallback. The video variant also takes the day's count from UIStore and locks
 * itself once the limit is reached.
 */
#include "screens/UIStoreItems.h"

#include <utility>

#include "data/records/DataUser.h"
#include "screens/MetaView.h"
#include "screens/MyReward.h"
#include "screens/UIControl.h"
#include "screens/UIStore.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

constexpr const char* kShopSource = "SourceShopBuy";
constexpr int kPackPrice = 600;
constexpr int kPropPrice = 400;
constexpr int kMoveUpPrice = 200;

// Null when there is no control or its uiStore is not a UIStore, so callers check before using it.
UIStore* Store() {
  UIControl* c = metaview::Control();
  return c ? dynamic_cast<UIStore*>(c->uiStore.Get()) : nullptr;
}

}  // namespace

// The enum value is the row index, so the rows must stay in StoreItemType order: moveup is 7 and
// picks the eighth row, 200 diamonds. The pack's reward code of 0 is a placeholder, as the pack
// branch in BtnBuyProp never reads it.
void UIStoreItem::Describe(StoreItemType type, int& price, std::string& desc, int& reward) {
  struct Row {
    int price;
    const char* desc;
    int reward;
  };
  static constexpr Row kRows[] = {
      {kPackPrice, "Prop Packet!", 0},
      {kPropPrice, "Halve Bricks Rank!", MyReward::RewardType_Prop_BricksCut},
      {kPropPrice, "Break Bottom Bricks!", MyReward::RewardType_Prop_RowCut},
      {kPropPrice, "Extra 50 Balls!", MyReward::RewardType_Prop_AddBall},
      {kPropPrice, "Add iron bricks line!", MyReward::RewardType_Prop_AddIron},
      {kPropPrice, "Add random prop!", MyReward::RewardType_Prop_RandomProp},
      {kPropPrice, "Double Life!", MyReward::RewardType_Prop_BallLife},
      {kMoveUpPrice, "Bricks go up one line!", MyReward::RewardType_Prop_MoveUp},
      {kPropPrice, "Super Aim!", MyReward::RewardType_Prop_SuperAim},
  };
  const Row& row = kRows[static_cast<int>(type)];
  price = row.price;
  desc = row.desc;
  reward = row.reward;
}

// Needs itemType set first. BtnBuyProp later charges the price cached here, so a changed type
// needs another Init.
void UIStoreItem::Init() {
  Describe(itemType, price, propDesc, rewardType);
  if (engine::Text* t = textPrice.Get()) t->SetText(std::to_string(price));
}

void UIStoreItem::BtnBuyProp() {
  UIControl* control = metaview::Control();
  if (!control) return;
  engine::Ref<UIStoreItem> self(this);
  // Type and reward are copied so that the grant does not read the tile, which may be gone when
  // the prompt answers; self serves only the OnPaid call.
  const StoreItemType type = itemType;
  const int reward = rewardType;
  control->ShowPayConfirm(propDesc, price, [self, type, reward] {
    // The price is gone by now: the props are granted whatever became of the tile.
    DataUser* user = DataUser::Instance();
    PlinkoraAnalysis* analysis = metaview::Analysis();
    if (type == StoreItemType::pack) {
      std::vector<QovReward> rewards;
      // Walks the reward codes from BricksCut to MoveUp inclusive, which relies on the pack's
      // props having consecutive codes.
      for (int code = MyReward::RewardType_Prop_BricksCut; code <= MyReward::RewardType_Prop_MoveUp; ++code)
        rewards.emplace_back(code, UIStore::kPackCopies);
      if (user) user->AddRewards(rewards);
      if (analysis) analysis->LogRSAddRewards(rewards, kShopSource);
    } else {
      const QovReward r(reward, kSingleCount);
      if (user) user->AddReward(r);
      if (analysis) analysis->LogRSAddReward(r, kShopSource);
    }
    if (self) self->OnPaid();
  }, true);
}

// Only the show after a sale, since the callback in BtnBuyProp has already added the rewards.
// Without a store the sound still plays and the rest is skipped.
void UIStoreItem::OnPaid() {
  UIStore* store = Store();
  metaview::PlayBuy();
  const engine::Vec3 from = AniBeginTransfrom ? AniBeginTransfrom->position() : transform().position();
  if (!store) return;
  if (itemType == StoreItemType::pack) {
    // Only the last target passes true, so a pack of eight flights asks for the done callback
    // once, at i = 7.
    for (size_t i = 0; i < aniObjects.size(); ++i)
      if (engine::Transform* target = aniObjects[i].Get())
        store->DoGetPropAni(target, from, UIStore::kPackCopies, i + 1 == aniObjects.size());
    store->RefreshDiamond();
  } else {
    store->RefreshDiamond();
    if (!aniObjects.empty())
      if (engine::Transform* target = aniObjects.front().Get()) store->DoGetPropAni(target, from, kSingleCount, true);
  }
}

void UIStoreDiamondItem::Init() {
  // SetData calls Init on every refill; without this guard each refill would add a listener and
  // one press would report several buys.
  if (isInit) return;
  isInit = true;
  if (UIButton* b = buyBtn.Get()) {
    engine::Ref<UIStoreDiamondItem> self(this);
    b->onClick().AddListener([self] {
      if (self) self->OnBuyBtnClick();
    });
  }
}

void UIStoreDiamondItem::SetData(const DataIAPItem& entry, int index) {
  Init();
  listIndex = index;
  iapId = entry.Id;
  if (engine::Text* t = discountText.Get()) t->SetText("+" + entry.Desc);
  if (engine::SceneObject* o = discountGo.Get()) o->SetActive(!entry.Desc.empty());
  // The first listed reward gives the shown amount; a null or empty list falls back to the entry's
  // own Count.
  const int count = entry.Rewards && !entry.Rewards->empty() ? entry.Rewards->front().count : entry.Count;
  if (engine::Text* t = countText.Get()) t->SetText("X" + std::to_string(count));
  SetPriceActive(entry.Mode);
}

void UIStoreDiamondItem::SetPriceActive(int mode) {
  if (engine::SceneObject* o = videoAdGet.Get()) o->SetActive(mode == MyReward::RewardGet_AdVideoWatach);
}

void UIStoreDiamondItem::SetBuyBtnState(bool enabled) {
  if (UIButton* b = buyBtn.Get()) b->SetInteractable(enabled);
}

void UIStoreDiamondItem::OnBuyBtnClick() {
  if (onBuyCallback) onBuyCallback(iapId, listIndex);
}

void UIStoreDiamondItem::ShowParticle(bool show) {
  if (engine::SceneObject* o = particleGo.Get()) o->SetActive(show);
}

void UIStoreAdDiamondItem::SetData(const DataIAPItem& entry, int index) {
  // The base fills the tile first, then the day's count decides the lock and the button.
  UIStoreDiamondItem::SetData(entry, index);
  RefreshWatchAdTimes();
}

void UIStoreAdDiamondItem::SetPriceActive(int mode) { UIStoreDiamondItem::SetPriceActive(mode); }

void UIStoreAdDiamondItem::RefreshWatchAdTimes() {
  const int n = UIStore::WatchedToday();
  const bool spent = n >= kDailyVideos;
  // The shown count is capped at the limit: 1 watched gives "1/2" and an open tile, 3 watched
  // gives "2/2" and a locked one.
  if (engine::Text* t = textVideoLimited.Get())
    t->SetText(std::to_string(spent ? kDailyVideos : n) + "/" + std::to_string(kDailyVideos));
  if (engine::SceneObject* o = mLock.Get()) o->SetActive(spent);
  SetBuyBtnState(!spent);
}
