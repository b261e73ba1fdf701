/*
 * Builds the lives shop and sells its offers. BeforeShow makes one row for each entry of kOffers,
 * and a row's buy button comes back to OnBuy with its price and lives. OnBuy either plays a
 * rewarded video or takes diamonds, adds the lives, then opens the gift dialog, which only reports
 * them. When diamonds are short, ShowStore hides the shop, opens the store over the level map and
 * brings the shop back when the store closes.
 */
#include "screens/UITipLifeShop.h"

#include <algorithm>

#include "data/records/DataLife.h"
#include "data/records/DataUser.h"
#include "engine/core/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "screens/MyReward.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenServices.h"
#include "screens/StoreRoute.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

engine::SceneObject* BuildUITipLifeShop() {
  using namespace screenui;
  auto f = popupui::Frame<UITipLifeShop>("UITipLifeShop", {640, 760}, "Lives");
  engine::RectTransform* view = Rect("Scroll", f.panel, {0.5f, 0.5f}, {0, -40}, {580, 580});
  view->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content = Rect("Content", view, {0.5f, 1}, {0, 0}, {580, 580});
  content->SetPivot({0.5f, 1});
  auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // Four rows of 120, three gaps of 18 and 20 of padding come to 554, so the list fits the 580
  // view.
  layout->SetSpacing(18);
  layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
  layout->SetPadding({0, 0, 10, 10});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetVertical(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
  f.dialog->parent = content;
  f.dialog->mScroll = scroll;
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipLifeShop", BuildUITipLifeShop);

UIControl* Control() { return UIControl::gUIControl; }

void RefreshMapLives() {
  if (UIControl* c = Control())
    if (UILevel* map = c->GetLevelView()) map->UpdateLifeNum();
}

void LogLife(const std::string& action) {
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogRSLife(action);
}

}  // namespace

void UITipLifeShop::BeforeShow() {
  engine::Ref<UITipLifeShop> self(this);
  for (const Offer& offer : kOffers) {
    UITipLifeShopItem* row = UITipLifeShopItem::Create(parent.Get());
    if (!row) continue;
    // The row keeps this callback, so it holds a Ref and tests it instead of trusting a raw
    // pointer to the shop.
    row->SetData(offer.video, offer.lives, offer.price, [self](int price, int reward) {
      if (self) self->OnBuy(price, reward);
    });
    lifeShopItemList.emplace_back(row);
  }
  if (engine::ScrollRect* scroll = mScroll.Get()) {
    scroll->SetVertical(false);
    if (engine::RectTransform* content = scroll->content()) content->SetAnchoredPosition({0, 0});
  }
}

void UITipLifeShop::AfterShow() {
  if (engine::ScrollRect* scroll = mScroll.Get()) scroll->SetVertical(true);
}

void UITipLifeShop::OnBuy(int price, int reward) {
  UIControl* control = Control();
  if (!control) return;
  // Price 0 marks the video offer; the rows pass no other sign of it.
  if (price == 0) {
    if (videoPending) return;
    if (!ScreenServices::IsVideoReady()) {
      control->ShowVideoUnavailable();
      return;
    }
    // Set before the video starts, so more taps are ignored until the callback clears it. The
    // callback clears it for an unfinished video too, which lets the player try again.
    videoPending = true;
    engine::Ref<UITipLifeShop> self(this);
    ScreenServices::ShowRewardedVideo([self, reward](bool finished) {
      if (self) self->videoPending = false;
      if (!finished) return;
      // A video watched to the end pays even when the shop is gone meanwhile.
      if (DataLife* life = DataLife::Instance()) life->AddLife(reward);
      LogLife("VideoBuy");
      if (UIControl* c = Control()) c->ShowTipGetGift(reward, MyReward::RewardType_Life, false, RefreshMapLives);
    });
    return;
  }
  DataUser* user = DataUser::Instance();
  // Having exactly the price is enough: 100 coins buy the 100 offer, while 99 lead to the store.
  if (!user || user->GetUserData().coins < price) {
    ShowStore();
    return;
  }
  if (DataLife* life = DataLife::Instance()) life->AddLife(reward);
  user->ReduceUserCoins(price);
  LogLife("CoinBuy" + std::to_string(price));
  control->ShowTipGetGift(reward, MyReward::RewardType_Life, false, [] {
    if (UIControl* c = Control()) c->UpdateCionsCount();
    RefreshMapLives();
  });
}

void UITipLifeShop::ShowStore() {
  // Does nothing unless the level map is the showing screen and a store view is found, so the shop
  // is never hidden without a way back.
  auto* map = dynamic_cast<UILevel*>(StoreRoute::ShowingLevelMap());
  if (!map || !StoreRoute::StoreView("UITipLifeShop")) return;
  // The shop is hidden, not closed, so its rows are still there when the store closes.
  gameObject()->SetActive(false);
  engine::Ref<UITipLifeShop> self(this);
  engine::Ref<UILevel> mapRef(map);
  // Set before the store opens. Shop and map are held by separate Refs because either may be gone
  // by then: without the shop nothing happens, without the map the shop only reappears.
  StoreRoute::SetCloseCallback([self, mapRef] {
    if (!self) return;
    self->gameObject()->SetActive(true);
    // The map forgot its pop-ups when it showed again; the shop floats over it once more.
    UILevel* m = mapRef.Get();
    if (!m) return;
    auto& sons = m->GetFloatSonDialog();
    // Registers the shop only if the map doesn't list it already, which avoids a second entry.
    if (std::none_of(sons.begin(), sons.end(), [&](const engine::Ref<QovView>& s) { return s.Get() == self.Get(); }))
      m->SignInFloatSonDialog(self.Get());
  });
  map->ShowStore(false);
}
