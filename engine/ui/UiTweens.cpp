/*
 * Builds each tween from a getter, a setter, an end value and a duration, and leaves the stepping
 * to the value tweens. Every function first checks its target through Missing and returns an empty
 * handle when there is none. The lambdas hold the raw target pointer, so they depend on the tween
 * being bound to that target, its first argument, and ending with it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/ValueTweens.h"

namespace engine {
namespace {

// Null is tested first, so IsAlive is only called on a real pointer. The warning starts with the
// caller's name, as in "DOFade: no target".
bool Missing(const Object* o, const char* what) {
  if (o && o->IsAlive()) return false;
  Log::Warning(std::string(what) + ": no target");
  return true;
}

}  // namespace

TweenHandle DOColor(Graphic* g, Color to, float duration) {
  if (Missing(g, "DOColor")) return {};
  // This picks the five-argument overload that takes a getter and a setter, so it is not a
  // recursive call.
  return engine::DOColor(
      g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration);
}

TweenHandle DOFade(Graphic* g, float toAlpha, float duration) {
  if (Missing(g, "DOFade")) return {};
  return engine::DOFade(
      g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, toAlpha, duration);
}

TweenHandle DOFillAmount(Image* image, float to, float duration) {
  if (Missing(image, "DOFillAmount")) return {};
  return DOValue(
      image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to, duration);
}

namespace {

// Renderers of world pictures and texts share color()/SetColor().
template <class R>
TweenHandle RendererColor(R* r, Color to, float duration) {
  if (Missing(r, "DOColor")) return {};
  return engine::DOColor(
      r, [r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, to, duration);
}

template <class R>
TweenHandle RendererFade(R* r, float toAlpha, float duration) {
  if (Missing(r, "DOFade")) return {};
  return engine::DOFade(
      r, [r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, toAlpha, duration);
}

}  // namespace

TweenHandle DOColor(SpriteRenderer* s, Color to, float duration) { return RendererColor(s, to, duration); }
TweenHandle DOFade(SpriteRenderer* s, float toAlpha, float duration) { return RendererFade(s, toAlpha, duration); }
TweenHandle DOColor(TextRenderer* t, Color to, float duration) { return RendererColor(t, to, duration); }
TweenHandle DOFade(TextRenderer* t, float toAlpha, float duration) { return RendererFade(t, toAlpha, duration); }

TweenHandle DOAnchorPos(RectTransform* r, Vec2 to, float duration) {
  if (Missing(r, "DOAnchorPos")) return {};
  return DOValue(
      r, [r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, to, duration);
}

TweenHandle DOAnchorPosX(RectTransform* r, float to, float duration) {
  if (Missing(r, "DOAnchorPosX")) return {};
  // The setter reads y again at each step and writes it back unchanged, so an X tween and a Y
  // tween can run on one rectangle together without undoing each other.
  return DOValue(
      r, [r] { return r->anchoredPosition().x; },
      [r](float v) { r->SetAnchoredPosition({v, r->anchoredPosition().y}); }, to, duration);
}

TweenHandle DOAnchorPosY(RectTransform* r, float to, float duration) {
  if (Missing(r, "DOAnchorPosY")) return {};
  // The mirror of DOAnchorPosX: x is taken fresh at each step and only y is driven.
  return DOValue(
      r, [r] { return r->anchoredPosition().y; },
      [r](float v) { r->SetAnchoredPosition({r->anchoredPosition().x, v}); }, to, duration);
}

TweenHandle DOSizeDelta(RectTransform* r, Vec2 to, float duration) {
  if (Missing(r, "DOSizeDelta")) return {};
  return DOValue(
      r, [r] { return r->sizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); }, to, duration);
}

}  // namespace engine
