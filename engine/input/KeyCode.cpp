/*
 * Turns key codes into names and names back into codes, both through one table indexed by the
 * enum's value. The lookup by name lowers its input, then tries a lone digit, the short aliases
 * and the table, in that order.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Entries must stand in the enum's order, as position alone links a name to its key. A key added
// only to the middle of the enum still compiles, but shifts the names after it by one.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames{
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket",
    "Backslash",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

KeyCode KeyCodeFromName(std::string_view name) {
  if (name.empty()) return KeyCode::None;
  std::string n = Lower(name);
  // Relies on Alpha0 to Alpha9 being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
  struct Alias {
    std::string_view name;
    KeyCode key;
  };
  // Compared with the lowered input, so these names must be lowercase.
  static constexpr Alias kAliases[] = {
      {"enter", KeyCode::Return}, {"back", KeyCode::Escape},      {"esc", KeyCode::Escape},
      {"up", KeyCode::UpArrow},   {"down", KeyCode::DownArrow},   {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow}, {"ctrl", KeyCode::LeftControl}, {"shift", KeyCode::LeftShift},
      {"del", KeyCode::Delete},
  };
  for (const auto& a : kAliases)
    if (a.name == n) return a.key;
  for (size_t i = 1; i < kNames.size(); ++i)
    if (Lower(kNames[i]) == n) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

}  // namespace engine
