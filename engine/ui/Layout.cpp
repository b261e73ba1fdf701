/*
 * Sizes and places rectangles in two passes over lists that components join in OnEnable and leave
 * in OnDisable. Fitters run first, deepest first, so a parent's fit can read children already
 * fitted. Groups follow, outermost first, because a group may resize a child whose own group then
 * divides that new size. Size queries go through LayoutUtility, which recurses into nested groups
 * and treats a negative value as no preference; nothing is cached, so each rebuild reads current
 * values.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Scales no larger than this count as zero wherever a size is divided by the scale.
constexpr float kTinyScale = 1e-6f;

std::vector<LayoutGroup*>& Groups() {
  static std::vector<LayoutGroup*> g;
  return g;
}
std::vector<ContentSizeFitter*>& Fitters() {
  static std::vector<ContentSizeFitter*> f;
  return f;
}

template <class T>
void AddUnique(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void Remove(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

int Depth(const Component* c) {
  int d = 0;
  for (const Transform* t = c->transform().parent(); t; t = t->parent()) ++d;
  return d;
}

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A disabled element counts as absent, so its sizes and ignoreLayout have no effect.
const LayoutElement* ElementOf(const RectTransform* r) {
  auto* e = r->GetComponent<LayoutElement>();
  return e && e->isActiveAndEnabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform* r) {
  auto* g = r->GetComponent<LayoutGroup>();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}

}  // namespace

// --- LayoutUtility ------------------------------------------------------------------------

float LayoutUtility::GetMinSize(const RectTransform* r, int axis) {
  if (!r) return 0;
  if (const LayoutElement* e = ElementOf(r)) {
    float v = axis == 0 ? e->minWidth : e->minHeight;
    // Zero is a real answer and stops the search; only a negative value falls through to the
    // group.
    if (v >= 0) return v;
  }
  if (const LayoutGroup* g = GroupOf(r)) return g->MinSize(axis);
  return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
  if (!r) return 0;
  // The minimum is a floor for every result below: minWidth 80 with preferredWidth 50 gives 80.
  float min = GetMinSize(r, axis);
  if (const LayoutElement* e = ElementOf(r)) {
    float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return std::max(min, v);
  }
  if (const LayoutGroup* g = GroupOf(r)) return std::max(min, g->PreferredSize(axis));
  // Asked only when neither element nor group answered. The first active graphic with a preference
  // wins.
  for (Graphic* gr : r->GetComponents<Graphic>()) {
    if (!gr->isActiveAndEnabled()) continue;
    float v = At(gr->PreferredSize(), axis);
    if (v >= 0) return std::max(min, v);
  }
  return min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
  if (!r) return 0;
  if (const LayoutElement* e = ElementOf(r)) {
    float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

// --- LayoutGroup --------------------------------------------------------------------------

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (int i = 0; i < transform().childCount(); ++i) {
    auto* c = dynamic_cast<RectTransform*>(transform().GetChild(i));
    if (!c || !c->gameObject()->activeInHierarchy()) continue;
    if (const LayoutElement* e = ElementOf(c); e && e->ignoreLayout) continue;
    out.push_back(c);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // A value of 5 gives (5 % 3) * 0.5 = 1 across, the right edge, and (5 / 3) * 0.5 = 0.5 down, the
  // middle.
  int a = static_cast<int>(childAlignment_);
  // Anchors run upper-left to lower-right, row by row.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void LayoutGroup::OnEnable() { AddUnique(Groups(), this); }
void LayoutGroup::OnDisable() { Remove(Groups(), this); }
void LayoutGroup::OnDestroy() { Remove(Groups(), this); }

// --- HorizontalOrVerticalLayoutGroup ------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::ChildScale(RectTransform* c, int axis) const {
  if (!useScale_[axis]) return 1;
  Vec3 s = c->localScale();
  return axis == 0 ? s.x : s.y;
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* c, int axis, bool preferred) const {
  // A size the group does not control is taken as it stands, for minimum and preferred totals
  // alike.
  if (!control_[axis]) return At(c->size(), axis);
  return preferred ? LayoutUtility::GetPreferredSize(c, axis) : LayoutUtility::GetMinSize(c, axis);
}

// Along the main axis sizes add up; across it the largest child decides. Three children 50 wide
// with spacing 10 and padding 5 + 5 need 150 + 20 + 10 = 180. The empty check matters because
// size() - 1 is unsigned and would wrap.
float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
  auto children = LayoutChildren();
  float pad = axis == 0 ? static_cast<float>(padding().horizontal()) : static_cast<float>(padding().vertical());
  float total = 0;
  if (axis == mainAxis_) {
    for (RectTransform* c : children) total += ChildSize(c, axis, preferred) * ChildScale(c, axis);
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
  } else {
    for (RectTransform* c : children) total = std::max(total, ChildSize(c, axis, preferred) * ChildScale(c, axis));
  }
  return total + pad;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const { return Total(axis, true); }
float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return Total(axis, false); }

void HorizontalOrVerticalLayoutGroup::PlaceOnAxis(RectTransform* c, int axis, float pos, float size, bool setSize) {
  // pos is the distance of the child's leading edge (left, top) from the group's same edge.
  Vec2 mn = c->anchorMin(), mx = c->anchorMax();
  // Both anchors go to the left or top edge, so on this axis sizeDelta is the size itself and the
  // position counts from that edge. The other axis keeps its anchors.
  At(mn, axis) = At(mx, axis) = axis == 0 ? 0.0f : 1.0f;
  c->SetAnchors(mn, mx);
  if (setSize) {
    Vec2 d = c->sizeDelta();
    At(d, axis) = size;
    c->SetSizeDelta(d);
  }
  float s = ChildScale(c, axis);
  Vec2 ap = c->anchoredPosition();
  Vec2 pivot = c->pivot();
  // The anchored position places the pivot: pos 10, size 100, pivot 0.5 and scale 1 give x = 60.
  // Vertically the result is negated, since y grows upwards while pos counts down from the top.
  if (axis == 0) ap.x = pos + size * pivot.x * s;
  else ap.y = -(pos + size * (1 - pivot.y) * s);
  c->SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  auto children = LayoutChildren();
  if (reverse_) std::reverse(children.begin(), children.end());
  Vec2 groupSize = self->size();
  const RectOffset& pad = padding();

  // Across: each child on its own.
  int cross = 1 - mainAxis_;
  float crossStart = cross == 0 ? static_cast<float>(pad.left) : static_cast<float>(pad.top);
  float crossInner = At(groupSize, cross) - (cross == 0 ? pad.horizontal() : pad.vertical());
  for (RectTransform* c : children) {
    float s = ChildScale(c, cross);
    float size;
    if (control_[cross]) {
      float min = LayoutUtility::GetMinSize(c, cross);
      float pref = std::max(min, LayoutUtility::GetPreferredSize(c, cross));
      bool flexible = forceExpand_[cross] || LayoutUtility::GetFlexibleSize(c, cross) > 0;
      // A child scaled to nothing (popping in from scale 0) fills nothing rather than infinity.
      const float fill = std::fabs(s) > kTinyScale ? crossInner / s : min;
      // The minimum wins even when it overflows the group. With 100 inside, a minimum of 20 and a
      // preference of 60, a flexible child gets 100 and any other 60.
      size = std::max(min, flexible ? fill : std::min(fill, pref));
    } else {
      size = At(c->size(), cross);
    }
    // A child of 60 in 100 leaves 40, so centred alignment moves it 20 from the padding edge.
    float pos = crossStart + (crossInner - size * s) * AlignmentOnAxis(cross);
    PlaceOnAxis(c, cross, pos, size, control_[cross]);
  }

  // Along: one after another.
  int main = mainAxis_;
  float start = main == 0 ? static_cast<float>(pad.left) : static_cast<float>(pad.top);
  float inner = At(groupSize, main) - (main == 0 ? pad.horizontal() : pad.vertical());
  std::vector<float> sizes, flex;
  float used = 0, flexTotal = 0;
  for (RectTransform* c : children) {
    float size = ChildSize(c, main, true);
    float f = LayoutUtility::GetFlexibleSize(c, main);
    // Forced expansion gives a child at least one share, while a larger flexible size still counts
    // for more.
    if (forceExpand_[main]) f = std::max(f, 1.0f);
    sizes.push_back(size);
    flex.push_back(f);
    used += size * ChildScale(c, main);
    flexTotal += f;
  }
  if (!children.empty()) used += spacing_ * static_cast<float>(children.size() - 1);
  float surplus = inner - used;
  float pos = start;
  // Surplus either goes to the children by their shares or shifts the whole row by the alignment,
  // not both. With a negative surplus the children keep their sizes and run past the far edge.
  bool expands = surplus > 0 && flexTotal > 0;
  if (!expands && surplus > 0) pos += surplus * AlignmentOnAxis(main);
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    float s = ChildScale(c, main);
    float size = sizes[i];
    // A surplus of 90 with shares 1 and 2 is split into 30 and 60.
    float slotExtra = expands ? surplus * flex[i] / flexTotal : 0;
    float lead = 0;
    if (control_[main]) {
      // The size is in the child's own units: 30 extra at scale 0.5 adds 60, which covers 30 in
      // the group.
      if (std::fabs(s) > kTinyScale) size += slotExtra / s;
    } else {
      // The slot grows but the child keeps its size: it sits in the slot by the alignment.
      lead = slotExtra * AlignmentOnAxis(main);
    }
    PlaceOnAxis(c, main, pos + lead, size, control_[main]);
    // A controlled size already includes the extra, so it is added only for children that kept
    // their size.
    pos += (control_[main] ? size * s : size * s + slotExtra) + spacing_;
  }
}

// --- ContentSizeFitter --------------------------------------------------------------------

void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  // Width is set before height is asked for, so a height that depends on the width sees the new
  // one.
  for (int axis = 0; axis < 2; ++axis) {
    if (fit_[axis] == FitMode::Unconstrained) continue;
    float size = fit_[axis] == FitMode::PreferredSize ? LayoutUtility::GetPreferredSize(rt, axis)
                                                      : LayoutUtility::GetMinSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

void ContentSizeFitter::OnEnable() { AddUnique(Fitters(), this); }
void ContentSizeFitter::OnDisable() { Remove(Fitters(), this); }
void ContentSizeFitter::OnDestroy() { Remove(Fitters(), this); }

// --- LayoutRebuilder ----------------------------------------------------------------------

void LayoutRebuilder::RebuildAll() {
  // The loop runs on a copy held through Refs, because a layout may enable or disable components
  // and so change the list. Each entry is checked again just before its turn.
  auto fitters = Fitters();
  std::stable_sort(fitters.begin(), fitters.end(),
                   [](const ContentSizeFitter* a, const ContentSizeFitter* b) { return Depth(a) > Depth(b); });
  std::vector<Ref<ContentSizeFitter>> fitterRefs(fitters.begin(), fitters.end());
  for (auto& f : fitterRefs)
    if (f && f->isActiveAndEnabled()) f->SetLayout();

  auto groups = Groups();
  // Equal depths keep the order in which the groups were enabled.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const LayoutGroup* a, const LayoutGroup* b) { return Depth(a) < Depth(b); });
  std::vector<Ref<LayoutGroup>> groupRefs(groups.begin(), groups.end());
  for (auto& g : groupRefs)
    if (g && g->isActiveAndEnabled()) g->SetLayout();
}

// The argument is ignored: every registered fitter and group is laid out, so the cost grows with
// the whole interface.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*) { RebuildAll(); }

}  // namespace engine
