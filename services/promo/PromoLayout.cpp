/*
 * Creates user interface pieces in code instead of loading them from an asset. NewRect makes the
 * scene object and NewStretched sizes it to its parent; the Add helpers put one graphic on an
 * existing rectangle and return it for further changes. NewButton and NewPicture combine these
 * steps, and KeepClearOfBanner adjusts a finished rectangle's vertical offsets.
 */
#include "services/promo/PromoLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "framework/ui/UIButton.h"

namespace promo_layout {

engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  // The cast holds because the object was created with a RectTransform as its transform.
  return static_cast<engine::RectTransform*>(&o->transform());
}

engine::RectTransform* NewStretched(const std::string& name, engine::Transform* parent) {
  engine::RectTransform* rect = NewRect(name, parent);
  rect->SetAnchors({0, 0}, {1, 1});
  // With the anchors on opposite corners, the size delta is the difference from the parent's size,
  // so zero means an exact fit.
  rect->SetSizeDelta({0, 0});
  return rect;
}

engine::Image* AddShade(engine::RectTransform* rect, float alpha) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, alpha});
  return image;
}

engine::Image* AddPanel(engine::RectTransform* rect, engine::Color color) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Load("Textures/UI/panel_white"));
  image->SetType(engine::Image::Type::Sliced);
  image->SetColor(color);
  return image;
}

engine::Text* AddCaption(engine::RectTransform* rect, const std::string& text, int size, engine::Color color) {
  auto* caption = rect->gameObject()->AddComponent<engine::Text>();
  caption->SetText(text);
  caption->SetFontSize(size);
  caption->SetFontStyle(engine::FontStyle::Bold);
  caption->SetColor(color);
  caption->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The caption lies over its button's panel, so it must not catch the press itself.
  caption->SetRaycastTarget(false);
  return caption;
}

engine::Button* NewButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                          engine::Vec2 size, engine::Vec2 pos, engine::Color color) {
  engine::RectTransform* rect = NewRect(name, parent);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  AddPanel(rect, color);
  // An empty caption creates no "Text" child, so code that looks for one must allow for that.
  if (!caption.empty()) AddCaption(NewStretched("Text", rect), caption, 36, engine::Color::White());
  return rect->gameObject()->AddComponent<UIButton>();
}

engine::RawImage* NewPicture(const std::string& name, engine::Transform* parent) {
  engine::RectTransform* rect = NewStretched(name, parent);
  auto* picture = rect->gameObject()->AddComponent<engine::RawImage>();
  // The object starts inactive; whoever supplies the texture has to activate it.
  rect->gameObject()->SetActive(false);
  return picture;
}

// Each case writes both vertical offsets, so a move from top to bottom also clears the old inset,
// while the horizontal offsets are kept. A height of 100 at the top gives a lower offset of 0 and
// an upper one of -100. Custom removes both insets, and a null rectangle is ignored.
void KeepClearOfBanner(engine::RectTransform* rect, Qov::AdBannerPosition position, int bannerHeight) {
  if (!rect) return;
  const float h = static_cast<float>(bannerHeight);
  switch (position) {
    case Qov::AdBannerPosition::Top:
      rect->SetOffsetMin({rect->offsetMin().x, 0});
      rect->SetOffsetMax({rect->offsetMax().x, -h});
      break;
    case Qov::AdBannerPosition::Bottom:
      rect->SetOffsetMin({rect->offsetMin().x, h});
      rect->SetOffsetMax({rect->offsetMax().x, 0});
      break;
    case Qov::AdBannerPosition::Custom:
      rect->SetOffsetMin({rect->offsetMin().x, 0});
      rect->SetOffsetMax({rect->offsetMax().x, 0});
      break;
  }
}

}  // namespace promo_layout
