#pragma once
// The pop-up that shows rewards just received (the caller has granted them already), under
// "Congratulations!\nGet Gift!", and can offer to double them for a rewarded video; the plain
// button fades in after a while so the offer is seen first.
//   control->ShowTipGetGift(20, MyReward::RewardType_Diamond, true, nullptr);
#include <vector>

#include "data/records/QovReward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIFloatDialog.h"

class UITipGetGift : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipGetGift")
 public:
  static constexpr float kPlainButtonDelay = 2.5f;
  static constexpr float kPlainButtonFade = 1.0f;

  std::vector<engine::Ref<engine::SceneObject>> mGifts;
  std::vector<engine::Ref<engine::Image>> imgIcons;
  std::vector<engine::Ref<engine::Text>> mTipsNums;
  engine::Ref<engine::Text> mTipsDesc;
  engine::Ref<UIButton> mAdButton, mGetButton;
  engine::Ref<engine::Image> imgGetButton;
  engine::Ref<engine::Text> textGetButton;
  std::vector<QovReward> qovRewards;
  bool showDouble = false;

  void Awake() override;
  void AfterShow() override;
  void SetGiftText(const std::vector<QovReward>& rewards, bool showdouble);
  void SetGiftText(int count, int type, bool showdouble);
  void SetCloseCallBack(Callback<> cb) { afterCloseCallback = std::move(cb); }
  void OKBtn();
  void AdBtn();

 private:
  engine::Sequence FadeInPlainButton();
};

class UITipVipGift : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipVipGift")
 public:
  static constexpr int kDiamonds = 500;

  std::vector<engine::Ref<engine::SceneObject>> mProps;
  engine::Ref<engine::SceneObject> mBtnCollect, mBtnCollected;
  int propRewardType = 0;

  void BeforeShow() override;
  void RefreshCollectBtn();
  void BtnCollect();
  // The prop of a weekday (Sunday 0); days past the table take Sunday's.
  static int WeekdayProp(int weekday);
};
