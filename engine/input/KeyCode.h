#pragma once
// Keyboard keys the game and the editor read. Escape is also the phone's back key.
#include <string_view>

namespace engine {

enum class KeyCode {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
  KeypadEnter, KeypadPlus, KeypadMinus,
  Count
};

// "Escape", "A", "Alpha1", "F5", ...
std::string_view KeyCodeName(KeyCode key);
// Case-insensitive; also "1" for Alpha1, "a" for A, "Enter" for Return, "Back" for Escape,
// "Up"/"Down"/"Left"/"Right" for the arrows. None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
