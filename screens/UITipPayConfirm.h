#pragma once
// The pay prompt: what is bought and its price in diamonds. Confirming takes the diamonds and,
// once the prompt has closed, runs the buyer's step; too few diamonds send the player to the store
// and keep the prompt for a second try, which compares the price again.
//   UIControl::gUIControl->ShowPayConfirm("Super Aim!", 100, onPaid, true);
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIFloatDialog.h"

class UITipPayConfirm : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipPayConfirm")
 public:
  engine::Ref<engine::Text> mGoodsDesc;
  engine::Ref<engine::Text> mPriceText;
  int32_t mPrice = 0;
  Callback<> mConfirmCallback;

  void SetData(const std::string& desc, int price, Callback<> confirmCallback);
  void PayConfirm();
  void ShowStore();

 private:
  // The pop-ups hidden while the store is open over the in-game screen.
  std::vector<engine::Ref<engine::SceneObject>> hiddenPopups;
};
