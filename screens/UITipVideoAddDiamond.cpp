/*
 * Offers a video for diamonds and, once accepted, closes before anything else opens. WatchVideo
 * puts its follow-up into afterCloseCallback, and that step picks the video or the unavailable
 * notice.
 */
#include "screens/UITipVideoAddDiamond.h"

#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"

namespace {

engine::SceneObject* BuildUITipVideoAddDiamond() {
  using namespace screenui;
  auto f = popupui::Frame<UITipVideoAddDiamond>("UITipVideoAddDiamond", {600, 520}, "Free Diamonds");
  Picture(Rect("Diamond", f.panel, {0.5f, 0.5f}, {0, 90}, {110, 110}), "Textures/UI/icon_diamond_medium");
  // The amount comes from kVideoDiamonds, so the text follows the constant when it changes.
  popupui::Line(f.panel, "Text", -20, 34,
                "Watch a video and get " + std::to_string(UITipVideoAddDiamond::kVideoDiamonds) + " diamonds!");
  engine::RectTransform* watch = Rect("Watch", f.panel, {0.5f, 0}, {0, 90}, {300, 110});
  CaptionButton(watch, "Textures/UI/btn_orange", "   Watch", 42, Call<&UITipVideoAddDiamond::WatchVideo>(f.dialog));
  Picture(Rect("Video", watch, {0, 0.5f}, {56, 0}, {56, 56}), "Textures/UI/icon_video");
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipVideoAddDiamond", BuildUITipVideoAddDiamond);

}  // namespace

void UITipVideoAddDiamond::WatchVideo() {
  if (!TryLatchAction()) return;
  // Keeps a callback the opener may have set; the new one runs it first, then goes on to the
  // video.
  Callback<> before = std::move(afterCloseCallback);
  afterCloseCallback = [before = std::move(before)] {
    if (before) before();
    // Only the device has rewarded videos.
    if (engine::Platform::Profile() != engine::PlatformProfile::Player) return;
    UIControl* control = UIControl::gUIControl;
    if (!control) return;
    // Readiness is asked after the close rather than at the press, so the choice rests on the
    // state at that moment.
    if (ScreenServices::IsVideoReady()) control->ShowVideoOpen();
    else control->ShowVideoUnavailable();
  };
  Close(true);
}
