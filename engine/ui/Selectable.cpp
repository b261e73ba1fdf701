/*
 * Turns pointer events and setter calls into state, then pushes that state out as graphic tints,
 * rectangle anchors and listener callbacks. Button, Toggle and Slider share the base's
 * interactable test, while the tint follows its interactable and pressed flags. Toggle and Slider
 * pass value changes through a private Set, which drops calls that change nothing and updates the
 * visuals before listeners run. Toggles in a group reach each other through the group, so a toggle
 * records its own state before it notifies the group.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

// --- Selectable ---------------------------------------------------------------------------

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  UpdateVisual();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Graphic* Selectable::targetGraphic() const {
  // Once a target has been set, even to null, the object's own graphic is no longer used as a
  // fallback.
  if (targetSet_) return targetGraphic_.Get();
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old target gets a white tint back, since later updates reach only the new one and would
  // leave it in its last state colour.
  if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::White());
  targetGraphic_ = g;
  targetSet_ = true;
  UpdateVisual();
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  if (t == Transition::None) {
    // UpdateVisual does nothing under None, so the last state tint has to be cleared here.
    if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
  }
  UpdateVisual();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  UpdateVisual();
}

void Selectable::UpdateVisual() {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  // Disabled wins over pressed. This reads the flag alone, not IsInteractable(), so a component
  // that is switched off shows its normal colour, not the disabled one.
  Color c = !interactable_ ? colors_.disabledColor : pressed_ ? colors_.pressedColor : colors_.normalColor;
  g->SetTint(Scaled(c, colors_.colorMultiplier));
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  pressed_ = true;
  UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // There is no interactable test here, so a release clears the pressed state whatever happened
  // since the press.
  if (e.button != PointerEventData::InputButton::Left) return;
  pressed_ = false;
  UpdateVisual();
}

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateVisual();
}

// --- Button -------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick_.Invoke();
}

// --- Toggle -------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also sweeps out references whose toggle is gone, so the list doesn't collect dead entries.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // Iterates over a copy, because listeners run by Set may register or unregister toggles and so
  // invalidate iterators into toggles_.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* t = r.Get();
    if (!t || t == on) continue;
    t->Set(false, sendCallback);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_)
    if (r && r->isOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool saved = allowSwitchOff_;
  // Toggle::Set refuses to turn off a group's last toggle unless this flag is set, so it is raised
  // for the loop and restored afterwards.
  allowSwitchOff_ = true;
  auto list = toggles_;
  for (auto& r : list)
    if (Toggle* t = r.Get()) t->Set(false, sendCallback);
  allowSwitchOff_ = saved;
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.Get();
  // The last toggle on in a group stays on unless the group allows none.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff() && isActiveAndEnabled()) {
    bool othersOn = false;
    for (auto& r : g->toggles_)
      if (r && r.Get() != this && r->isOn()) othersOn = true;
    // The refusal is silent: state and mark stay as they are and no listener runs. Clicking the
    // only toggle that is on therefore does nothing.
    if (!othersOn) return;
  }
  // Must come before NotifyToggleOn: the others then find this toggle on and may turn off. With A
  // on and B clicked, B is recorded as on, A goes off and notifies, and B's own listeners run
  // last.
  isOn_ = on;
  UpdateMark();
  if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
  if (Graphic* old = graphic_.Get(); old && old != g) old->SetTint(Color::White());
  graphic_ = g;
  UpdateMark();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = g;
  if (g) {
    g->RegisterToggle(this);
    // A toggle that joins while on wins over the ones already in the group.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::UpdateMark() {
  if (Graphic* g = graphic_.Get()) {
    Color t = g->tint();
    // Only alpha carries the state; the tint's other channels are kept.
    t.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateMark();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

// --- Slider -------------------------------------------------------------------------------

float Slider::ClampValue(float v) const {
  // The limits may be given in either order, so they are sorted before clamping.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Needed even when Set changes nothing, as the value's place in the range has moved: 5 in 0..10
  // sits at 0.5, but in 0..20 at 0.25.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float c = ClampValue(v);
  // Compared after clamping, so asking for 5 on a 0..1 slider already at 1 notifies nobody.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  // Also holds for a descending range: with min 10, max 0 and value 7.5, -2.5 / -10 gives 0.25.
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) { SetValue(Lerp(minValue_, maxValue_, Clamp01(v))); }

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = Horizontal() ? 0 : 1;
  if (RectTransform* f = fillRect_.Get()) {
    Vec2 mn{0, 0}, mx{1, 1};
    float* lo = axis == 0 ? &mn.x : &mn.y;
    float* hi = axis == 0 ? &mx.x : &mx.y;
    // At n = 0.25 the fill spans anchors 0 to 0.25, or 0.75 to 1 when reversed. The other axis
    // stays stretched from 0 to 1.
    if (Reversed()) *lo = 1 - n;
    else *hi = n;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect_.Get()) {
    Vec2 mn{0, 0}, mx{1, 1};
    float at = Reversed() ? 1 - n : n;
    if (axis == 0) mn.x = mx.x = at;
    else mn.y = mx.y = at;
    h->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The track is the parent of the fill (or of the handle), else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* f = fillRect_.Get()) track = f->parentRect();
  if (!track)
    if (RectTransform* h = handleRect_.Get()) track = h->parentRect();
  if (!track) track = dynamic_cast<RectTransform*>(&transform());
  if (!track) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) return;
  Rect r = track->rect();
  float len = Horizontal() ? r.width : r.height;
  // A track without length would make the division below meaningless, so the value is left alone.
  if (len <= 0) return;
  // With r.x = -100, a width of 200 and local.x = 50, t is 150 / 200 = 0.75; a reversed slider
  // then takes 0.25.
  float t = Horizontal() ? (local.x - r.x) / len : (local.y - r.y) / len;
  t = Clamp01(t);
  if (Reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  // A press moves the value to the pointer at once, before any drag.
  UpdateDrag(e);
}

// Waives the drag threshold, so that small movements also reach the slider.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine
