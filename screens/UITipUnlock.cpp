/*
 * Shows a star count and closes on OK. The template builder stores the label in mStarText, which
 * SetData fills in.
 */
#include "screens/UITipUnlock.h"

#include "engine/core/Templates.h"
#include "screens/PopupFrame.h"

namespace {

engine::SceneObject* BuildUITipUnlock() {
  using namespace screenui;
  auto f = popupui::Frame<UITipUnlock>("UITipUnlock", {600, 460}, "Unlock");
  Picture(Rect("Star", f.panel, {0.5f, 0.5f}, {-60, 30}, {90, 90}), "Textures/UI/icon_star");
  f.dialog->mStarText = Label(Rect("Stars", f.panel, {0.5f, 0.5f}, {50, 30}, {140, 90}), 56, engine::TextAnchor::MiddleLeft);
  CaptionButton(Rect("Ok", f.panel, {0.5f, 0}, {0, 80}, {240, 100}), "Textures/UI/btn_green", "OK", 42,
                Call<&UITipUnlock::OK>(f.dialog));
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipUnlock", BuildUITipUnlock);

}  // namespace

void UITipUnlock::SetData(int star) {
  if (mStarText) mStarText->SetText(std::to_string(star));
}

void UITipUnlock::OK() {
  // The latch lets the first press through, so a quick second press does not start another close.
  if (TryLatchAction()) Close(true);
}
