/*
 * Converts between colours with float channels and HTML-style text. Parsing takes a name from a
 * fixed table in any letter case, or "#" with 3, 4, 6 or 8 hex digits, and changes out only when
 * it succeeds. The formatters write upper-case digits without the "#", so a caller has to add it
 * before parsing the text again.
 */
#include "engine/ui/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  unsigned rgba;
};

// Lower-case names, as HTML spells the basic palette.
constexpr std::array<NamedColor, 22> kNames{{
    {"red", 0xFF0000FF},     {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF}, {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},    {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},  {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},    {"magenta", 0xFF00FFFF},
}};

Color FromBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

int ToByte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& n : kNames) {
      if (n.name == lower) {
        // Red is the highest byte and alpha the lowest: 0xFFA500FF gives 255, 165, 0, 255.
        out = FromBytes((n.rgba >> 24) & 0xFF, (n.rgba >> 16) & 0xFF, (n.rgba >> 8) & 0xFF, n.rgba & 0xFF);
        return true;
      }
    }
    return false;
  }
  std::string_view hex = text.substr(1);
  int d[8];
  // Must come before the loop, as it keeps the index within the eight entries of d.
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  for (size_t i = 0; i < hex.size(); ++i) {
    d[i] = HexDigit(hex[i]);
    if (d[i] < 0) return false;
  }
  if (hex.size() <= 4) {
    // Short forms repeat each digit: "#F80" is "#FF8800".
    int a = hex.size() == 4 ? d[3] * 17 : 255;
    // Times 17 is the same as d * 16 + d: the digit 8 becomes 136, which is 0x88.
    out = FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, a);
  } else {
    int a = hex.size() == 8 ? d[6] * 16 + d[7] : 255;
    out = FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
  }
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color c) {
  // Six digits and the closing null take 7 characters.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  return buf;
}

}  // namespace engine
