#include "screens/PopupKit.h"

#include <utility>

#include "engine/render/Sprite.h"
#include "framework/ui/UIDialog.h"

namespace popupkit {

namespace {
constexpr engine::Color kShade{0, 0, 0, 0.62f};
constexpr float kPopSeconds = 0.25f;
}  // namespace

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                            engine::Vec2 size) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetAnchors(anchor, anchor);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

engine::RectTransform* Fill(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  return r;
}

engine::Image* Picture(engine::RectTransform* r, const std::string& sprite, bool sliced) {
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Load(sprite));
  if (sliced) image->SetType(engine::Image::Type::Sliced);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* Caption(engine::RectTransform* r, int size, engine::Color color, bool outlined) {
  auto* text = r->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  if (outlined) r->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0, 0, 0, 0.6f});
  return text;
}

UIButton* IconButton(engine::RectTransform* r, const std::string& sprite, std::function<void()> onClick) {
  Picture(r, sprite)->SetRaycastTarget(true);
  auto* button = r->gameObject()->AddComponent<UIButton>();
  button->onClick().AddListener(std::move(onClick));
  return button;
}

UIButton* Button(engine::RectTransform* r, const std::string& sprite, const std::string& caption,
                 std::function<void()> onClick, int captionSize) {
  engine::Image* bg = Picture(r, sprite, true);
  bg->SetRaycastTarget(true);
  auto* button = r->gameObject()->AddComponent<UIButton>();
  button->onClick().AddListener(std::move(onClick));
  Caption(Fill("Text", r), captionSize, kWhite, true)->SetText(caption);
  return button;
}

engine::TweenComponent* Tween(engine::SceneObject* o, engine::TweenComponent::Kind kind, engine::Vec3 from,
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

engine::RectTransform* Root(const std::string& name) {
  engine::RectTransform* root = Fill(name, nullptr);
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kShade);
  return root;
}

engine::RectTransform* Panel(engine::RectTransform* root, UIDialog* dialog, engine::Vec2 size, engine::Text** title) {
  engine::RectTransform* panel = Rect("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
  Picture(panel, "Textures/UI/panel_white", true);
  engine::RectTransform* header = Rect("Header", panel, {0.5f, 1}, {0, -10}, {size.x - 40, 96});
  Picture(header, "Textures/UI/panel_header", true);
  if (title) {
    *title = Caption(Fill("Title", header), 40, kWhite, true);
  }
  if (dialog) {
    engine::TweenComponent* pop =
        Tween(panel->gameObject(), engine::TweenComponent::Kind::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, kPopSeconds);
    pop->ease = engine::Ease::OutBack;
    dialog->anims.emplace_back(pop);
  }
  return panel;
}

}  // namespace popupkit
