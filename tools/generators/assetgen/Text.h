#pragma once
// Legible numbers and short labels on the generated pictures, from one bold font.

#include <string>
#include <vector>

#include "Raster.h"

namespace assetgen {

class Font {
public:
    // An empty font (file missing or unreadable) renders nothing; Loaded() tells.
    explicit Font(const std::string& path);
    bool Loaded() const { return loaded_; }

    // Coverage of the text's ink, trimmed to its bounds; pixelHeight is the font's em height.
    Mask Render(const std::string& text, float pixelHeight) const;

private:
    std::vector<unsigned char> data_;
    std::vector<unsigned char> info_;  // stbtt_fontinfo, kept opaque here
    bool loaded_ = false;
};

struct TextStyle {
    float height = 48;          // em height in pixels
    Rgba fill{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 0};   // alpha 0: no outline
    float outlineWidth = 0;
    float maxWidth = 0;         // 0: no limit; otherwise the text shrinks to fit
};

// Draws the text with its ink centred on (cx, cy).
void DrawText(Image& img, const Font& font, const std::string& text, float cx, float cy, const TextStyle& style);

}  // namespace assetgen
