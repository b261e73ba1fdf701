#pragma once
// The lives shop: 5 lives for a video, 10 for 100 diamonds, 20 for 160, 50 for 300. A purchase
// takes effect at once and shows the gift dialog; the shop stays open for another. Too few
// diamonds send the player from the level map to the store, after which the shop comes back.
//   UIControl::gUIControl->ShowTipLifeShop();
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIFloatDialog.h"
#include "screens/UITipLifeShopItem.h"

class UITipLifeShop : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipLifeShop")
 public:
  struct Offer {
    bool video;
    int lives;
    int price;
  };
  static constexpr Offer kOffers[] = {{true, 5, 0}, {false, 10, 100}, {false, 20, 160}, {false, 50, 300}};

  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::ScrollRect> mScroll;
  std::vector<engine::Ref<UITipLifeShopItem>> lifeShopItemList;

  void BeforeShow() override;
  void AfterShow() override;
  void OnBuy(int price, int reward);
  void ShowStore();

 private:
  bool videoPending = false;
};
