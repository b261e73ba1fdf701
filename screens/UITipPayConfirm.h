#pragma once
// The pay prompt: what is bought and its price in diamonds. Confirming takes the diamonds and runs
// the buyer's step once the prompt has closed; with too few diamonds it goes the store's way.
//   UIControl::gUIControl->ShowPayConfirm("Continue The Challenge!", 100, onPaid, true);
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIFloatDialog.h"

class UITipPayConfirm : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipPayConfirm")
 public:
  engine::Ref<engine::Text> mGoodsDesc;
  engine::Ref<engine::Text> mPriceText;
  int mPrice = 0;
  Callback<> mConfirmCallback;

  void SetData(const std::string& desc, int price, Callback<> confirmCallback);
  void PayConfirm();
  void ShowStore();
};
