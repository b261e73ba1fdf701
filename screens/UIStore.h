#pragma once
// The store: a props page (the eight-prop pack and five of one prop, for diamonds) and a diamonds
// page (catalogue entries got by rewarded video, two store videos a day). Made once, only hidden;
// opened as a caller's child view.
//   store->SetShowPage(false);  map->SetSonDialog(store);  map->Close(false);
#include <vector>

#include "data/records/DataIAPManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "screens/MetaView.h"
#include "screens/ScrollPage.h"
#include "screens/UIStoreItems.h"

class UIStore : public MetaView {
  ENGINE_TYPE_NAME("UIStore")
 public:
  static constexpr int kPackCopies = 1;
  static constexpr int kDiamondCopies = 10;
  static constexpr int kTopUpOfferMaxVideos = 1;

  engine::Ref<engine::SceneObject> mPageDiamond, mPageProp;
  engine::Ref<engine::SceneObject> mBtnPropOn, mBtnPropOff, mBtnDiamondOn, mBtnDiamondOff;
  engine::Ref<engine::Text> textDiamond;
  engine::Ref<engine::Transform> mDiamondIcon;
  engine::Ref<engine::Text> textOwnRocket, textOwnPlane, textOwnMoveUp, textOwnRandomProp, textOwnIron, textOwnAddBall,
      textOwnDoubleLife, textOwnSuperAim;
  std::vector<engine::Ref<engine::Transform>> ownPropItems;
  std::vector<engine::Ref<UIStoreItem>> uiStoreItems;
  engine::Ref<engine::RectTransform> scrollTransform;
  std::vector<engine::Ref<UIStoreDiamondItem>> mDiamondItems;
  std::vector<engine::Ref<engine::SceneObject>> mEmptyItems;
  engine::Vec3 diamondBeginPosition{};
  bool isBuyDiamond = false;
  // The diamond tiles' pager and its page dots.
  engine::Ref<ScrollPage> offerPager;
  std::vector<engine::Ref<engine::SceneObject>> offerDots;

  void Awake() override;
  void InitWidgets() override;
  void BeforeShow() override;

  void SetShowPage(bool isProp);
  void SetCloseCallback(Callback<> cb);
  void BtnPageProp();
  void BtnPageDiamond();
  void RefreshOwnProps();
  void RefreshDiamond();
  void RefreshIAPStore();
  void SetPacksBuyState();
  void RefreshAdWatchDiamond();
  void SetDiamondsParticleState(bool show);
  void OnDiamondItemBuy(const std::string& id, int index);
  void OnPurchasingSuccess(const DataIAPItem& entry);
  void DoGetPropAni(engine::Transform* target, engine::Vec3 from, int copies, bool doneCallback);
  bool IsPropPageShown() const;
  // A store video whose result has not come yet: another press waits for it.
  bool VideoPending() const { return videoPending; }

  // Store videos watched today (after the day's reset).
  static int WatchedToday();

 private:
  bool showProp = true;
  bool videoPending = false;
};
