#pragma once
// The leave-level confirmation: style 1 retries the level, any other style quits to the level map;
// either way an interstitial may show first. Its opener exists but nothing in the game opens it.
//   UIControl::gUIControl->ShowTipLoseLife(1);
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"

class UITipLoseLife : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipLoseLife")
 public:
  static constexpr int kRetry = 1;

  engine::Ref<engine::Text> mTitle;
  engine::Ref<engine::Text> mBtnQuitText;
  int32_t style = 0;

  void BeforeShow() override;
  void AfterShow() override {}
  void BtnRetry();
  void BtnCancel();
  void Retry();
  void Quit();
};
