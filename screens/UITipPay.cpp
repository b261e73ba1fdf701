/*
 * Builds a small payment prompt whose button closes it and then runs the step stored in
 * mPayCallback.
 */
#include "screens/UITipPay.h"

#include "engine/core/Templates.h"
#include "screens/PopupFrame.h"

namespace {

engine::SceneObject* BuildUITipPay() {
  using namespace screenui;
  auto f = popupui::Frame<UITipPay>("UITipPay", {600, 440}, "Pay");
  popupui::Line(f.panel, "Text", 30, 34, "Go on with the payment?");
  CaptionButton(Rect("Pay", f.panel, {0.5f, 0}, {0, 80}, {240, 100}), "Textures/UI/btn_green", "Pay", 42,
                Call<&UITipPay::Pay>(f.dialog));
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipPay", BuildUITipPay);

}  // namespace

void UITipPay::Pay() {
  if (!TryLatchAction()) return;
  // The closure takes its own copy, so it needs nothing from the dialog after closing; an empty
  // step is skipped.
  Callback<> pay = mPayCallback;
  afterCloseCallback = [pay] {
    if (pay) pay();
  };
  Close(true);
}
