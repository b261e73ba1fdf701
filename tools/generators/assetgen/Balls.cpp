// The 39 ball skins and the pictures a ball shows for its special kinds.

#include <cmath>
#include <string>

#include "Art.h"
#include "Shapes.h"

namespace assetgen {

namespace {

// Side of a skin picture in pixels. The plain "Ball" picture below repeats the resulting centre 48
// and radius 45 as literals, so change them together.
constexpr int kSkin = 96;

const uint32_t kSkinColours[13] = {0xF44336, 0xFF9800, 0xFFC107, 0x8BC34A, 0x00BFA5, 0x03A9F4, 0x3F51B5,
                                   0x9C27B0, 0xE91E63, 0x795548, 0x607D8B, 0x26C6DA, 0x212121};

// Everything on the ball is clipped to the ball, then shaded once, so all skins share the light.
Image Skin(int id, const Font& font)
{
    const float c = kSkin * 0.5f, r = kSkin * 0.5f - 3;
    Image img = NewImage(kSkin, kSkin);
    Sdf ball = Circle(c, c, r);
    // Id 0 takes no pattern, so the stripe of pattern 0 appears just on skins 13 and 26.
    if (id == 0) {
        img.Fill(ball, Hex(0xFFFFFF));
    } else {
        // Ids 1 to 38 split into 13 patterns and three rounds. Id 30 is pattern 4, round 2: its
        // base is colour (12 + 10 + 1) % 13 = 10 and its second is (12 + 10 + 7) % 13 = 3, then
        // shaded. The two indexes differ by 6 modulo 13, so they never pick the same entry. Round
        // 1 uses white as the second colour.
        int pattern = id % 13, round = id / 13;
        Rgba a = Hex(kSkinColours[(pattern * 3 + round * 5 + 1) % 13]);
        Rgba b = Hex(round == 1 ? 0xFFFFFF : kSkinColours[(pattern * 3 + round * 5 + 7) % 13]);
        if (round == 2) b = Shade(b, 0.45f);
        img.Fill(ball, a);
        // For shapes that may reach past the ball's edge; those that fit inside are filled
        // directly.
        auto in = [&](Sdf s) { return Intersect(ball, std::move(s)); };
        switch (pattern) {
        case 0: img.Fill(in(Box(c, c, r, r * 0.36f)), b); break;  // stripe
        case 1: img.Fill(in(Polygon({{0, kSkin}, {kSkin, 0}, {kSkin, kSkin}})), b); break;  // halves
        case 2:
            for (int i = 0; i < 7; ++i) {
                float ang = i * 0.9f;
                // The first dot sits in the centre. The other six stand 0.9 radians, about 52
                // degrees, apart, which leaves a wider gap on the right.
                img.Fill(in(Circle(c + std::cos(ang) * r * 0.6f * (i ? 1 : 0), c + std::sin(ang) * r * 0.6f * (i ? 1 : 0), r * 0.17f)), b);
            }
            break;
        case 3:
            img.Fill(in(Ring(c, c, r * 0.72f, r * 0.18f)), b);
            img.Fill(in(Circle(c, c, r * 0.28f)), b);
            break;
        case 4: img.Fill(StarShape(c, c, r * 0.62f), b); break;
        case 5: img.Fill(HeartShape(c, c, r * 0.6f), b); break;
        case 6:
            for (int i = 0; i < 6; i += 2) {
                // Sectors 0, 2 and 4 of six are filled, leaving equal gaps. Corners lie at twice
                // the radius so that the straight outer edge, at about 1.73 r from the centre,
                // stays outside the ball and the clip gives a round rim. Sine is subtracted
                // because y grows downwards.
                float a0 = i * 60.0f * 3.14159265f / 180.0f, a1 = (i + 1) * 60.0f * 3.14159265f / 180.0f;
                img.Fill(in(Polygon({{c, c}, {c + std::cos(a0) * r * 2, c - std::sin(a0) * r * 2}, {c + std::cos(a1) * r * 2, c - std::sin(a1) * r * 2}})),
                         b);
            }
            img.Fill(Circle(c, c, r * 0.16f), Hex(0xFFFFFF));
            break;
        case 7: {
            // The white disc keeps the dark digits readable on any base colour; this pattern falls
            // on skins 7, 20 and 33.
            img.Fill(Circle(c, c, r * 0.46f), Hex(0xFFFFFF));
            TextStyle t;
            t.height = r * 0.78f;
            t.fill = Hex(kInk);
            DrawText(img, font, std::to_string(id), c, c, t);
            break;
        }
        case 8: {
            // Dark bases get a white face. On skin 8 the base is 0x212121, whose channels add up
            // to about 0.39, so the ink is white; skins 21 and 34 are brighter and get kInk.
            Rgba ink = (a.r + a.g + a.b) < 0.9f ? Hex(0xFFFFFF) : Hex(kInk);
            img.Fill(Circle(c - r * 0.3f, c - r * 0.15f, r * 0.11f), ink);
            img.Fill(Circle(c + r * 0.3f, c - r * 0.15f, r * 0.11f), ink);
            img.Fill(Arc(c, c + r * 0.05f, r * 0.42f, r * 0.1f, 200, 340), ink);
            img.Fill(Circle(c - r * 0.55f, c + r * 0.2f, r * 0.12f), WithAlpha(b, 0.8f));
            img.Fill(Circle(c + r * 0.55f, c + r * 0.2f, r * 0.12f), WithAlpha(b, 0.8f));
            break;
        }
        case 9:
            // All three bars turn about the ball's centre, not their own, so they stay parallel.
            img.Fill(in(Rotate(Box(c, c, r, r * 0.12f), c, c, 25)), b);
            img.Fill(in(Rotate(Box(c, c - r * 0.42f, r, r * 0.08f), c, c, 25)), WithAlpha(b, 0.7f));
            img.Fill(in(Rotate(Box(c, c + r * 0.42f, r, r * 0.08f), c, c, 25)), WithAlpha(b, 0.7f));
            break;
        case 10:
            // The order builds the S-shaped border: the upper half plus a right-hand bulge in b,
            // then a left-hand bulge in a painted over it, and the two dots last.
            img.Fill(in(Union(Box(c, c - r * 0.5f, r, r * 0.5f), Circle(c + r * 0.5f, c, r * 0.5f))), b);
            img.Fill(in(Circle(c - r * 0.5f, c, r * 0.5f)), a);
            img.Fill(Circle(c - r * 0.5f, c, r * 0.16f), b);
            img.Fill(Circle(c + r * 0.5f, c, r * 0.16f), a);
            break;
        case 11:
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    // Cells are 24 pixels wide; Box takes half sizes, hence the 12-pixel offset
                    // and extent.
                    if ((x + y) % 2 == 0) img.Fill(in(Box(x * kSkin / 4.0f + kSkin / 8.0f, y * kSkin / 4.0f + kSkin / 8.0f, kSkin / 8.0f, kSkin / 8.0f)), b);
                }
            }
            break;
        default:
            img.Fill(SnowflakeShape(c, c, r * 0.75f), b);
            break;
        }
    }
    // Shared shading: a soft darkening towards the lower right and one highlight.
    img.Fill(ball, RadialGradient(c - r * 0.35f, c - r * 0.4f, r * 1.7f, WithAlpha(Hex(0xFFFFFF), 0.0f), WithAlpha(Hex(0x000000), 0.32f)));
    // The highlight reaches about 0.74 r from the centre, so it needs no clipping.
    img.Fill(Circle(c - r * 0.36f, c - r * 0.4f, r * 0.2f), WithAlpha(Hex(0xFFFFFF), 0.6f));
    img.Fill(Ring(c, c, r, 2.0f), WithAlpha(Hex(0x000000), 0.35f));
    return img;
}

}  // namespace

// The skin count is 13 patterns times 3 rounds. An id of 39 would start a round 3, for which Skin
// has no second-colour rule of its own.
void GenerateBalls(Output& out, const Font& font)
{
    for (int id = 0; id < 39; ++id) {
        // Pads to two digits, so id 7 is written as Skin07.
        std::string n = (id < 10 ? "0" : "") + std::to_string(id);
        out.Picture("Textures/Skin/Skin" + n, Skin(id, font), id == 0 ? "ball skin 0, the default ball" : "ball skin " + std::to_string(id));
    }

    const std::string dir = "Textures/Game/Ball/";
    const float c = 64;
    {
        Image img = NewImage(kSkin, kSkin);
        img.Fill(Circle(48, 48, 45), Hex(0xFFFFFF));
        out.Picture(dir + "Ball", img, "plain white ball, tinted");
    }
    {
        Image img = NewImage(128, 128);
        // Clear in the middle and denser towards the rim, so the ball underneath stays visible.
        img.Fill(Circle(c, c, 60), RadialGradient(c, c, 60, WithAlpha(Hex(0x80DEEA), 0.0f), WithAlpha(Hex(0x80DEEA), 0.45f)));
        img.Fill(Ring(c, c, 58, 5), WithAlpha(Hex(0x4DD0E1), 0.95f));
        img.Fill(Arc(c, c, 48, 6, 110, 160), WithAlpha(Hex(0xFFFFFF), 0.8f));
        out.Picture(dir + "DoubleLifeShell", img, "shell around a ball that has a second life (mDoubleLife)");
    }
    {
        // Points up: the ball turns it along its flight.
        Image img = NewImage(128, 128);
        // The tip at y 124 is the tail below the ball, which is what makes the picture head
        // upwards.
        img.Fill(Polygon({{c - 30, c + 4}, {c + 30, c + 4}, {c, 124}}), WithAlpha(Hex(0xB3E5FC), 0.7f));
        DrawSphere(img, c, c - 6, 32, Hex(0x81D4FA));
        img.Fill(SnowflakeShape(c, c - 6, 24), WithAlpha(Hex(0xFFFFFF), 0.95f));
        out.Picture(dir + "Snow", img, "ice ball (mSnow), pointing up");
    }
    const struct {
        const char* name;
        bool row, column;
        const char* role;
    } lasers[] = {{"LaserColumn", false, true, "column-laser ball (kind 1)"},
                  {"LaserRow", true, false, "row-laser ball (kind 2)"},
                  {"LaserCross", true, true, "cross-laser ball (kind 3)"}};
    for (const auto& l : lasers) {
        Image img = NewImage(128, 128);
        Rgba glow = WithAlpha(Hex(0xE040FB), 0.55f), core = Hex(0xFFFFFF);
        if (l.row) {
            img.Fill(Box(c, c, 62, 9, 9), glow);
            img.Fill(Box(c, c, 58, 3, 3), core);
        }
        // Not an else: the cross sets both flags and gets both beams, the column painted over the
        // row.
        if (l.column) {
            img.Fill(Box(c, c, 9, 62, 9), glow);
            img.Fill(Box(c, c, 3, 58, 3), core);
        }
        img.Fill(Ring(c, c, 34, 5), Hex(0xE040FB));
        out.Picture(dir + l.name, img, std::string("overlay of the ") + l.role);
    }
    const struct {
        const char* name;
        uint32_t colour;
        const char* role;
    } booms[] = {{"Boom", 0xFF7043, "bomb ball (kind 5)"}, {"BoomArea", 0xE53935, "area-bomb ball (kind 6)"},
                 {"BoomPierce", 0xFFB300, "piercing bomb ball (kind 7)"}};
    for (const auto& b : booms) {
        Image img = NewImage(128, 128);
        // The middle is cut out to let the ball show through; the darker ring then runs along the
        // edge of the hole.
        img.Fill(Subtract(Star(c, c, 62, 44, 12, 90), Circle(c, c, 36)), Hex(b.colour));
        img.Fill(Ring(c, c, 38, 4), Shade(Hex(b.colour), -0.3f));
        // Wrapped in std::string to compare the text, as == on two char pointers would compare
        // addresses.
        if (std::string(b.name) == "BoomArea") img.Fill(Ring(c, c, 54, 3), WithAlpha(Hex(0xFFFFFF), 0.8f));
        if (std::string(b.name) == "BoomPierce") img.Fill(Polygon({{c, 2}, {c + 12, 22}, {c - 12, 22}}), Hex(0xFFFFFF));
        out.Picture(dir + b.name, img, std::string("overlay of the ") + b.role);
    }
    {
        Image img = NewImage(128, 128);
        img.Fill(Ring(c, c, 40, 4), Hex(0x00E676));
        for (int i = 0; i < 8; ++i) {
            float a = i * 3.14159265f / 4;
            // Dots reach 54 + 7 = 61 pixels from the centre, inside the 64 available.
            img.Fill(Circle(c + std::cos(a) * 54, c + std::sin(a) * 54, 7), Hex(0x00E676));
        }
        out.Picture(dir + "AroundHit", img, "overlay of the around-hit ball (kind 8)");
    }
    {
        Image img = NewImage(128, 128);
        // White, so that one picture can take the colour of each power.
        img.Fill(Ring(c, c, 52, 9), Hex(0xFFFFFF));
        out.Picture(dir + "PowerRing", img, "power ring of a ball of power 2 to 4, tinted by power");
    }
}

}  // namespace assetgen
