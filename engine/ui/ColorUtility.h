#pragma once
// HTML colour texts ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and a few colour names) to colours.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class ColorUtility {
 public:
  // False (and `out` untouched) when the text is not a colour.
  static bool TryParseHtmlString(std::string_view text, Color& out);
  // "RRGGBB" / "RRGGBBAA", upper case, no '#'.
  static std::string ToHtmlStringRGB(Color c);
  static std::string ToHtmlStringRGBA(Color c);
};

}  // namespace engine
