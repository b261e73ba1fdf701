#pragma once
// The daily draw: a wheel of eight reward slots spun five times a day, the first spin free and
// the others each after a rewarded video. The highlight runs round, slows and stops on the slot
// drawn; the reward is granted, then shown with a doubling offer. Every 100 spins in all give 80
// diamonds more.
//   UIControl::gUIControl->ShowTipDailyDraw();
#include <random>
#include <vector>

#include "data/records/QovDailyDrawMgr.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIFloatDialog.h"

class UIDailyDrawItem : public engine::Component {
  ENGINE_TYPE_NAME("UIDailyDrawItem")
 public:
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::SceneObject> highlight;

  void SetData(const QovDailyDraw& slot);
  void SetHighlight(bool on);
};

class UITipDailyDraw : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipDailyDraw")
 public:
  static constexpr int kSlots = 8;
  static constexpr int kBigReward = 80;

  std::vector<engine::Ref<UIDailyDrawItem>> items;
  engine::Ref<engine::Text> videoRemainTimeText;
  engine::Ref<engine::SceneObject> rewardVideoGet;
  engine::Ref<UIButton> drawButton, closeButton;
  engine::Ref<engine::Transform> drawInfoTrans;
  engine::Ref<engine::Text> totalDrawText;
  bool isDrawing = false;
  std::mt19937 random;

  void Awake() override;
  void BeforeShow() override;
  void AfterShow() override;
  void BackKey() override;

  void Refresh();
  void SetDrawState();
  void OnDrawClick();
  void StartDraw();
  engine::Sequence StartDrawAnim(int start, int h, int m, int l, Callback<> complete);
  int SetItemHighlight(int index);
  void CheckMaxTotalDraw() { DoCheckMaxTotalDraw(); }
  void DoCheckMaxTotalDraw();
  void OnCloseClick();
  // The tile the highlight starts on so that h + m + l steps end on `target`.
  static int StartIndex(int target, int steps);
  // The drawn slot paid and counted (reward, quests, the day's and the total count).
  static void GrantDraw(const QovDailyDraw& drawn);
  // The tile lit now; -1 when none.
  int Highlighted() const;

 private:
  engine::Sequence MaxTotalDraw();
  bool videoPending = false;
};
