/*
 * Holds the brick colours and draws the pictorial marks from layered shapes. Each mark takes a
 * centre and a size and writes its offsets as fractions of that size, so one drawing serves a
 * small mark and a large one alike. Layers go on from back to front, so the order of the fills
 * decides what covers what. The functions draw onto the image they are given and keep no state
 * between calls.
 */
#include <cmath>

#include "Art.h"
#include "Shapes.h"

namespace assetgen {

// The position matters: entry i becomes the picture Square_NN numbered i, so reordering swaps
// colours between files.
const uint32_t kBrickPalette[14] = {0xFFB922, 0xFF9D45, 0xF55959, 0xFB5EA2, 0xAA49FF, 0x2F61F4, 0x2D84EA,
                                    0x3CA6FF, 0x69BBFF, 0x65CDF0, 0x49C7C2, 0x20B03F, 0x6ADD5B, 0x96D25D};

Image NewImage(int w, int h)
{
    Image img(w, h);
    img.Clear({0, 0, 0, 0});
    return img;
}

void DrawSphere(Image& img, float cx, float cy, float r, Rgba base)
{
    // The light centre is up and to the left, about 0.53 r from the middle, so a reach of 1.5 r
    // puts the darkest shade near the lower right rim.
    img.Fill(Circle(cx, cy, r), RadialGradient(cx - r * 0.35f, cy - r * 0.4f, r * 1.5f, Shade(base, 0.35f), Shade(base, -0.3f)));
    img.Fill(Circle(cx - r * 0.32f, cy - r * 0.36f, r * 0.22f), WithAlpha(Hex(0xFFFFFF), 0.55f));
}

void DrawGem(Image& img, float cx, float cy, float s, Rgba base)
{
    img.FillOutlined(GemShape(cx, cy, s), base, Shade(base, -0.55f), s * 0.07f);
    // Maps gem units to pixels. The facets share the heights -0.6 and -0.17, so crown and pavilion
    // meet without a gap.
    auto at = [&](float x, float y) { return P{cx + x * s, cy + y * s}; };
    // Crown facets lighter, pavilion centre brighter, one glint.
    img.Fill(Polygon({at(-0.52f, -0.6f), at(0.52f, -0.6f), at(0.9f, -0.17f), at(-0.9f, -0.17f)}), Shade(base, 0.3f));
    img.Fill(Polygon({at(-0.26f, -0.6f), at(0.26f, -0.6f), at(0.42f, -0.17f), at(-0.42f, -0.17f)}), Shade(base, 0.55f));
    img.Fill(Polygon({at(-0.42f, -0.17f), at(0.42f, -0.17f), at(0.0f, 0.8f)}), Shade(base, 0.15f));
    img.Fill(Star(cx - 0.45f * s, cy - 0.38f * s, 0.22f * s, 0.06f * s, 4, 90), WithAlpha(Hex(0xFFFFFF), 0.9f));
}

void DrawBomb(Image& img, float cx, float cy, float s)
{
    Rgba ink = Hex(kInk);
    img.Fill(Capsule({cx + 0.3f * s, cy - 0.5f * s}, {cx + 0.55f * s, cy - 0.78f * s}, 0.06f * s), Hex(0x8D6E63));
    img.FillOutlined(Rotate(Box(cx + 0.3f * s, cy - 0.45f * s, 0.16f * s, 0.12f * s, 0.03f * s), cx + 0.3f * s, cy - 0.45f * s, -40),
                     Hex(0x5C6378), ink, 0.05f * s);
    // s is a scale, not a radius: at 46 the body's radius is 0.62 * 46, about 28.5 px. Drawn after
    // the neck, it covers the neck's lower end.
    img.FillOutlined(Circle(cx - 0.05f * s, cy + 0.12f * s, 0.62f * s),
                     RadialGradient(cx - 0.3f * s, cy - 0.15f * s, 0.9f * s, Hex(0x6B7089), Hex(0x23252F)), ink, 0.06f * s);
    img.Fill(Circle(cx - 0.3f * s, cy - 0.12f * s, 0.13f * s), WithAlpha(Hex(0xFFFFFF), 0.6f));
    img.Fill(Star(cx + 0.6f * s, cy - 0.82f * s, 0.24f * s, 0.09f * s, 6, 90), Hex(0xFFD54F));
    img.Fill(Star(cx + 0.6f * s, cy - 0.82f * s, 0.12f * s, 0.05f * s, 6, 60), Hex(0xFFFFFF));
}

void DrawRocket(Image& img, float cx, float cy, float s, float angleDeg)
{
    Rgba ink = Hex(kInk);
    // Parts are built upright and turned about the rocket's centre, not their own, so they stay
    // joined at any angle.
    auto turn = [&](Sdf sdf) { return Rotate(std::move(sdf), cx, cy, angleDeg); };
    img.Fill(turn(Grow(FlameShape(cx, cy, s), 0.06f * s)), Hex(0xFF7043));
    img.Fill(turn(FlameShape(cx, cy, s)), Hex(0xFFD54F));
    img.FillOutlined(turn(RocketFins(cx, cy, s)), Hex(0xE53935), ink, 0.05f * s);
    img.FillOutlined(turn(RocketBody(cx, cy, s)), Hex(0xECEFF1), ink, 0.05f * s);
    img.Fill(Intersect(turn(RocketBody(cx, cy, s)), turn(Box(cx, cy - 0.7f * s, 0.4f * s, 0.24f * s))), Hex(0xE53935));
    float rad = angleDeg * 3.14159265f / 180.0f;
    float wx = cx + std::sin(rad) * (-0.1f * s), wy = cy + std::cos(rad) * (-0.1f * s);
    img.FillOutlined(Circle(wx, wy, 0.13f * s), Hex(0x4FC3F7), ink, 0.04f * s);
}

void DrawGiftBox(Image& img, float cx, float cy, float s, Rgba box, Rgba ribbon, bool open)
{
    Rgba ink = Hex(kInk);
    // Opening raises the lid from 0.28 s to 0.55 s above the centre and tilts it; its ribbon and
    // bow take their heights from lidY and rise with it.
    float lidY = open ? cy - 0.55f * s : cy - 0.28f * s;
    float lidTurn = open ? 18.0f : 0.0f;
    img.FillOutlined(Box(cx, cy + 0.3f * s, 0.68f * s, 0.5f * s, 0.06f * s), VerticalGradient(cy - 0.2f * s, Shade(box, 0.1f), cy + 0.8f * s, Shade(box, -0.2f)),
                     ink, 0.06f * s);
    img.Fill(Box(cx, cy + 0.3f * s, 0.13f * s, 0.5f * s), ribbon);
    if (open) {
        img.Fill(Star(cx, cy - 0.05f * s, 0.45f * s, 0.12f * s, 8, 90), WithAlpha(Hex(0xFFF59D), 0.9f));
    }
    Sdf lid = Rotate(Box(cx, lidY, 0.8f * s, 0.17f * s, 0.05f * s), cx, lidY, lidTurn);
    img.FillOutlined(lid, Shade(box, 0.15f), ink, 0.06f * s);
    img.Fill(Intersect(lid, Rotate(Box(cx, lidY, 0.13f * s, 0.3f * s), cx, lidY, lidTurn)), ribbon);
    float bowY = lidY - 0.22f * s;
    Sdf bow = Union(Rotate(Box(cx - 0.22f * s, bowY, 0.22f * s, 0.12f * s, 0.1f * s), cx - 0.22f * s, bowY, -25),
                    Rotate(Box(cx + 0.22f * s, bowY, 0.22f * s, 0.12f * s, 0.1f * s), cx + 0.22f * s, bowY, 25));
    img.FillOutlined(Rotate(bow, cx, lidY, lidTurn), ribbon, ink, 0.05f * s);
    img.FillOutlined(Circle(cx, bowY + 0.04f * s, 0.09f * s), Shade(ribbon, -0.1f), ink, 0.04f * s);
}

void DrawDice(Image& img, float cx, float cy, float s)
{
    Rgba ink = Hex(kInk);
    img.FillOutlined(Rotate(Box(cx, cy, 0.66f * s, 0.66f * s, 0.18f * s), cx, cy, 12), VerticalGradient(cy - s, Hex(0xFFFFFF), cy + s, Hex(0xDCE3EA)), ink,
                     0.07f * s);
    const P pips[5] = {{-0.32f, -0.32f}, {0.32f, -0.32f}, {0.0f, 0.0f}, {-0.32f, 0.32f}, {0.32f, 0.32f}};
    for (P p : pips) {
        // Turning each pip about the die's centre, like the face, keeps the five in pattern. Only
        // the middle pip has x exactly 0, so it alone is red.
        img.Fill(Rotate(Circle(cx + p.x * s, cy + p.y * s, 0.11f * s), cx, cy, 12), p.x == 0 ? Hex(0xE53935) : ink);
    }
}

}  // namespace assetgen
