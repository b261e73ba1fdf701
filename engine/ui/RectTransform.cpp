/*
 * Works in two directions: layout values give a local position, and a local position moved from
 * outside gives back the anchored position. Setters store a value and mostly go through Relayout,
 * which places this rectangle and then its RectTransform children. Transform callbacks end in
 * Sync, which compares the local position with lastLocal_ and the parent with knownParent_ to tell
 * an outside move from its own. The utility functions at the end relate screen points to the
 * resulting rectangles.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Restores the earlier value instead of clearing the flag, so an inner guard that ends first does
// not lift the outer one.
struct PlacingGuard {
  bool& flag;
  bool saved;
  explicit PlacingGuard(bool& f) : flag(f), saved(f) { flag = true; }
  ~PlacingGuard() { flag = saved; }
};

}  // namespace

RectTransform::RectTransform() = default;

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Vec2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->size() : Vec2{};
}

Vec2 RectTransform::size() const {
  Vec2 ps = ParentSize();
  // With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 10, the width is 200 *
  // 0.5 + 10 = 110. Equal anchors drop the parent's size from the sum.
  return Mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vec2 ps{pr.width, pr.height};
  // The pivot picks the point between the anchors: anchors 0 and 0.5 with pivot 0.5 give 0.25,
  // which in a parent spanning -100 to 100 is -50.
  Vec2 anchorPoint = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return Vec2{pr.x, pr.y} + Mul(ps, anchorPoint);
}

void RectTransform::PlaceSelf() {
  Vec2 target = AnchorReference() + anchoredPosition_;
  Vec3 local = localPosition();
  // Recorded before the early return and before the write, so that a later Sync takes this
  // position as known and leaves the anchored position alone.
  lastLocal_ = target;
  knownParent_ = parent();
  if (local.x == target.x && local.y == target.y) return;
  PlacingGuard g(placing_);
  SetLocalPosition({target.x, target.y, local.z});
}

// Rectangles below a plain Transform child are not reached; their parent size counts as zero, so a
// change here does not affect their layout.
void RectTransform::ChildrenChanged() {
  for (int i = 0; i < childCount(); ++i)
    if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->Relayout();
}

void RectTransform::Relayout() {
  PlaceSelf();
  ChildrenChanged();
}

void RectTransform::Sync() {
  // A callback raised while this class writes the local position must not be read back as an
  // outside move.
  if (placing_) return;
  Vec3 local = localPosition();
  Vec2 now{local.x, local.y};
  if (parent() != knownParent_) {
    // A new parent: one that kept the local values keeps the anchored position too; one that
    // moved the local values to keep the world position keeps the world position.
    knownParent_ = parent();
    if (now == lastLocal_) {
      Relayout();
      return;
    }
    // Solves local = reference + anchored for the anchored part. The children follow because
    // stretched anchors may have given this rectangle a new size under the new parent.
    anchoredPosition_ = now - AnchorReference();
    lastLocal_ = now;
    ChildrenChanged();
    return;
  }
  if (now == lastLocal_) return;
  // Only the position moved; size and pivot are the same, so the children's local positions still
  // hold.
  anchoredPosition_ = now - AnchorReference();
  lastLocal_ = now;
}

void RectTransform::OnTransformChanged() { Sync(); }
void RectTransform::OnParentChanged() { Sync(); }

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Relayout();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  PlaceSelf();
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
  anchoredPosition_ = {v.x, v.y};
  Vec3 local = localPosition();
  if (local.z != v.z) {
    // Without the guard, Sync could run on this write and replace the anchored position just
    // stored with one worked out from the old x and y.
    PlacingGuard g(placing_);
    SetLocalPosition({local.x, local.y, v.z});
  }
  PlaceSelf();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Relayout();
}

// Moves the lower-left corner and holds the upper-right one. With pivot 0.5, size delta 100 and
// position 0, changing the offset from -50 to -30 gives size delta 80 and position 10, so
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Mul(offset, Vec2{1, 1} - pivot_);
  Relayout();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Mul(offset, pivot_);
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  Vec2 ps = ParentSize();
  Vec2 d = sizeDelta_;
  // The inverse of size(): for 150 units in a parent 200 wide with anchors 0 and 0.5, the delta is
  // 150 - 100 = 50.
  if (axis == Axis::Horizontal) d.x = s - ps.x * (anchorMax_.x - anchorMin_.x);
  else d.y = s - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromEnd ? 1.0f : 0.0f;
  if (horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = s;
    // Right edge, inset 10, size 100, pivot 0.5: the pivot lands at -10 - 50 = -60 from the
    // parent's right edge, so the rectangle ends at -10.
    anchoredPosition_.x = fromEnd ? -inset - s * (1 - pivot_.x) : inset + s * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = s;
    anchoredPosition_.y = fromEnd ? -inset - s * (1 - pivot_.y) : inset + s * pivot_.y;
  }
  Relayout();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  Rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vec2 screen, Vec3& world) {
  if (!rt) return false;
  Vec3 w = ScreenToWorldPoint(screen);
  // The screen point lies on the rectangle's plane: only x, y turn in this 2D world.
  Vec3 local = rt->InverseTransformPoint(w);
  local.z = 0;
  world = rt->TransformPoint(local);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screen, Vec2& local) {
  if (!rt) return false;
  Vec3 s = rt->lossyScale();
  // A scale of nearly zero cannot be inverted; the caller's local value is left untouched.
  if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
  Vec3 l = rt->InverseTransformPoint(ScreenToWorldPoint(screen));
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screen) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rt, screen, local)) return false;
  return rt->rect().Contains(local);
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rt) {
  if (!rt) return {};
  Vec3 c[4];
  rt->GetWorldCorners(c);
  // Both bounds start from the first corner and then take in the others, so a mirrored rectangle
  // still gives a width and height that are not negative.
  Vec2 lo = WorldToScreenPoint(c[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    Vec2 p = WorldToScreenPoint(c[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
