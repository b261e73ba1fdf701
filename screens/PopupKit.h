#pragma once
// Builders the end-of-level pop-ups share for their object templates: a shaded full-screen root
// with a framed panel, rectangles, pictures, captions, buttons and show animations. Interface
// units of the 720 x 1280 reference canvas.
//   engine::RectTransform* panel = popupkit::Panel(root, {620, 760}, "Stage  12  Completed");
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"
#include "screens/ScreenWidgets.h"

class QovView;
class UIDialog;
class UIFloatDialog;

namespace popupkit {

inline constexpr engine::Color kInk = screenui::kDarkInk;
inline constexpr engine::Color kWhite = screenui::kInk;
inline constexpr engine::Color kGold = screenui::kGold;
// The full-screen views' own back.
inline constexpr engine::Color kViewBack{0.13f, 0.16f, 0.36f, 1};

using screenui::Fill;
using screenui::Rect;
using screenui::Tween;
// A picture that lets the touches through to what lies under it.
engine::Image* Picture(engine::RectTransform* r, const std::string& sprite, bool sliced = false);
engine::Text* Caption(engine::RectTransform* r, int size, engine::Color color = kInk, bool outlined = false);
// A coloured button ("Textures/UI/btn_green"...) with a caption; onClick runs on every click.
UIButton* Button(engine::RectTransform* r, const std::string& sprite, const std::string& caption,
                 std::function<void()> onClick, int captionSize = 36);
// A button showing only an icon.
UIButton* IconButton(engine::RectTransform* r, const std::string& sprite, std::function<void()> onClick);

// The shade over the screen below (it also keeps touches from reaching it) and the panel with its
// title; the panel pops in as the pop-up's show animation.
engine::RectTransform* Root(const std::string& name);
engine::RectTransform* Panel(engine::RectTransform* root, UIDialog* dialog, engine::Vec2 size, engine::Text** title);

// A full-screen view's root on its own back, which also takes the touches meant for the screens
// below; then its top bar with the back button and the title, and the bar's diamond count whose
// icon is a button.
engine::RectTransform* ViewRoot(const std::string& name);
engine::RectTransform* TopBar(engine::RectTransform* root, QovView* view, const std::string& title);
engine::Text* DiamondCount(engine::RectTransform* top, std::function<void()> onIcon);

// Calls the dialog's handler on a click while the dialog lives.
template <class D, void (D::*Op)()>
std::function<void()> Call(D* dialog) {
  return screenui::Call<Op>(dialog);
}

}  // namespace popupkit
