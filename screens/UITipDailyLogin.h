#pragma once
// The daily login reward: one day of a fixed cycle each calendar day, shown as day tiles
// (received, available today, not yet), a receive button that turns into a countdown to local
// midnight, and 100 diamonds once a day for a rewarded video.
//   UIControl::gUIControl->ShowDailyLogin(false);
#include <string>
#include <vector>

#include "data/records/QovDailyRewardMgr.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIFloatDialog.h"

class UILoginDayItem : public engine::Component {
  ENGINE_TYPE_NAME("UILoginDayItem")
 public:
  engine::Ref<engine::SceneObject> mCommon, mGot, mGet;
  engine::Ref<engine::Text> mCommonId, mGetId, mRewardCount;
  int mState = 0;
  engine::Ref<engine::Image> mRewardImage;

  void SetData(const QovDailyReward& entry);
  static int GetState(QovDailyReward::State state);
  void ChangeToGot();
};

class UITipDailyLogin : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipDailyLogin")
 public:
  std::vector<engine::Ref<UILoginDayItem>> mLoginDays;
  engine::Ref<UIButton> revevieDailyBtn, watchVideoBtn;
  engine::Ref<engine::Text> dailyGetText, dailyCounterText;
  bool isBegin = false;

  void BeforeShow() override;
  void AfterShow() override {}
  void AfterClose() override;
  void OnReceiveBtnClick();
  void OnVideoBtnClick();
  void RefreshDailyData();
  void SetDailyReceiveBtnState(bool enabled);
  bool IsReceiveBtnEnable() const;
  bool IsVideoBtnEnable() const;
  static void OnDailyRewardReceivedCallback(const QovDailyReward& entry);
  static void OnVideoRewardReceivedCallback(const QovDailyReward& entry);
  void OnDailyNextTimeReceiveCallback(bool ended, int seconds);
  static std::string FormatTime(int seconds);
  void SetIsBegin(bool begin) { isBegin = begin; }
};
