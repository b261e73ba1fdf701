/*
 * Turns the component's fields into one paused tween and drives it. The methods that play, restart
 * or complete go through tween(), which calls Make() when the held handle is no longer active;
 * DOPause, DORewind and DOKill use the handle as it is and build nothing. The target, values,
 * timing and ease are read while building, so a later change to them shows only after DOKill has
 * dropped the handle and the next use builds a new tween.
 */
#include "engine/tween/TweenComponent.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace engine {

void TweenComponent::SetTarget(Transform* target) {
  target_ = target;
  // Remembered apart from the reference, so that Make() can tell a target that was never set from
  // one that has since been destroyed.
  hasTarget_ = target != nullptr;
}

void TweenComponent::SetColorAccess(Object* owner, std::function<Color()> get, std::function<void(Color)> set) {
  colorOwner_ = owner;
  hasColorOwner_ = owner != nullptr;
  getColor_ = std::move(get);
  setColor_ = std::move(set);
}

TweenHandle TweenComponent::Make() {
  // A lost target gives an empty handle; falling through would move this object's own transform
  // instead.
  if (hasTarget_ && !target_) {
    Log::Warning("TweenComponent: the target of " + ToString() + " is gone");
    return {};
  }
  Transform& t = hasTarget_ ? *target_ : transform();
  const bool colour = kind == Kind::Fade || kind == Kind::Color;
  if (colour && (!getColor_ || !setColor_ || (hasColorOwner_ && !colorOwner_))) {
    Log::Warning("TweenComponent: " + ToString() + " has no colour to work on");
    return {};
  }
  Object* colourTarget = hasColorOwner_ ? colorOwner_.Get() : &t;
  TweenHandle h;
  switch (kind) {
    case Kind::Move:
      h = DOMove(t, to, duration);
      if (useFrom) h.SetFrom(from);
      break;
    case Kind::LocalMove:
      h = DOLocalMove(t, to, duration);
      if (useFrom) h.SetFrom(from);
      break;
    case Kind::Scale:
      h = DOScale(t, to, duration);
      if (useFrom) h.SetFrom(from);
      break;
    case Kind::Rotate:
      h = DORotate(t, to, duration, RotateMode::FastBeyond360);
      if (useFrom) h.SetFrom(from);
      break;
    case Kind::LocalRotate:
      h = DOLocalRotate(t, to, duration, RotateMode::FastBeyond360);
      if (useFrom) h.SetFrom(from);
      break;
    case Kind::Fade:
      h = DOFade(colourTarget, getColor_, setColor_, toAlpha, duration);
      if (useFrom) h.SetFrom(fromAlpha);
      break;
    case Kind::Color:
      h = DOColor(colourTarget, getColor_, setColor_, toColor, duration);
      if (useFrom) h.SetFrom(fromColor);
      break;
  }
  h.SetLink(this).SetAutoKill(false).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(ignoreTimeScale);
  h.SetRelative(relative);
  if (curve.empty()) {
    h.SetEase(ease);
  } else {
    h.SetEase(curve);
  }
  // onComplete is looked up when the tween finishes, so a callback assigned after building still
  // runs. The captured this relies on OnDestroy killing the tween.
  h.OnComplete([this] {
    if (onComplete) onComplete();
  });
  // Building alone must not set anything moving, because tween() can be called just to get the
  // handle.
  h.Pause();
  return h;
}

TweenHandle TweenComponent::tween() {
  if (!tween_.IsActive() && IsAlive()) tween_ = Make();
  return tween_;
}

void TweenComponent::DORestart() { tween().Restart(); }
void TweenComponent::DOPlayForward() { tween().PlayForward(); }
void TweenComponent::DOPlayBackwards() { tween().PlayBackwards(); }
void TweenComponent::DOPlay() { tween().Play(); }
void TweenComponent::DOPause() { tween_.Pause(); }
void TweenComponent::DORewind() { tween_.Rewind(); }
void TweenComponent::DOComplete() { tween().Complete(); }
void TweenComponent::DOKill() {
  tween_.Kill();
  tween_ = {};
}

float TweenComponent::Duration(bool includeLoops) const {
  if (tween_.IsActive()) return tween_.Duration(includeLoops);
  const float one = duration > 0 ? duration : 0;
  // The zero test comes before the endless one, so an endless tween of no length gives 0, not
  // infinity. With duration 2, loops 3 gives 6, and loops 0 counts as one loop and gives 2.
  if (!includeLoops || one == 0) return one;
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return one * static_cast<float>(loops < 1 ? 1 : loops);
}

void TweenComponent::Start() {
  started_ = true;
  if (autoPlay) DORestart();
}

void TweenComponent::OnEnable() {
  // The first enabling can come before the builder has filled the fields; Start covers it.
  if (started_ && autoPlay) DORestart();
}

void TweenComponent::OnDestroy() { DOKill(); }

}  // namespace engine
