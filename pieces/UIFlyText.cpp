/*
 * Builds a label under an empty root as a template and shows copies of it that float up while
 * fading. The root takes the world position and the tweens move and fade only the label, so
 * placing the text does not disturb its motion. Create comes first; ShowFlyText then sets the text
 * and starts the wait that destroys the copy.
 */
#include "pieces/UIFlyText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "pieces/UIEffectParts.h"

namespace {

constexpr const char* kTemplate = "UIFlyText";
constexpr engine::Vec2 kSize{160, 48};
constexpr int kFontSize = 30;
constexpr float kRise = 70.0f;
// The fade ends at 0.4 + 0.35 = 0.75 s, just before the rise ends at 0.8 s, so the text is never
// seen standing still at the top.
constexpr float kFadeDelay = 0.4f;
constexpr float kFadeSeconds = 0.35f;

engine::SceneObject* BuildUIFlyText() {
  engine::SceneObject* root = pieces::UIObject("UIFlyText", nullptr, kSize);
  auto* fly = root->AddComponent<UIFlyText>();
  engine::SceneObject* label = pieces::UIObject("Text", &root->transform(), kSize);
  fly->mText = label->AddComponent<engine::Text>();
  fly->mText->SetFontSize(kFontSize);
  fly->mText->SetFontStyle(engine::FontStyle::Bold);
  fly->mText->SetAlignment(engine::TextAnchor::MiddleCenter);
  fly->mText->SetColor({1, 0.93f, 0.45f, 1});
  auto* rise = label->AddComponent<engine::TweenComponent>();
  rise->kind = engine::TweenComponent::Kind::LocalMove;
  rise->to = {0, kRise, 0};
  // Makes the target an offset from where the label starts: from local y 0 it ends at 70.
  rise->relative = true;
  rise->duration = pieces::kUIEffectSeconds;
  pieces::FadeOutTween(label, fly->mText, kFadeDelay, kFadeSeconds);
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildUIFlyText);

UIFlyText* UIFlyText::Create(engine::Transform* parent) {
  UIFlyText* fly = engine::Instantiate<UIFlyText>(kTemplate, parent);
  if (!fly) return nullptr;
  fly->transform().SetLocalPosition({0, 0, 0});
  fly->transform().SetLocalScale({1, 1, 1});
  return fly;
}

void UIFlyText::ShowFlyText(engine::Vec3 position, const std::string& text) {
  pieces::DestroyAfterLifetime(this);
  transform().SetPosition(position);
  if (mText) mText->SetText("+" + text);
}
