#pragma once
// The continue offer when a brick reaches the dead line: a five-second countdown (250 fixed steps
// after a 0.5 s lead-in) and a rewarded video that continues the level. When the count runs out
// it closes and the lose dialog follows. The count holds while a pop-up or a video covers it.
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"

class UITipContinue : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipContinue")
 public:
  static constexpr int kSeconds = 5;
  static constexpr int kStepsPerSecond = 50;
  static constexpr int kCountSteps = kSeconds * kStepsPerSecond;
  static constexpr float kLeadInSeconds = 0.5f;

  engine::Ref<engine::Text> mCountDownTime;
  engine::Ref<engine::Image> mRingImage;
  int mSeconds = kSeconds;
  engine::SequenceHandle mCountDownTimeCoroutine;
  bool mPauseCountDownTime = false;

  void SignInFloatSonDialog(QovView* floatson) override;
  void SignOutFloatSonDialog(QovView* floatson) override;
  void BeforeShow() override;
  void AfterShow() override;
  // Its own per-frame step: the back key does not close it.
  void Update() override {}

  void WatchVideo();

 private:
  engine::Sequence CountDown();
};
