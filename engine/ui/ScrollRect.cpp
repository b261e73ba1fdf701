/*
 * Moves a content rectangle inside a view by drag, wheel, inertia and spring. UpdateBounds
 * measures both rectangles in the view's own space, and CalculateOffset uses those stored bounds
 * to tell how far a planned move must be corrected, so the bounds have to be fresh before it is
 * called. The pointer handlers move the content directly; LateUpdate then does the coasting and
 * the spring back, measures the drag's velocity and reports changes against the values kept by
 * UpdatePrevData.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kWheelStep = 40;  // interface units per wheel step

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards target that arrives in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // The polynomial approximates e to the power x, which keeps the spring stable for long frames:
  // at x = 1 it is 2.715, so decay is about 0.368.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot.
  if ((target - current > 0.0f) == (out > target)) {
    // Once the step has passed the target, as with 10.4 on the way from 0 to 10, the result is the
    // target itself and the spring is at rest.
    out = target;
    velocity = 0;
  }
  return out;
}

// How far an overstretched content goes: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = std::fabs(overStretching);
  // Pulling 100 units in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The result
  // approaches viewSize however far the pull goes, and keeps the sign of the pull.
  return (1.0f - 1.0f / (s * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

bool SameBounds(const Vec2& aMin, const Vec2& aMax, const Vec2& bMin, const Vec2& bMax) {
  return aMin == bMin && aMax == bMax;
}

}  // namespace

RectTransform* ScrollRect::viewport() const { return viewport_.Get(); }

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content;
  UpdateBounds();
  // Taking the new content as the previous state keeps the next LateUpdate from reporting the swap
  // itself as a scroll.
  UpdatePrevData();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  UpdateBounds();
  UpdatePrevData();
}

ScrollRect::Bounds ScrollRect::ContentBoundsIn(const RectTransform* view) const {
  const RectTransform* c = content_.Get();
  if (!c || !view) return {};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  // Starts inverted, so the first corner replaces both limits.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec3& w : corners) {
    Vec3 p = view->InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi};
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  Rect r = view->rect();
  viewBounds_ = {{r.x, r.y}, {r.xMax(), r.yMax()}};
  RectTransform* c = content_.Get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  Bounds b = ContentBoundsIn(view);
  // A content smaller than the view scrolls as if it filled the view, held at its pivot.
  Vec2 size = b.size(), center = b.center();
  Vec2 excess = viewBounds_.size() - size;
  Vec2 pivot = c->pivot();
  if (excess.x > 0) {
    // Content spanning 0 to 40 with pivot 0 in a view from 0 to 100 has centre 20 and excess 60;
    // the centre becomes 20 + 30 = 50, and the bounds span 0 to 100.
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Gives the correction to add after moving the content by delta; zero means the move leaves no
// gap. Axes that do not scroll get no correction.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType_ == MovementType::Unrestricted || !content_) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    float lo = At(contentBounds_.min, axis) + At(delta, axis);
    float hi = At(contentBounds_.max, axis) + At(delta, axis);
    float toMin = At(viewBounds_.min, axis) - lo;  // > 0: a gap at the low edge
    float toMax = At(viewBounds_.max, axis) - hi;  // < 0 is fine, > 0: a gap at the high edge
    // A negative toMin means the content's low edge would lie inside the view: with the view at 0
    // and the edge at 20, the offset is -20 and closes the gap. The small tolerance keeps rounding
    // from counting as a gap.
    if (toMin < -0.001f) At(offset, axis) = toMin;
    else if (toMax > 0.001f) At(offset, axis) = toMax;
  }
  return offset;
}

// An axis that does not scroll keeps its present value, whatever the caller asks. The bounds are
// measured again after a move so that later corrections start from the new place.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // A press stops content that is still coasting, even if no drag follows.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  // The pointer is kept in the view's space, which stays put while the content moves. OnDrag
  // measures from these two start values.
  pointerStartLocal_ = local;
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  UpdateBounds();
  // Worked out from the start of the drag and not from the last event, so corrections at an edge
  // do not add up and the content meets the pointer again on the way back.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The stored bounds belong to the present position, so the correction takes the difference and
  // not the position itself.
  Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    // The offset has already put the content at the edge; this lets part of the pull back in. A
    // pull 100 past the edge of a 100-unit view gives an offset of -100 and leaves the content
    // about 35.5 past it.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // The velocity is left as it is, for LateUpdate to coast on.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  Vec2 d = e.delta;
  // A single-axis scroller takes whichever wheel moved.
  if (vertical_ && !horizontal_) {
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  } else if (horizontal_ && !vertical_) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vec2 position = content_->anchoredPosition();
  position.x += d.x * scrollSensitivity_ * kWheelStep;
  position.y -= d.y * scrollSensitivity_ * kWheelStep;
  // Elastic content may pass the edge here; LateUpdate springs it back.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
  UpdateBounds();
  UpdatePrevData();
}

void ScrollRect::OnDisable() {
  // Clearing both keeps the component from resuming an old drag or coast when it is enabled again.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  // During a drag OnDrag sets the position, so neither spring nor inertia may move the content.
  if (dt > 0 && !dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
        float now = At(position, axis);
        // The velocity carries over between frames, so a release at speed flows into the spring.
        // The target is the nearest position without a gap, found again each frame.
        At(position, axis) = SmoothDamp(now, now + At(offset, axis), v, elasticity_, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia_) {
        // The rate is what remains after one second: at 0.1, a speed of 1000 falls to 100. Raising
        // it to dt makes the slowdown independent of the frame rate.
        v *= std::pow(decelerationRate_, dt);
        // The decay alone would only creep towards zero; the cut ends the movement.
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0) {
    Vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
    // Blending smooths out uneven frames before the release: a dt of 0.02 takes a fifth of the new
    // measurement, and 0.1 or more takes it whole. It needs prevPosition_ from before the update
    // below.
    velocity_ = Vec2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
  }
  if (!SameBounds(viewBounds_.min, viewBounds_.max, prevViewBounds_.min, prevViewBounds_.max) ||
      !SameBounds(contentBounds_.min, contentBounds_.max, prevContentBounds_.min, prevContentBounds_.max) ||
      c->anchoredPosition() != prevPosition_) {
    // Stored before the listeners run, so content that a listener moves counts as a new change in
    // the next frame.
    UpdatePrevData();
    onValueChanged_.Invoke(normalizedPosition());
  }
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content_ ? content_->anchoredPosition() : Vec2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

float ScrollRect::NormalizedOn(int axis) const {
  // Fresh bounds: code may have moved the content since the last frame.
  auto* self = const_cast<ScrollRect*>(this);
  self->UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  float gap = At(viewBounds_.min, axis) - At(contentBounds_.min, axis);
  // With nothing to scroll there is no ratio, so the answer is one end or the other.
  if (hidden <= 0) return gap > 0.001f ? 1.0f : 0.0f;
  // Content 300 long in a view of 100 hides 200; with its low edge 50 below the view's, the value
  // is 0.25. Content pulled past an edge gives values outside 0 to 1.
  return gap / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  float targetMin = At(viewBounds_.min, axis) - value * hidden;
  Vec2 ap = c->anchoredPosition();
  float now = At(ap, axis);
  // Shifts the content by the distance between its present low edge and the wanted one. For value
  // 0.25 with 200 hidden, that edge goes 50 below the view's. The value is not clamped.
  float next = now + targetMin - At(contentBounds_.min, axis);
  if (std::fabs(now - next) > 0.01f) {
    At(ap, axis) = next;
    c->SetAnchoredPosition(ap);
    // Leftover speed would carry the content away from the position just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetNormalized(v.x, 0);
  SetNormalized(v.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

}  // namespace engine
