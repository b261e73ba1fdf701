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

class UIDialog;
class UIFloatDialog;

namespace popupkit {

inline constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kGold{1, 0.84f, 0.34f, 1};

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                            engine::Vec2 size);
// A rectangle that fills its parent.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent);
engine::Image* Picture(engine::RectTransform* r, const std::string& sprite, bool sliced = false);
engine::Text* Caption(engine::RectTransform* r, int size, engine::Color color = kInk, bool outlined = false);
// A coloured button ("Textures/UI/btn_green"...) with a caption; onClick runs on every click.
UIButton* Button(engine::RectTransform* r, const std::string& sprite, const std::string& caption,
                 std::function<void()> onClick, int captionSize = 36);
// A button showing only an icon.
UIButton* IconButton(engine::RectTransform* r, const std::string& sprite, std::function<void()> onClick);
engine::TweenComponent* Tween(engine::SceneObject* o, engine::TweenComponent::Kind kind, engine::Vec3 from,
                              engine::Vec3 to, float seconds);

// The shade over the screen below (it also keeps touches from reaching it) and the panel with its
// title; the panel pops in as the pop-up's show animation.
engine::RectTransform* Root(const std::string& name);
engine::RectTransform* Panel(engine::RectTransform* root, UIDialog* dialog, engine::Vec2 size, engine::Text** title);

// Calls the dialog's handler on a click while the dialog lives.
template <class D, void (D::*Op)()>
std::function<void()> Call(D* dialog) {
  engine::Ref<D> ref(dialog);
  return [ref] {
    if (D* d = ref.Get()) (d->*Op)();
  };
}

}  // namespace popupkit
