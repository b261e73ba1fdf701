/*
 * Builds the not-enough-diamonds notice and leads from it to the store. BtnStore stores the store
 * call as the after-close step and then closes, so the two don't overlap.
 */
#include "screens/UITipNoDiamond.h"

#include "engine/core/Templates.h"
#include "gameplay/UIGameLevel.h"
#include "screens/PopupFrame.h"
#include "screens/StoreRoute.h"

namespace {

engine::SceneObject* BuildUITipNoDiamond() {
  using namespace screenui;
  auto f = popupui::Frame<UITipNoDiamond>("UITipNoDiamond", {600, 500}, "No Diamonds");
  Picture(Rect("Diamond", f.panel, {0.5f, 0.5f}, {0, 80}, {110, 110}), "Textures/UI/icon_diamond_medium");
  popupui::Line(f.panel, "Text", -30, 34, "You do not have enough diamonds.");
  CaptionButton(Rect("Store", f.panel, {0.5f, 0}, {0, 90}, {300, 110}), "Textures/UI/btn_green", "Get More", 42,
                Call<&UITipNoDiamond::BtnStore>(f.dialog));
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipNoDiamond", BuildUITipNoDiamond);

}  // namespace

void UITipNoDiamond::BtnStore() {
  auto* game = dynamic_cast<UIGameLevel*>(StoreRoute::ShowingGameLevel());
  // The game screen is tested before the latch, so a tap while it isn't showing does nothing and
  // leaves the button usable.
  if (!game || !TryLatchAction()) return;
  engine::Ref<UIGameLevel> gameRef(game);
  afterCloseCallback = [gameRef] {
    if (UIGameLevel* g = gameRef.Get()) g->ShowStore();
  };
  Close(true);
}
