/*
 * Edits text in whichever field one shared reference names, so giving focus is just reassigning
 * it. A click calls Focus, Update applies the frame's keys while focused, and EndEdit releases the
 * focus and then notifies listeners. Refresh copies the text to the label after each change.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

// The field with the keyboard focus, if any.
Ref<InputField>& Focused() {
  static Ref<InputField> focused;
  return focused;
}

// Drops the last UTF-8 character.
void PopCharacter(std::string& s) {
  // Continuation bytes (10xxxxxx) go until a lead byte has gone too: C3 A9 takes two passes, an
  // ASCII letter one.
  while (!s.empty()) {
    const auto c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) return;
  }
}

}  // namespace

void InputField::SetText(std::string t) {
  text_ = std::move(t);
  if (text_.size() > kMaxLength) text_.resize(kMaxLength);
  Refresh();
}

bool InputField::isFocused() const { return Focused().Get() == this; }

bool InputField::AnyFocused() { return static_cast<bool>(Focused()); }

void InputField::Focus() {
  if (isFocused() || !IsInteractable()) return;
  // The other field's end-edit listeners run before this field takes the focus.
  if (InputField* other = Focused().Get()) other->EndEdit();
  Focused() = Ref<InputField>(this);
  Refresh();
}

void InputField::EndEdit() {
  if (!isFocused()) return;
  // Released first, so Refresh drops the caret and a listener that calls EndEdit again returns at
  // once.
  Focused().Reset();
  Refresh();
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Focus();
}

void InputField::Update() {
  if (!isFocused()) return;
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
      Input::GetKeyDown(KeyCode::Escape) || Input::GetMouseButtonDown(0)) {
    EndEdit();
    return;
  }
  bool changed = false;
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    PopCharacter(text_);
    changed = true;
  }
  for (char c : Input::inputString()) {
    // Control codes such as newline are skipped, and the limit counts bytes, not characters.
    if (static_cast<unsigned char>(c) < 0x20 || text_.size() >= kMaxLength) continue;
    text_.push_back(c);
    changed = true;
  }
  if (changed) Refresh();
}

void InputField::OnDisable() {
  EndEdit();
  Selectable::OnDisable();
}

void InputField::OnDestroy() {
  // Clears the focus without running the end-edit listeners.
  if (isFocused()) Focused().Reset();
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->SetText(isFocused() ? text_ + "|" : text_);
}

}  // namespace engine
