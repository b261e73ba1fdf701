/*
 * Makes the objects, images and tweens that the effect templates are put together from, and ends a
 * shown effect with a timed sequence. The tween builders only fill in a component, which plays
 * later, so a caller can still change the returned tween. DestroyAfterLifetime belongs to the
 * moment a copy is shown, not to the building of its template.
 */
#include "pieces/UIEffectParts.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pieces {

engine::SceneObject* UIObject(const std::string& name, engine::Transform* parent, engine::Vec2 size) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  static_cast<engine::RectTransform&>(o->transform()).SetSizeDelta(size);
  return o;
}

engine::Image* FillImage(engine::Transform* parent, const std::string& name, const std::string& sprite, engine::Color tint) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto& rect = static_cast<engine::RectTransform&>(o->transform());
  rect.SetAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's corners this is a difference from the parent's size, so zero
  // keeps the image equal to the parent even after a resize.
  rect.SetSizeDelta({0, 0});
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Load(sprite));
  image->SetColor(tint);
  return image;
}

engine::TweenComponent* GrowTween(engine::SceneObject* o, engine::Vec3 from, engine::Vec3 to, float seconds) {
  auto* tween = o->AddComponent<engine::TweenComponent>();
  tween->kind = engine::TweenComponent::Kind::Scale;
  tween->from = from;
  tween->to = to;
  tween->useFrom = true;
  tween->duration = seconds;
  // OutBack passes the end scale briefly before settling on it; the laser beam replaces this ease
  // on the returned tween.
  tween->ease = engine::Ease::OutBack;
  return tween;
}

engine::TweenComponent* FadeOutTween(engine::SceneObject* o, engine::Graphic* graphic, float delay, float seconds) {
  auto* tween = o->AddComponent<engine::TweenComponent>();
  tween->kind = engine::TweenComponent::Kind::Fade;
  tween->fromAlpha = 1;
  tween->toAlpha = 0;
  tween->duration = seconds;
  tween->delay = delay;
  // Both lambdas hold the bare pointer, so the graphic must live as long as the tween can run.
  tween->SetColorAccess(
      graphic, [graphic] { return graphic->color(); }, [graphic](engine::Color c) { graphic->SetColor(c); });
  return tween;
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could dangle by then.
engine::Sequence DoWaitFor(float seconds, std::function<void()> callback) {
  co_await engine::WaitSeconds(seconds);
  if (callback) callback();
}

void DestroyAfterLifetime(engine::Component* effect) {
  engine::SceneObject* o = effect->gameObject();
  effect->StartSequence(DoWaitFor(kUIEffectSeconds, [o] { engine::Destroy(o); }));
}

}  // namespace pieces
