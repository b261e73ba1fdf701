// Effects over the board: particles, flights, blasts, bolts, prop and gift animations.

#include <cmath>
#include <string>

#include "Art.h"
#include "Shapes.h"

namespace assetgen {

namespace {

// The same crosshair is filled twice: first grown by 3 in nearly opaque white, then at its own
// size in the given colour. Only the grown margin stays white, as a rim that sets the mark off
// from a brick of similar colour. Swapping the two fills would hide the colour under the white.
Image Aim(uint32_t colour)
{
    Image img = NewImage(128, 128);
    Rgba c = Hex(colour);
    img.Fill(Grow(CrosshairShape(64, 64, 56), 3), WithAlpha(Hex(0xFFFFFF), 0.9f));
    img.Fill(CrosshairShape(64, 64, 56), c);
    return img;
}

// A jagged line across the picture, different for each seed.
Sdf Jagged(float w, float h, int seed, float thickness)
{
    // The seed alone sets the noise, so a frame comes out the same on each run; seeds 0 and 1
    // become 17 and 7936.
    Noise n(static_cast<uint32_t>(seed * 7919 + 17));
    const int steps = 9;
    // Starts empty, so the loop takes the first segment as it is and unites later ones with it.
    Sdf line;
    P prev{0, h * 0.5f};
    for (int i = 1; i <= steps; ++i) {
        // Points are evenly spaced in x, about 28.4 apart for a width of 256. Inner points stray
        // at most 0.36 of the height from the middle: for a height of 48, y stays between 6.72 and
        // 41.28. The last point returns to mid-height, where the line also began, so different
        // seeds share both end points.
        P next{w * i / steps, i == steps ? h * 0.5f : h * 0.5f + n.Uniform(-0.36f, 0.36f) * h};
        Sdf seg = Capsule(prev, next, thickness);
        line = line ? Union(line, seg) : seg;
        prev = next;
    }
    return line;
}

}  // namespace

void GenerateEffects(Output& out)
{
    const std::string base = "Textures/Game/Base/";
    out.Picture(base + "AimRocket", Aim(0xE53935), "aim marker on a rocket's target brick");
    out.Picture(base + "AimIce", Aim(0x039BE5), "aim marker on an ice shot's target brick");
    {
        // The dot covers 12 of the 32 pixels of height, with 10 clear on each side, so copies
        // tiled along the height have gaps of 20 between dots.
        Image dot = NewImage(16, 32);
        dot.Fill(Circle(8, 16, 6), Hex(0xFFFFFF));
        out.Picture(base + "AimDot", dot, "one dot of the aim line, tiled along a segment, tinted");
    }

    const std::string dir = "Textures/Game/Effect/";
    {
        Image p = NewImage(32, 32);
        // The gradient reaches zero alpha at the circle's own radius, so the particle fades out
        // with no visible rim.
        p.Fill(Circle(16, 16, 15), RadialGradient(16, 16, 15, Hex(0xFFFFFF), WithAlpha(Hex(0xFFFFFF), 0.0f)));
        out.Picture(dir + "Particle", p, "soft white particle, tinted");
        Image s = NewImage(32, 32);
        s.Fill(Star(16, 16, 15, 3.5f, 4, 90), Hex(0xFFFFFF));
        out.Picture(dir + "Spark", s, "four-point sparkle particle, tinted");
        Image shard = NewImage(24, 24);
        // The box has half sides of 8, so a corner lies at most 11.3 from the centre and stays
        // inside the 24-pixel picture at any turn.
        shard.Fill(Rotate(Box(12, 12, 8, 8, 2), 12, 12, 20), Hex(0xFFFFFF));
        out.Picture(dir + "Shard", shard, "brick fragment particle of the break effect, tinted to the brick colour");
    }
    {
        Image r = NewImage(96, 96);
        DrawRocket(r, 48, 44, 44, 0);
        out.Picture(dir + "Rocket", r, "flying rocket of EffectRocket, pointing up");
        // The tall rockets are centred above mid-height, at 112 of 256 here and 84 of 192 below,
        // which leaves more room behind the tail than ahead of the nose.
        Image big = NewImage(128, 256);
        DrawRocket(big, 64, 112, 110, 0);
        // GenerateInterface takes this picture by name for gift 14, so it must be generated before
        // the interface pictures.
        out.Picture(dir + "RocketBig", big, "big rocket of the clear-all animation AnimationRocketMaxProp, pointing up");
        Image prop = NewImage(96, 192);
        DrawRocket(prop, 48, 84, 80, 0);
        out.Picture(dir + "RocketProp", prop, "rocket of the halving animation AnimationRocketProp, pointing up");
    }
    {
        Image ice = NewImage(96, 96);
        // The tail goes in first so that the sphere, which spans y 14 to 66, covers its flat top
        // edge at y 50 and leaves the point trailing below.
        ice.Fill(Polygon({{30, 50}, {66, 50}, {48, 94}}), WithAlpha(Hex(0xB3E5FC), 0.75f));
        DrawSphere(ice, 48, 40, 26, Hex(0x4FC3F7));
        ice.Fill(SnowflakeShape(48, 40, 20), WithAlpha(Hex(0xFFFFFF), 0.95f));
        out.Picture(dir + "IceShot", ice, "flying ice shot of EffectIce, pointing up");
    }
    {
        Image blast = NewImage(256, 256);
        // The disc is clear in the middle and densest at its edge, so what lies behind the blast
        // shows through the centre.
        blast.Fill(Circle(128, 128, 124), RadialGradient(128, 128, 124, WithAlpha(Hex(0xFFFFFF), 0.0f), WithAlpha(Hex(0xFFFFFF), 0.9f)));
        blast.Fill(Ring(128, 128, 116, 10), Hex(0xFFFFFF));
        out.Picture(dir + "Blast", blast, "expanding blast ring of EffectRocketBoom and UIEFBomb, tinted");
        Image flash = NewImage(256, 256);
        flash.Fill(Star(128, 128, 124, 70, 12, 90), WithAlpha(Hex(0xFFE082), 0.85f));
        // The core's radius of 80 passes the star's inner radius of 70, so the spikes seem to rise
        // from a round centre.
        flash.Fill(Circle(128, 128, 80), RadialGradient(128, 128, 80, Hex(0xFFFFFF), WithAlpha(Hex(0xFFD54F), 0.6f)));
        out.Picture(dir + "BombFlash", flash, "bomb flash of UIEFBomb");
        Image around = NewImage(128, 128);
        around.Fill(Ring(64, 64, 52, 8), WithAlpha(Hex(0xFFFFFF), 0.9f));
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees put the sparkles on the ring's own radius. With y growing
            // downwards, i = 2 gives (64, 116), and its radius of 12 just reaches the picture's
            // edge at 128.
            float a = i * 3.14159265f / 4;
            around.Fill(Star(64 + std::cos(a) * 52, 64 + std::sin(a) * 52, 12, 3, 4, 90), Hex(0xFFFFFF));
        }
        out.Picture(dir + "AroundHit", around, "burst of EffectAroundHit, tinted");
    }
    {
        // A bright core in a soft glow, across the picture's height; stretched along a row (and
        // turned for a column) by the brick's laser flash.
        Image beam = NewImage(256, 64);
        // The layers go from widest to narrowest, with half heights of 30, 16 and 6, so each later
        // one brightens the middle of those before it.
        beam.Fill(Box(128, 32, 128, 30, 14), WithAlpha(Hex(0xE040FB), 0.45f));
        beam.Fill(Box(128, 32, 128, 16, 8), WithAlpha(Hex(0xF3C1FF), 0.85f));
        beam.Fill(Box(128, 32, 128, 6, 3), Hex(0xFFFFFF));
        out.Picture(dir + "LaserBeam", beam, "beam of a brick's row and column laser flash (EffectRowLaser, EffectColumnLaser)");
        // The same three layers with x and y exchanged; a change to one beam's colours or widths
        // needs the same change in the other.
        Image column = NewImage(64, 256);
        column.Fill(Box(32, 128, 30, 128, 14), WithAlpha(Hex(0xE040FB), 0.45f));
        column.Fill(Box(32, 128, 16, 128, 8), WithAlpha(Hex(0xF3C1FF), 0.85f));
        column.Fill(Box(32, 128, 6, 128, 3), Hex(0xFFFFFF));
        out.Picture(dir + "LaserBeamColumn", column, "upright beam of a brick's column laser flash (EffectColumnLaser)");
    }
    for (int f = 0; f < 4; ++f) {
        Image bolt = NewImage(256, 48);
        // The frame number is the seed, so the frames differ in shape but keep their end points
        // when they are swapped.
        Sdf line = Jagged(256, 48, f, 2.5f);
        bolt.Fill(Grow(line, 5), WithAlpha(Hex(0x80D8FF), 0.5f));
        bolt.Fill(line, Hex(0xFFFFFF));
        out.Picture(dir + "Lightning" + std::to_string(f), bolt,
                    "lightning bolt frame " + std::to_string(f) + " (EffectLightning, the plane's line), left to right, stretched");
    }
    {
        // Side view, flying right.
        Image plane = NewImage(192, 96);
        Rgba ink = Hex(kInk), body = Hex(0xECEFF1), accent = Hex(0x1E88E5);
        // Parts are painted from back to front. The fin and the lower wing come before the body,
        // which hides their roots; the upper wing comes after it and lies across it.
        plane.FillOutlined(Polygon({{28, 46}, {14, 20}, {30, 20}, {52, 44}}), accent, ink, 3);
        plane.FillOutlined(Polygon({{80, 50}, {112, 50}, {84, 88}, {66, 88}}), accent, ink, 3);
        plane.FillOutlined(Capsule({30, 50}, {160, 50}, 14), body, ink, 3);
        // The stripe's box runs from x 16 to 176; the intersection trims it to the body's rounded
        // nose and tail.
        plane.Fill(Intersect(Capsule({30, 50}, {160, 50}, 14), Box(96, 56, 80, 3)), accent);
        for (int i = 0; i < 4; ++i) plane.Fill(Circle(100 + i * 14.0f, 45, 4), Hex(0x4FC3F7));
        plane.FillOutlined(Polygon({{82, 46}, {118, 46}, {92, 16}, {76, 16}}), Shade(accent, 0.2f), ink, 3);
        plane.Fill(Box(178, 50, 3, 20, 2), ink);
        out.Picture(dir + "Plane", plane, "plane of the row-cut animation AnimationPlaneProp, flying right");
        Image tail = NewImage(256, 32);
        tail.Fill(Polygon({{0, 16}, {256, 2}, {256, 30}}), VerticalGradient(0, WithAlpha(Hex(0xFFFFFF), 0.6f), 32, WithAlpha(Hex(0xFFFFFF), 0.9f)));
        out.Picture(dir + "Tail", tail, "sweeping tail of the row-cut and plane animations, narrow end left, tinted");
    }
    {
        Image up = NewImage(128, 128);
        up.FillOutlined(ArrowUpShape(64, 64, 56), VerticalGradient(8, Hex(0x69F0AE), 120, Hex(0x00C853)), Hex(kInk), 4);
        out.Picture(dir + "MoveUp", up, "arrow of the move-up animation AnimationMoveUp");
    }
    // Both states use the same centre and size, so the box does not jump when one picture replaces
    // the other.
    for (bool open : {false, true}) {
        Image g = NewImage(128, 128);
        DrawGiftBox(g, 64, 68, 52, Hex(0xEC407A), Hex(0xFFD54F), open);
        out.Picture(dir + (open ? "GiftBoxOpen" : "GiftBoxClosed"), g,
                    open ? "in-level gift box, opened (AnimationGetGameGift)" : "in-level gift box, closed (AnimationGetGameGift, AnimationGiftMove)");
    }
    {
        Image light = NewImage(256, 256);
        for (int i = 0; i < 12; ++i) {
            // Each ray is 22 wide to either side at a distance of 128, about 19.5 degrees in
            // total. With a ray each 30 degrees, about 10.5 degrees stay clear between neighbours.
            Sdf ray = Polygon({{128, 128}, {128 - 22, 0}, {128 + 22, 0}});
            light.Fill(Rotate(ray, 128, 128, 30.0f * i), WithAlpha(Hex(0xFFF59D), 0.45f));
        }
        // Painted last, so the glow softens the middle, where the twelve translucent rays overlap.
        light.Fill(Circle(128, 128, 70), RadialGradient(128, 128, 70, WithAlpha(Hex(0xFFFFFF), 0.9f), WithAlpha(Hex(0xFFF59D), 0.0f)));
        out.Picture(dir + "Light", light, "glow rays behind gifts and rewards (mLight, mLight1, mLight2)");
    }
}

}  // namespace assetgen
