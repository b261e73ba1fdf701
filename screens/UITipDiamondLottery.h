#pragma once
// The slot reel of the win dialog's video reward: diamond amounts roll for five seconds and stop
// on the prize, which the caller has already credited; then the dialog closes itself and runs the
// caller's after-close step.
//   control->ShowTipDiamondLottery(prize, high, low, [] { ... });
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIFloatDialog.h"

class UITipDiamondLottery : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipDiamondLottery")
 public:
  static constexpr float kRowHeight = 98.0f;
  static constexpr float kContentWidth = 324.0f;
  static constexpr int kMinRoll = 27;
  static constexpr int kMaxRoll = 30;
  static constexpr float kRollSeconds = 5.0f;

  engine::Ref<engine::RectTransform> rectContent;
  std::vector<engine::Ref<engine::RectTransform>> transformDiamond;
  std::vector<engine::Ref<engine::Text>> textsDiamond;
  engine::Ref<engine::Text> textDiamondRange;
  engine::Ref<engine::SceneObject> mStartOn, mStartOff;
  int diamondCount = 0;
  int rollCount = 0;
  bool isRolling = false;
  std::vector<int> diamondList;
  int lastIndex = 0;

  void SetGetDiamond(int diamondget, int diamondmax, int diamondmin);
  void SetAfterClsoeCallback(Callback<> cb) { afterCloseCallback = std::move(cb); }
  void BeforeShow() override;
  void AfterShow() override;
  // The cell recycling; being its own per-frame step, the back key does not close the dialog.
  void Update() override;

 private:
  engine::Sequence Roll();
  void SetLamp(bool lit);
};
