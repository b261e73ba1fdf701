#pragma once
// Interactive interface pieces: the Selectable base (interactable flag, pressed state, colour
// tint of its target graphic) and the Button, Toggle and Slider built on it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  ENGINE_TYPE_NAME("Selectable")

  enum class Transition { None, ColorTint };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, and the component enabled on an active object.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  // The graphic tinted by the state; the object's own graphic unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void UpdateVisual();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool targetSet_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  ENGINE_TYPE_NAME("Button")

  UIEvent<>& onClick() { return onClick_; }

  // Runs the click listeners for a primary-button click on an active, interactable button.
  void OnPointerClick(PointerEventData& eventData) override;
  // The same tests, without an event (scripted clicks, keyboard).
  void Press();

 private:
  UIEvent<> onClick_;
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public Component {
 public:
  ENGINE_TYPE_NAME("ToggleGroup")

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  friend class Toggle;
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ENGINE_TYPE_NAME("Toggle")

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);                 // notifies onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);
  UIEvent<bool>& onValueChanged() { return onValueChanged_; }

  // The mark shown while on (hidden by its tint's alpha while off).
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void UpdateMark();
  bool isOn_ = false;
  UIEvent<bool> onValueChanged_;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  ENGINE_TYPE_NAME("Slider")

  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v);  // clamped; notifies onValueChanged when it changes
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  UIEvent<float>& onValueChanged() { return onValueChanged_; }

  // The filled part (anchored from the start to the value) and the handle (anchored at the value).
  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  void OnEnable() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool Horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  UIEvent<float> onValueChanged_;
  Ref<RectTransform> fillRect_, handleRect_;
};

}  // namespace engine
