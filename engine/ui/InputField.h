#pragma once
// A one-line text input: a click gives it the keyboard focus, typed text goes to its end,
// Backspace takes the last character off, Return or Escape (or a click anywhere else) ends the
// edit. At most one field has the focus; hotkeys ask AnyFocused() and keep quiet while it is set.
//   auto* field = o->AddComponent<engine::InputField>();
//   field->textComponent = label;  field->SetText("50");
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  ENGINE_TYPE_NAME("InputField")

  // Longest text kept; typing past it is dropped.
  static constexpr size_t kMaxLength = 64;

  Ref<Text> textComponent;  // shows the text (with a caret while focused)

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  bool isFocused() const;
  void Focus();
  void EndEdit();
  // Runs once an edit ends, with the text.
  UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

  static bool AnyFocused();

  void OnPointerClick(PointerEventData& eventData) override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();
  std::string text_;
  UIEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
