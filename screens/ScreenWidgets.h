#pragma once
// Small builders the screens' object templates share: rectangles, pictures, labels, buttons and
// tweens in interface units of the 720 x 1280 reference canvas.
//   auto* play = screenui::Button(screenui::Rect("Play", root, {0.5f, 0}, {0, 200}, {300, 110}),
//                                 "Textures/UI/btn_green", [ref] { ... });
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"

namespace screenui {

inline constexpr engine::Color kInk{1, 1, 1, 1};
inline constexpr engine::Color kDarkInk{0.16f, 0.18f, 0.24f, 1};
inline constexpr engine::Color kGold{1, 0.84f, 0.34f, 1};

// A rectangle anchored at one point of its parent.
inline engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                   engine::Vec2 pos, engine::Vec2 size) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetAnchors(anchor, anchor);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

// A rectangle filling its parent.
inline engine::RectTransform* Fill(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  return r;
}

inline engine::Image* Picture(engine::RectTransform* r, const char* sprite, bool sliced = false) {
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Load(sprite));
  if (sliced) image->SetType(engine::Image::Type::Sliced);
  return image;
}

inline engine::Text* Label(engine::RectTransform* r, int size, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                           engine::Color color = kInk, bool outline = true) {
  auto* text = r->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetAlignment(align);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  if (outline) r->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0, 0, 0, 0.6f});
  return text;
}

template <class F>
UIButton* Button(engine::RectTransform* r, const char* sprite, F onClick) {
  Picture(r, sprite);
  auto* button = r->gameObject()->AddComponent<UIButton>();
  button->onClick().AddListener(std::move(onClick));
  return button;
}

// A button picture with a caption over it.
template <class F>
UIButton* CaptionButton(engine::RectTransform* r, const char* sprite, const std::string& caption, int size, F onClick) {
  UIButton* button = Button(r, sprite, std::move(onClick));
  Label(Fill("Text", r), size)->SetText(caption);
  return button;
}

inline engine::TweenComponent* Tween(engine::SceneObject* o, engine::TweenComponent::Kind kind, engine::Vec3 from,
                                     engine::Vec3 to, float seconds) {
  auto* t = o->AddComponent<engine::TweenComponent>();
  t->kind = kind;
  t->from = from;
  t->to = to;
  t->useFrom = true;
  t->duration = seconds;
  t->autoPlay = false;
  return t;
}

// Calls an operation of the component when its button is pressed; the component may be gone.
template <auto Op, class T>
auto Call(T* owner) {
  engine::Ref<T> ref(owner);
  return [ref] {
    if (ref) (ref.Get()->*Op)();
  };
}

}  // namespace screenui
