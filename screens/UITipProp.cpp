/*
 * Shows the prop that a level opens and, on closing, flies the box to the guide button. The
 * builder makes one hidden picture per prop; SetData shows the one whose opening level matches and
 * stores the call that opens the guide. Close puts its own tweens in place of the usual closing
 * and calls DoAfterClose when they end.
 */
#include "screens/UITipProp.h"

#include <iterator>

#include "engine/core/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/UIGameLevel.h"
#include "screens/PopupFrame.h"
#include "screens/PropArt.h"
#include "screens/UIControl.h"

namespace {

// The dialog's pictures, one per prop in the comparing order.
constexpr engine::Ref<engine::SceneObject> UITipProp::*kFields[] = {
    &UITipProp::mCutValue, &UITipProp::mCutRow, &UITipProp::mAddBall, &UITipProp::mDoubleLife,
    &UITipProp::mMoveUp,   &UITipProp::mRandomProp, &UITipProp::mAddIron, &UITipProp::mSuperAim};
// Fields and art are paired by index. This checks only that the counts agree, so the order must be
// kept the same by hand.
static_assert(std::size(kFields) == std::size(propart::kProps));

engine::SceneObject* BuildUITipProp() {
  using namespace screenui;
  auto f = popupui::Frame<UITipProp>("UITipProp", {600, 640}, "New Prop!");
  engine::RectTransform* box = Rect("Box", f.panel, {0.5f, 0.5f}, {0, 20}, {520, 420});
  Picture(box, "Textures/UI/panel_dark", true);
  f.dialog->transformBox = box;
  for (size_t i = 0; i < std::size(kFields); ++i) {
    const propart::Art& p = propart::kProps[i];
    engine::RectTransform* art = Fill(p.sprite, box);
    Picture(Rect("Icon", art, {0.5f, 0.5f}, {0, 50}, {220, 220}), p.sprite);
    popupui::Line(art, "Text", -140, 30, p.text, 480);
    art->gameObject()->SetActive(false);
    f.dialog->*kFields[i] = art->gameObject();
  }
  // The button's own handler is empty because its closing comes from being listed in mCloseBtn.
  f.dialog->mCloseBtn.emplace_back(
      CaptionButton(Rect("Ok", f.panel, {0.5f, 0}, {0, 70}, {260, 100}), "Textures/UI/btn_green", "Got it", 40, [] {}));
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipProp", BuildUITipProp);

}  // namespace

void UITipProp::SetData(int level) {
  // The template hides the rest; these four the dialog hides itself.
  for (auto field : {&UITipProp::mCutValue, &UITipProp::mCutRow, &UITipProp::mAddBall, &UITipProp::mDoubleLife})
    if (this->*field) (this->*field)->SetActive(false);
  for (size_t i = 0; i < std::size(kFields); ++i) {
    // The first match wins. A level that opens no prop shows no picture, yet the guide callback
    // below is still stored.
    if (level != propart::kProps[i].openLevel) continue;
    if (this->*kFields[i]) (this->*kFields[i])->SetActive(true);
    break;
  }
  afterCloseCallback = [level] {
    if (UIControl* control = UIControl::gUIControl) control->ShowTipPropGuide(level);
  };
}

// The argument is ignored, so the flight plays whatever the caller asks for.
void UITipProp::Close(bool) {
  if (!anims.empty() && anims[0]) anims[0]->DOPlayBackwards();
  engine::RectTransform* box = transformBox.Get();
  UIControl* control = UIControl::gUIControl;
  engine::Transform* target = control && control->uiGameLevel ? control->uiGameLevel->transformBtnGuide : nullptr;
  engine::Ref<UITipProp> self(this);
  auto done = [self] {
    if (self) self->DoAfterClose();
  };
  // With no box there is no tween to wait for, so the closing must be finished here.
  if (!box) {
    done();
    return;
  }
  // Shrinking and moving both wait 0.1 seconds and last 0.3, so they end together after 0.4. Only
  // one of them carries done, which keeps DoAfterClose to a single call.
  auto shrink = engine::DOScale(*box, 0.0f, kFlightSeconds).SetDelay(kFlightDelay).SetLink(this);
  if (!target) {
    // No button to fly to: the box only shrinks away.
    shrink.OnComplete(done);
    return;
  }
  engine::DOMove(*box, target->position(), kFlightSeconds).SetDelay(kFlightDelay).SetLink(this).OnComplete(done);
}
