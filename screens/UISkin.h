#pragma once
// The skin view: the 39 ball skins, three to a row, each locked, owned, selected or on trial. A
// locked skin opens its unlock pop-up (video, diamonds or levels; diamond and level skins can be
// tried after a video). Made once at start-up, opened as the level map's child view.
//   skin->CheckSkinUnlock();   // level skins the player's progress has reached become owned
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIScrollRectController.h"
#include "screens/MetaView.h"

class UISkinItem;

class UISkin : public MetaView {
  ENGINE_TYPE_NAME("UISkin")
 public:
  static constexpr int kPerRow = 3;
  static constexpr int kRowsBefore = 2;
  static constexpr float kRowHeight = 250.0f;

  engine::Ref<engine::Text> mCoin;
  engine::Ref<UIScrollRectControllerFixed> mScrollController;
  engine::Ref<engine::RectTransform> mContent;
  std::vector<int> mAllThemes;
  std::vector<engine::Ref<UISkinItem>> mSkinItemList;
  int mCurrentThemeIndex = 0;
  engine::Ref<UISkinItem> mSelectedItem;

  void Awake() override;
  void InitWidgets() override;
  void BeforeShow() override;

  static void CheckSkinUnlock();
  void CreateItems();
  void UpdateCoinsNum();
  void UpdateSelectedItem(UISkinItem* item);
  void ShowStore() { ShowStoreChild(); }
};

class UISkinItem : public UIItem {
  ENGINE_TYPE_NAME("UISkinItem")
 public:
  static constexpr int kUnlockVideo = 0;
  static constexpr int kUnlockDiamond = 1;
  static constexpr int kUnlockLevel = 2;

  engine::Ref<engine::SceneObject> mOpen, mSelected, mLock;
  engine::Ref<engine::Image> mOpenImgs, mSelectedImgs, mLockedImgs;
  engine::Ref<engine::SceneObject> mPriceItem, mVideoItem, mLevelItem, mTryItem;
  std::vector<engine::Ref<engine::SceneObject>> mSizes;
  engine::Ref<engine::Text> mlevelText, mPriceText;
  int mPrice = 0;
  int mId = 0;
  int mState = 0;
  bool mCanUpdate = false;
  int mUnlockIndex = kUnlockVideo;

  static UISkinItem* Create(engine::Transform* parent);
  void SetData(int id) { mId = id; }
  void SetSuit();
  void UpdateState(bool show) override;
  void UpdateData(int state) {
    mState = state;
    mCanUpdate = true;
  }
  void UnlockSkin();
  void PayConfirm();
  void TryConfirm();
  void Select(bool isTry);

  // Size dots for a ball radius: 3 for the largest, 2 for the middle, else 1.
  static int SizeDots(int radius);
};
