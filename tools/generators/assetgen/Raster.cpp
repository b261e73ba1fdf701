/*
 * Draws antialiased pictures from signed distance functions and encodes them as PNG. A shape is a
 * function giving the distance in pixels from a point to its edge, negative inside, and the
 * combining functions wrap shapes in new ones without drawing anything. Filling an image samples
 * the shape at pixel centres, turns the distance into coverage and blends in a colour taken from a
 * paint function. Pixels are held as floats with colour already multiplied by alpha, while colours
 * passed in and read back are not multiplied, so each write multiplies and each read divides.
 * Coordinates start at the top left with y downwards, but angles run counter-clockwise from the
 * right.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8 0
#include <stb/stb_image_write.h>

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

// Splits 0xRRGGBB into channels from 0 to 1 and ignores higher bits. For example, 0x43A047 gives
// about 0.263, 0.627 and 0.278.
Rgba Hex(uint32_t rgb, float alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Blends alpha along with the colour and does not clamp t; the gradients clamp it before calling.
Rgba Mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Positive f moves towards white, negative towards black, by the share |f|, which should not
// exceed 1. A channel of 0.2 becomes 0.6 at f = 0.5 and 0.1 at f = -0.5. Alpha is kept.
Rgba Shade(Rgba c, float f)
{
    Rgba target = f > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    Rgba out = Mix(c, target, std::fabs(f));
    out.a = c.a;
    return out;
}

Rgba WithAlpha(Rgba c, float alpha)
{
    c.a = alpha;
    return c;
}

// Hue is counted in whole turns and wraps, so 1.25 and -0.75 both mean 0.25.
Rgba FromHsv(float h, float s, float v)
{
    h = h - std::floor(h);
    float x = h * 6.0f;
    // For a tiny negative hue the wrap above can round to exactly 1, making x equal 6. The
    // remainder brings that back to sector 0, which is red, instead of letting it fall into the
    // last case.
    int sector = static_cast<int>(x) % 6;
    float f = x - std::floor(x);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

Sdf Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

// Measures to an inner box shrunk by radius, then takes radius off, which rounds the corners. The
// radius must not exceed the smaller half extent. For half extents 10 and 5 with radius 2, a point
// 13 right of the centre gives qx = 5 and qy = -3, so the distance is 5 + 0 - 2 = 3.
Sdf Box(float cx, float cy, float halfW, float halfH, float radius)
{
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (halfW - radius);
        float qy = std::fabs(y - cy) - (halfH - radius);
        float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - radius;
    };
}

Sdf Capsule(P a, P b, float r)
{
    return [=](float x, float y) {
        float pax = x - a.x, pay = y - a.y, bax = b.x - a.x, bay = b.y - a.y;
        float len2 = bax * bax + bay * bay;
        // Position of the nearest point along the segment, held between its ends. When both ends
        // coincide, the zero avoids a division by zero and the capsule becomes a circle.
        float h = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
        return Length(pax - bax * h, pay - bay * h) - r;
    };
}

// Accepts concave outlines and either winding. Needs at least one point, and neighbouring points,
// including last and first, must differ, because the edge length is divided by.
Sdf Polygon(std::vector<P> v)
{
    return [v = std::move(v)](float x, float y) {
        float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = x - v[i].x, wy = y - v[i].y;
            float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
            float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            // Flips the sign each time an edge crosses the horizontal line through the point on
            // one side of it, so an odd number of crossings means inside. The half-open test on y
            // counts a shared corner once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

// The radius is the middle of the band, with half the thickness on each side: radius 50 and
// thickness 7 cover 46.5 to 53.5.
Sdf Ring(float cx, float cy, float r, float thickness)
{
    return [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - r) - thickness * 0.5f; };
}

// The first corner lies at rotationDeg, so 90 puts a corner straight up.
Sdf RegularPolygon(float cx, float cy, float r, int sides, float rotationDeg)
{
    std::vector<P> pts;
    for (int i = 0; i < sides; ++i) {
        float a = (rotationDeg + 360.0f * i / sides) * kPi / 180.0f;
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

// Even corners use the outer radius and odd ones the inner, so five points give ten corners 36
// degrees apart, starting with a tip at rotationDeg.
Sdf Star(float cx, float cy, float outer, float inner, int points, float rotationDeg)
{
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDeg + 180.0f * i / points) * kPi / 180.0f;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Sdf Heart(float cx, float cy, float size)
{
    // The classic parametric heart, sampled into a polygon; size is its half width.
    std::vector<P> pts;
    const int n = 96;
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * i / n;
        float hx = 16 * std::pow(std::sin(t), 3.0f);
        float hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve is not centred on its own origin, so 2.5 lifts it. The bottom tip, at hy =
        // -17, lands 14.5 / 16 of size below cy, about as far as the lobes rise above it.
        pts.push_back({cx + hx * size / 16.0f, cy - (hy + 2.5f) * size / 16.0f});
    }
    return Polygon(std::move(pts));
}

// Sweeps counter-clockwise from fromDeg to toDeg, so toDeg must be the larger, by at most 360. The
// ends are round and reach half the thickness past the given angles.
Sdf Arc(float cx, float cy, float r, float thickness, float fromDeg, float toDeg)
{
    float mid = (fromDeg + toDeg) * 0.5f * kPi / 180.0f;
    float half = (toDeg - fromDeg) * 0.5f * kPi / 180.0f;
    float sc = std::sin(half), cc = std::cos(half);
    float th = thickness * 0.5f;
    return [=](float x, float y) {
        // Rotate so the arc's middle points along +y, then use the symmetric arc distance.
        float px = x - cx, py = cy - y;
        float ca = std::cos(mid - kPi / 2), sa = std::sin(mid - kPi / 2);
        float rx = px * ca + py * sa, ry = -px * sa + py * ca;
        // Mirroring folds both halves together, so one end point at (sc * r, cc * r) serves for
        // both. The test below asks whether the point lies beyond that end; if so the distance is
        // to the end point, otherwise to the circle.
        rx = std::fabs(rx);
        float d;
        if (cc * rx > sc * ry) {
            d = Length(rx - sc * r, ry - cc * r);
        } else {
            d = std::fabs(Length(rx, ry) - r);
        }
        return d - th;
    };
}

Sdf Union(Sdf a, Sdf b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf Intersect(Sdf a, Sdf b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// Moves the edge outwards by d and rounds outer corners; a negative d shrinks the shape.
Sdf Grow(Sdf a, float d)
{
    return [a = std::move(a), d](float x, float y) { return a(x, y) - d; };
}

Sdf Rotate(Sdf a, float cx, float cy, float deg)
{
    // Positive degrees turn the shape counter-clockwise on screen.
    float rad = deg * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    return [a = std::move(a), cx, cy, c, s](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // Turns the sample point the opposite way instead of the shape. At 90 degrees a point 10
        // above the centre reads the original 10 to the right, so the right side appears on top.
        return a(cx + dx * c - dy * s, cy + dx * s + dy * c);
    };
}

Sdf Move(Sdf a, float dx, float dy)
{
    return [a = std::move(a), dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

Sdf Scale(Sdf a, float cx, float cy, float s)
{
    // The result is multiplied by s to bring it back to real pixels; otherwise edges would blur or
    // harden with the scale. s must be positive.
    return [a = std::move(a), cx, cy, s](float x, float y) { return a(cx + (x - cx) / s, cy + (y - cy) / s) * s; };
}

Paint Solid(Rgba c)
{
    return [c](float, float) { return c; };
}

Paint VerticalGradient(float y0, Rgba c0, float y1, Rgba c1)
{
    // Holds the end colours outside the range. y0 and y1 must differ.
    return [=](float, float y) { return Mix(c0, c1, Clamp01((y - y0) / (y1 - y0))); };
}

Paint RadialGradient(float cx, float cy, float r, Rgba inner, Rgba outer)
{
    return [=](float x, float y) { return Mix(inner, outer, Clamp01(Length(x - cx, y - cy) / r)); };
}

float Mask::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
    return a[static_cast<size_t>(y) * w + x];
}

// Spreads each pixel over a soft disc and keeps the largest weighted value. The result is larger
// by r = ceil(radius) + 1 on every side, so it must be drawn r pixels further left and up to line
// up with the source. Radius 2.5 gives r = 4 and 8 more pixels in each dimension.
Mask Mask::Dilate(float radius) const
{
    int r = static_cast<int>(std::ceil(radius)) + 1;
    Mask out;
    out.w = w + 2 * r;
    out.h = h + 2 * r;
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0.0f);
    std::vector<std::pair<P, float>> kernel;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // Full weight up to radius - 0.5, falling to zero at radius + 0.5, which keeps the
            // widened edge smooth.
            float wgt = Clamp01(radius + 0.5f - Length(static_cast<float>(dx), static_cast<float>(dy)));
            if (wgt > 0) kernel.push_back({{static_cast<float>(dx), static_cast<float>(dy)}, wgt});
        }
    }
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            float best = 0;
            for (const auto& [d, wgt] : kernel) {
                float v = At(x - r + static_cast<int>(d.x), y - r + static_cast<int>(d.y)) * wgt;
                best = std::max(best, v);
            }
            out.a[static_cast<size_t>(y) * out.w + x] = best;
        }
    }
    return out;
}

Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

Image Image::FromRgba8(int w, int h, const uint8_t* rgba)
{
    Image img(w, h);
    for (size_t i = 0; i < img.px_.size(); i += 4) {
        float a = rgba[i + 3] / 255.0f;
        img.px_[i] = rgba[i] / 255.0f * a;
        img.px_[i + 1] = rgba[i + 1] / 255.0f * a;
        img.px_[i + 2] = rgba[i + 2] / 255.0f * a;
        img.px_[i + 3] = a;
    }
    return img;
}

// Replaces the pixels, alpha included, rather than blending over them.
void Image::Clear(Rgba c)
{
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

// Source-over blending of an unmultiplied colour. i counts pixels, not floats, and is not checked,
// so callers must clip first.
void Image::Blend(int i, Rgba c, float coverage)
{
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* p = &px_[static_cast<size_t>(i) * 4];
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Image::Fill(const Sdf& shape, Rgba color) { Fill(shape, Solid(color)); }

void Image::Fill(const Sdf& shape, const Paint& paint)
{
    // Tiles whose centre lies farther from the shape than the tile's half diagonal
    // cannot touch it; the distance functions never overestimate.
    constexpr int kTile = 8;
    // The half diagonal of the tile plus a pixel of margin, because coverage extends half a pixel
    // past the edge. A shape function that returns too large a distance would lose whole tiles
    // here.
    const float reach = kTile * 0.7072f + 1.0f;
    for (int ty = 0; ty < h_; ty += kTile) {
        for (int tx = 0; tx < w_; tx += kTile) {
            float d = shape(tx + kTile * 0.5f, ty + kTile * 0.5f);
            if (d > reach) continue;
            int yEnd = std::min(ty + kTile, h_), xEnd = std::min(tx + kTile, w_);
            for (int y = ty; y < yEnd; ++y) {
                for (int x = tx; x < xEnd; ++x) {
                    float fx = x + 0.5f, fy = y + 0.5f;
                    // Coverage is 1 from half a pixel inside, 0.5 on the edge and 0 from half a
                    // pixel outside.
                    float cov = Clamp01(0.5f - shape(fx, fy));
                    if (cov > 0) Blend(y * w_ + x, paint(fx, fy), cov);
                }
            }
        }
    }
}

void Image::FillOutlined(const Sdf& shape, Rgba fill, Rgba outline, float width)
{
    FillOutlined(shape, Solid(fill), outline, width);
}

void Image::FillOutlined(const Sdf& shape, const Paint& fill, Rgba outline, float width)
{
    // The outline is a grown copy under the fill, so it adds width outside the shape, and a
    // translucent fill lets its colour show through.
    Fill(Grow(shape, width), outline);
    Fill(shape, fill);
}

void Image::Draw(const Image& src, float ox, float oy, float s, float opacity)
{
    int x0 = std::max(0, static_cast<int>(std::floor(ox)));
    int y0 = std::max(0, static_cast<int>(std::floor(oy)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(ox + src.w_ * s)));
    int y1 = std::min(h_, static_cast<int>(std::ceil(oy + src.h_ * s)));
    auto sample = [&](int x, int y, int c) -> float {
        x = std::clamp(x, 0, src.w_ - 1);
        y = std::clamp(y, 0, src.h_ - 1);
        return src.px_[(static_cast<size_t>(y) * src.w_ + x) * 4 + c];
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Maps the centre of the target pixel back into the source, where whole numbers are
            // pixel centres. At twice the size with no offset, pixels 0 and 1 read -0.25 and 0.25.
            // Positions past the border use the clamped edge pixels.
            float u = (x + 0.5f - ox) / s - 0.5f, v = (y + 0.5f - oy) / s - 0.5f;
            if (u < -0.5f || v < -0.5f || u > src.w_ - 0.5f || v > src.h_ - 0.5f) continue;
            int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            float fu = u - iu, fv = v - iv;
            float c[4];
            for (int k = 0; k < 4; ++k) {
                float top = sample(iu, iv, k) * (1 - fu) + sample(iu + 1, iv, k) * fu;
                float bottom = sample(iu, iv + 1, k) * (1 - fu) + sample(iu + 1, iv + 1, k) * fu;
                c[k] = (top * (1 - fv) + bottom * fv) * opacity;
            }
            float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            // Source pixels are already multiplied by alpha, so interpolating them brings in no
            // colour from transparent neighbours, and all four channels share one blend formula.
            float k = 1 - c[3];
            for (int i = 0; i < 4; ++i) p[i] = c[i] + p[i] * k;
        }
    }
}

void Image::DrawMask(const Mask& m, int ox, int oy, Rgba color) { DrawMask(m, ox, oy, Solid(color)); }

// Mask pixels map one to one, and parts outside the image are skipped, so negative offsets are
// fine. The paint receives image coordinates, not mask coordinates.
void Image::DrawMask(const Mask& m, int ox, int oy, const Paint& paint)
{
    for (int y = 0; y < m.h; ++y) {
        int py = oy + y;
        if (py < 0 || py >= h_) continue;
        for (int x = 0; x < m.w; ++x) {
            int px = ox + x;
            if (px < 0 || px >= w_) continue;
            float cov = m.a[static_cast<size_t>(y) * m.w + x];
            if (cov > 0) Blend(py * w_ + px, paint(px + 0.5f, py + 0.5f), cov);
        }
    }
}

void Image::ClipTo(const Sdf& shape)
{
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            float cov = Clamp01(0.5f - shape(x + 0.5f, y + 0.5f));
            float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            // Colour must shrink together with alpha because it is stored multiplied; scaling
            // alpha alone would brighten the edge.
            for (int k = 0; k < 4; ++k) p[k] *= cov;
        }
    }
}

void Image::FlipX()
{
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_ / 2; ++x) {
            for (int k = 0; k < 4; ++k) {
                std::swap(px_[(static_cast<size_t>(y) * w_ + x) * 4 + k],
                          px_[(static_cast<size_t>(y) * w_ + (w_ - 1 - x)) * 4 + k]);
            }
        }
    }
}

// Returns the colour without the alpha factor. Unlike the mask's lookup, it does not check the
// coordinates.
Rgba Image::At(int x, int y) const
{
    const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<uint8_t> Image::ToRgba8() const
{
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < out.size(); i += 4) {
        float a = px_[i + 3];
        // Alpha that would round to 0 is written as fully clear black, which also avoids dividing
        // by zero.
        if (a <= 0.5f / 255.0f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = q(px_[i] / a);
        out[i + 1] = q(px_[i + 1] / a);
        out[i + 2] = q(px_[i + 2] / a);
        out[i + 3] = q(a);
    }
    return out;
}

std::vector<uint8_t> EncodePng(const Image& img)
{
    std::vector<uint8_t> rgba = img.ToRgba8();
    std::vector<uint8_t> png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and reaches the
    // output vector through ctx. It appends, so output arriving in pieces stays in order.
    auto sink = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        auto* bytes = static_cast<uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(sink, &png, img.Width(), img.Height(), 4, rgba.data(), img.Width() * 4);
    return png;
}

}  // namespace assetgen
