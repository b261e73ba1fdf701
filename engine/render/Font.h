#pragma once
// The game's two faces (DejaVu Sans and DejaVu Sans Bold), opened once per pixel size and kept.
// Measuring needs no window. Sizes are pixels (the em size), lengths are pixels.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
 public:
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 512;

  // The face at a pixel size (clamped to kMinSize..kMaxSize) with an outline of outlinePx pixels;
  // null when the font file cannot be opened (logged once).
  static TTF_Font* Get(int pixelSize, bool bold, int outlinePx = 0);

  // Width of one line, pixels.
  static int LineWidth(std::string_view line, int pixelSize, bool bold);
  // Distance from one baseline to the next, pixels.
  static int LineHeight(int pixelSize, bool bold);
  // Splits at "\n" and, when maxWidth > 0, also between words (a word longer than the width is
  // broken between characters).
  static std::vector<std::string> Lines(std::string_view text, int pixelSize, bool bold, float maxWidth = 0);
  // Widest line by number of lines x line height (x lineSpacing).
  static Vec2 Measure(std::string_view text, int pixelSize, bool bold, float maxWidth = 0, float lineSpacing = 1);

  // The font files; tests point them elsewhere to see the failure path.
  static void SetFontFiles(std::string regular, std::string bold);
  // Closes every face and shuts SDL_ttf down (the renderer's Shutdown calls it).
  static void CloseAll();
};

}  // namespace engine
