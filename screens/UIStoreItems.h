#pragma once
// The store's tiles: a props tile sells a pack of the eight props or five of one prop for
// diamonds; a diamond tile shows a catalogue entry got by rewarded video, the video variant with
// its count of today's store videos out of two.
//   tile->SetData(*iap->GetIAPItem("plinkora.video.diamonds"), 0);
#include <functional>
#include <string>
#include <vector>

#include "data/records/DataIAPManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"

enum class StoreItemType { pack = 0, rocket = 1, plane = 2, addball = 3, addiron = 4, randomprop = 5, doublelife = 6,
                           moveup = 7, supreaim = 8 };

class UIStoreItem : public engine::Component {
  ENGINE_TYPE_NAME("UIStoreItem")
 public:
  static constexpr int kSingleCount = 5;

  engine::Ref<engine::Text> textPrice;
  engine::Ref<engine::Transform> AniBeginTransfrom;
  StoreItemType itemType = StoreItemType::pack;
  int price = 0;
  std::string propDesc;
  int rewardType = 0;
  std::vector<engine::Ref<engine::Transform>> aniObjects;
  // Set by the store: where flying props land and what to refresh after the last.
  std::function<void()> onAniDone;

  void Init();
  void SetAniObjects(const std::vector<engine::Ref<engine::Transform>>& list) { aniObjects = list; }
  void SetAniObjects(const engine::Ref<engine::Transform>& one) { aniObjects = {one}; }
  void BtnBuyProp();
  // The grant the pay prompt's step makes once the price is taken.
  void OnPaid();

  // Price, description and reward code of a tile kind.
  static void Describe(StoreItemType type, int& price, std::string& desc, int& rewardType);
};

class UIStoreDiamondItem : public engine::Component {
  ENGINE_TYPE_NAME("UIStoreDiamondItem")
 public:
  engine::Ref<engine::Text> countText, discountText;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::SceneObject> discountGo, videoAdGet, particleGo;
  engine::Ref<UIButton> buyBtn;
  int listIndex = 0;
  std::string iapId;
  std::function<void(const std::string& id, int index)> onBuyCallback;
  bool isInit = false;

  void Init();
  virtual void SetData(const DataIAPItem& entry, int index);
  virtual void SetPriceActive(int mode);
  void SetBuyBtnState(bool enabled);
  void OnBuyBtnClick();
  void ShowParticle(bool show);
};

class UIStoreAdDiamondItem : public UIStoreDiamondItem {
  ENGINE_TYPE_NAME("UIStoreAdDiamondItem")
 public:
  static constexpr int kDailyVideos = 2;

  engine::Ref<engine::Text> textVideoLimited;
  engine::Ref<engine::SceneObject> mLock;

  void SetData(const DataIAPItem& entry, int index) override;
  void SetPriceActive(int mode) override;
  void RefreshWatchAdTimes();
};
