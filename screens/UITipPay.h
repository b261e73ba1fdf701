#pragma once
// A pay button whose stored step runs once the pop-up has closed; nothing in the game opens it
// (UIControl::ShoTipPay).
#include "framework/core/Callback.h"
#include "framework/ui/UIFloatDialog.h"

class UITipPay : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipPay")
 public:
  Callback<> mPayCallback;

  void SetData(Callback<> payCB) { mPayCallback = std::move(payCB); }
  void Pay();
};
