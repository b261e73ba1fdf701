#pragma once
// Small vector rasteriser for the generated art: shapes are signed-distance
// functions in pixel units, and their edge coverage comes straight from the
// distance, so every edge is anti-aliased without supersampling.

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
// f > 0 moves towards white, f < 0 towards black; alpha is kept.
Rgba Shade(Rgba c, float f);
Rgba WithAlpha(Rgba c, float alpha);
// h in turns (0..1), s and v in 0..1.
Rgba FromHsv(float h, float s, float v);

struct P {
    float x = 0, y = 0;
};

// Negative inside, positive outside, in pixels. Combinators keep the value a
// lower bound of the true distance, which the tile culling in Fill relies on.
using Sdf = std::function<float(float, float)>;
using Paint = std::function<Rgba(float, float)>;

Sdf Circle(float cx, float cy, float r);
Sdf Box(float cx, float cy, float halfW, float halfH, float radius = 0.0f);
Sdf Capsule(P a, P b, float r);
Sdf Polygon(std::vector<P> points);
Sdf Ring(float cx, float cy, float r, float thickness);
Sdf RegularPolygon(float cx, float cy, float r, int sides, float rotationDeg);
Sdf Star(float cx, float cy, float outer, float inner, int points, float rotationDeg);
Sdf Heart(float cx, float cy, float size);
// Sector of a ring between two angles (degrees, counter-clockwise from +x, y up on screen).
Sdf Arc(float cx, float cy, float r, float thickness, float fromDeg, float toDeg);

Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Grow(Sdf a, float d);
Sdf Rotate(Sdf a, float cx, float cy, float deg);
Sdf Move(Sdf a, float dx, float dy);
Sdf Scale(Sdf a, float cx, float cy, float s);

Paint Solid(Rgba c);
Paint VerticalGradient(float y0, Rgba c0, float y1, Rgba c1);
Paint RadialGradient(float cx, float cy, float r, Rgba inner, Rgba outer);

// Single-channel coverage, used for text.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float At(int x, int y) const;
    Mask Dilate(float radius) const;
};

class Image {
public:
    Image() = default;
    Image(int w, int h);
    // From straight-alpha RGBA, 8 bits per channel.
    static Image FromRgba8(int w, int h, const uint8_t* rgba);

    int Width() const { return w_; }
    int Height() const { return h_; }

    void Clear(Rgba c);
    void Fill(const Sdf& shape, Rgba color);
    void Fill(const Sdf& shape, const Paint& paint);
    // The outline lies outside the shape, so the fill keeps its size.
    void FillOutlined(const Sdf& shape, Rgba fill, Rgba outline, float width);
    void FillOutlined(const Sdf& shape, const Paint& fill, Rgba outline, float width);
    // Composites src with its top-left corner at (x, y), scaled by s (bilinear).
    void Draw(const Image& src, float x, float y, float s = 1.0f, float opacity = 1.0f);
    void DrawMask(const Mask& m, int x, int y, Rgba color);
    void DrawMask(const Mask& m, int x, int y, const Paint& paint);
    // Keeps only what lies inside the shape.
    void ClipTo(const Sdf& shape);
    void FlipX();

    // Straight-alpha RGBA, 8 bits per channel.
    std::vector<uint8_t> ToRgba8() const;
    Rgba At(int x, int y) const;  // straight alpha

private:
    void Blend(int i, Rgba c, float coverage);
    int w_ = 0, h_ = 0;
    std::vector<float> px_;  // premultiplied RGBA
};

std::vector<uint8_t> EncodePng(const Image& img);

}  // namespace assetgen
