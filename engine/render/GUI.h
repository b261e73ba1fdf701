#pragma once
// The immediate-mode interface layer: handlers registered here run in every drawn frame, after
// the canvases, and may call Label to put text on top of everything.
//
//   id = engine::GUI::AddHandler([] { engine::GUI::Label({100, 100, 1000, 1000}, "FPS:60.00", style); });
//
// Rectangles are in screen pixels with (0, 0) at the top-left corner and y down, as the
// immediate-mode layer of engines has them.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct GUIStyle {
  float fontSize = 12;  // pixels
  Color textColor = Color::White();
};

class GUI {
 public:
  using HandlerId = uint64_t;
  static HandlerId AddHandler(std::function<void()> handler);
  static void RemoveHandler(HandlerId id);
  // Text in the rectangle from its upper-left corner, wrapped at its width. Outside a handler it
  // draws nothing.
  static void Label(const Rect& rect, std::string text, const GUIStyle& style);
};

}  // namespace engine
