/*
 * Turns strings into coverage masks with stb_truetype and stamps them, centred, onto an image. The
 * font file is read once and kept in memory; each Render lays the glyphs out on a scratch canvas
 * and crops it to the ink. DrawText calls Render, repeats it at a smaller height when the result
 * is too wide, then draws the outline and the fill.
 */
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace assetgen {

Font::Font(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    info_.resize(sizeof(stbtt_fontinfo));
    auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
    // stb keeps a pointer into data_ instead of copying it, so data_ must stay unchanged for as
    // long as info_ is used. The empty test comes first because the offset lookup reads the
    // buffer.
    loaded_ = !data_.empty() && stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) != 0;
}

Mask Font::Render(const std::string& text, float pixelHeight) const
{
    Mask out;
    if (!loaded_ || text.empty()) return out;
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
    float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    const int pad = 2;
    float baseline = ascent * scale + pad;

    // First pass: pen positions and the canvas width.
    std::vector<float> pens;
    float pen = pad;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each byte is one code point, so multi-byte UTF-8 would come out as several glyphs. The
        // unsigned cast keeps bytes above 127 from turning negative.
        int cp = static_cast<unsigned char>(text[i]);
        pens.push_back(pen);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(info, cp, &advance, &lsb);
        pen += advance * scale;
        if (i + 1 < text.size()) pen += stbtt_GetCodepointKernAdvance(info, cp, static_cast<unsigned char>(text[i + 1])) * scale;
    }
    int w = static_cast<int>(std::ceil(pen)) + pad * 2;
    int h = static_cast<int>(std::ceil((ascent - descent) * scale)) + pad * 2;
    Mask canvas;
    canvas.w = w;
    canvas.h = h;
    canvas.a.assign(static_cast<size_t>(w) * h, 0.0f);

    for (size_t i = 0; i < text.size(); ++i) {
        int cp = static_cast<unsigned char>(text[i]);
        float x = pens[i];
        // The fraction goes into the rasteriser and the whole part into ox: a pen at 12.25 renders
        // with shift 0.25 and is placed from column 12.
        float shiftX = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        // A space has no bitmap, but its advance is already in the later pens.
        if (gw <= 0 || gh <= 0) continue;
        std::vector<unsigned char> glyph(static_cast<size_t>(gw) * gh);
        stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), gw, gh, gw, scale, scale, shiftX, 0, cp);
        int ox = static_cast<int>(std::floor(x)) + x0;
        int oy = static_cast<int>(std::lround(baseline)) + y0;
        for (int gy = 0; gy < gh; ++gy) {
            for (int gx = 0; gx < gw; ++gx) {
                int px = ox + gx, py = oy + gy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                float& dst = canvas.a[static_cast<size_t>(py) * w + px];
                // Neighbouring glyphs may overlap after kerning, so coverage adds up and stops at
                // 1.
                dst = std::min(1.0f, dst + glyph[static_cast<size_t>(gy) * gw + gx] / 255.0f);
            }
        }
    }

    // Trim to the ink so callers can centre what the eye sees.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (canvas.a[static_cast<size_t>(y) * w + x] > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) return out;
    out.w = maxX - minX + 1;
    out.h = maxY - minY + 1;
    out.a.resize(static_cast<size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) out.a[static_cast<size_t>(y) * out.w + x] = canvas.At(minX + x, minY + y);
    }
    return out;
}

void DrawText(Image& img, const Font& font, const std::string& text, float cx, float cy, const TextStyle& style)
{
    float height = style.height;
    Mask m = font.Render(text, height);
    // Width grows about in proportion to height: 150 pixels at height 48 with a limit of 100 gives
    // height 32.
    if (style.maxWidth > 0 && m.w > style.maxWidth) {
        height *= style.maxWidth / m.w;
        m = font.Render(text, height);
    }
    if (m.w == 0) return;
    // The outline goes first so that the fill covers its middle. Each mask is centred by its own
    // size, which keeps the two concentric.
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        Mask o = m.Dilate(style.outlineWidth);
        img.DrawMask(o, static_cast<int>(std::lround(cx - o.w * 0.5f)), static_cast<int>(std::lround(cy - o.h * 0.5f)),
                     style.outline);
    }
    img.DrawMask(m, static_cast<int>(std::lround(cx - m.w * 0.5f)), static_cast<int>(std::lround(cy - m.h * 0.5f)),
                 style.fill);
}

}  // namespace assetgen
