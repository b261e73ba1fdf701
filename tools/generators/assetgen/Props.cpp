// Board props: collectables, ball-steering props and obstacles.

#include <cmath>
#include <string>

#include "Art.h"
#include "Shapes.h"

namespace assetgen {

namespace {

// Centre of the 128 x 128 canvas, used for both x and y. Pictures of another size, such as the
// beam, the wall and the large spinners, need their own centre.
constexpr float kC = 64;
constexpr float kPiF = 3.14159265f;

// Collectables sit in a bubble so they read as "pass through me".
Image Bubble(uint32_t colour)
{
    // The pale disc of radius 52 is filled first and the ring over it covers radii 46.5 to 53.5,
    // so the disc's edge is hidden under the ring. The short white arc from 115 to 155 degrees is
    // a highlight at the upper left. Icons drawn afterwards should stay within about 46 pixels of
    // the centre to leave the ring whole.
    Image img = NewImage(128, 128);
    Rgba c = Hex(colour);
    img.Fill(Circle(kC, kC, 52), WithAlpha(c, 0.22f));
    img.Fill(Ring(kC, kC, 50, 7), c);
    img.Fill(Arc(kC, kC, 40, 5, 115, 155), WithAlpha(Hex(0xFFFFFF), 0.85f));
    return img;
}

TextStyle Label(float height, Rgba fill = Hex(0xFFFFFF))
{
    TextStyle t;
    t.height = height;
    t.fill = fill;
    t.outline = Hex(kInk);
    t.outlineWidth = 3.5f;
    return t;
}

void SmallBall(Image& img, float cx, float cy, float r) { DrawSphere(img, cx, cy, r, Hex(0xFFFFFF)); }

// The size only moves the edges and corners; margins, corner radii and rivets are fixed pixel
// counts. At size 128 the dark base spans 3 to 125 and the lighter face 7 to 121 across but 7 to
// 117 down, so a thicker dark lip shows at the bottom. The solid flag only picks the darker pair
// of face colours.
void IronPlate(Image& img, float size, bool solid)
{
    float h = size * 0.5f;
    img.Fill(Box(h, h, h - 3, h - 3, 12), Hex(0x37474F));
    img.Fill(Box(h, h - 2, h - 7, h - 9, 9), VerticalGradient(4, Hex(solid ? 0x90A4AE : 0xCFD8DC), size, Hex(solid ? 0x546E7A : 0x90A4AE)));
    // Each rivet sits 17 pixels in from both sides with radius 6, so it ends 23 pixels from the
    // edge. That keeps it inside the 30 pixel border given for IronOpen, where 9-slice scaling
    // does not stretch it. Raise that border if this distance grows.
    const float d = 17;
    for (P p : {P{d, d}, P{size - d, d}, P{d, size - d}, P{size - d, size - d}}) {
        img.Fill(Circle(p.x, p.y, 6), Hex(0x455A64));
        img.Fill(Circle(p.x - 1.5f, p.y - 1.5f, 2.5f), Hex(0xECEFF1));
    }
}

// Everything here is a fraction of size, outlines included, so the 256 and 128 pixel versions are
// the same drawing. The farthest point is a windmill blade tip: 0.982 * 0.46 of the size, plus
// 0.02 growth and 0.025 outline, gives about 0.497, just inside the half width of 0.5. Longer
// blades or thicker outlines would be cut off at the canvas edge.
void Spinner(Image& img, float size, int kind)
{
    float c = size * 0.5f, r = size * 0.46f;
    Rgba body = Hex(kind == 0 ? 0xFFCA28 : (kind == 1 ? 0x26A69A : 0xAB47BC)), ink = Hex(kInk);
    Sdf shape;
    if (kind == 0) {
        shape = Circle(c, c, r * 0.16f);
        for (int i = 0; i < 4; ++i) {
            // One thin triangle leaning to the right of vertical; Grow thickens it and rounds its
            // corners. The loop turns it by 0, 90, 180 and 270 degrees and merges each copy with
            // the hub, so the later outline runs around the whole windmill and not around each
            // blade.
            Sdf blade = Grow(Polygon({{c, c}, {c + r * 0.25f, c - r * 0.95f}, {c - r * 0.18f, c - r * 0.9f}}), size * 0.02f);
            shape = Union(shape, Rotate(blade, c, c, 90.0f * i));
        }
    } else if (kind == 1) {
        shape = Box(c, c, r, r * 0.13f, r * 0.13f);
    } else {
        shape = Grow(RegularPolygon(c, c, r * 0.82f, 3, 90), size * 0.04f);
    }
    img.FillOutlined(shape, body, ink, size * 0.025f);
    // The box is centred on the top edge and reaches down to the middle, so the intersection
    // lightens only the upper half of the body. It uses the shape without its outline, which keeps
    // the ink dark.
    img.Fill(Intersect(shape, Box(c, c - size * 0.5f, size, size * 0.5f)), WithAlpha(Hex(0xFFFFFF), 0.18f));
    img.FillOutlined(Circle(c, c, size * 0.06f), Hex(0xECEFF1), ink, size * 0.015f);
}

}  // namespace

// Each block composes one picture from back to front and hands it to out under a resource name
// starting with dir. Names must stay unique, since a repeated resource is an error, and the
// two-way loops therefore choose a different name for each direction.
void GenerateProps(Output& out, const Font& font)
{
    const std::string dir = "Textures/Game/Prop/";
    for (int n = 1; n <= 3; ++n) {
        Image img = Bubble(0x43A047);
        DrawText(img, font, "+" + std::to_string(n), kC, kC, Label(58));
        // The empty first slot lets n index both tables directly: n = 2 draws \"+2\", is written
        // as AddTwoBall and gets the role \"NewAddTwoBall: 2 more balls\".
        const char* cls[] = {"", "NewAddOneBall", "NewAddTwoBall", "NewAddThreeBall"};
        const char* name[] = {"", "AddOneBall", "AddTwoBall", "AddThreeBall"};
        out.Picture(dir + name[n], img, std::string(cls[n]) + ": " + std::to_string(n) + " more ball" + (n > 1 ? "s" : ""));
    }
    // Indexed by p - 2, so power 2 takes the first colour and power 4 the last. The name table
    // below is padded with two empty slots instead and is indexed by p itself.
    const uint32_t powerColours[3] = {0x42A5F5, 0xFFA726, 0xEF5350};
    for (int p = 2; p <= 4; ++p) {
        Image img = Bubble(powerColours[p - 2]);
        SmallBall(img, kC, kC, 26);
        // This ring covers radii 28 to 34, leaving a 2 pixel gap around the ball of radius 26. The
        // digit is drawn after it because its place at the lower right overlaps the ring.
        img.Fill(Ring(kC, kC, 31, 6), Hex(powerColours[p - 2]));
        DrawText(img, font, std::to_string(p), kC + 26, kC + 24, Label(34));
        const char* name[] = {"", "", "AddBallTwo", "AddBallThree", "AddBallFour"};
        out.Picture(dir + name[p], img, std::string("New") + name[p] + ": one more ball of power " + std::to_string(p));
    }
    const struct {
        const char* name;
        bool row, column;
    } laserBalls[] = {{"AddLaserColumnBall", false, true}, {"AddLaserRowBall", true, false}, {"AddLaserCrossBall", true, true}};
    for (const auto& l : laserBalls) {
        Image img = Bubble(0xAB47BC);
        // The bars reach 44 pixels from the centre, short of the bubble's ring at 46.5. The ball
        // comes after them and hides the place where they meet.
        if (l.row) img.Fill(Box(kC, kC, 44, 5, 5), Hex(0xF3E5F5));
        if (l.column) img.Fill(Box(kC, kC, 5, 44, 5), Hex(0xF3E5F5));
        SmallBall(img, kC, kC, 20);
        img.Fill(Ring(kC, kC, 22, 4), Hex(0xE040FB));
        out.Picture(dir + l.name, img, std::string("New") + l.name + ": laser ball");
    }
    {
        Image one = Bubble(0xFF7043);
        DrawBomb(one, kC, kC + 4, 34);
        out.Picture(dir + "AddBoomBall", one, "NewAddBoomBall: bomb ball");
        Image three = Bubble(0xFF7043);
        DrawBomb(three, kC - 18, kC + 14, 20);
        DrawBomb(three, kC + 18, kC + 14, 20);
        // The upper bomb is drawn last, so it lies in front wherever it overlaps the lower two.
        DrawBomb(three, kC, kC - 14, 20);
        out.Picture(dir + "AddBoomBallThree", three, "NewAddBoomBallThree: triple bomb ball");
        Image power = Bubble(0xE53935);
        DrawBomb(power, kC - 4, kC + 6, 30);
        power.FillOutlined(BoltShape(kC + 24, kC + 22, 16), Hex(0xFFEB3B), Hex(kInk), 2.5f);
        out.Picture(dir + "AddBoomBallPower", power, "NewAddBoomBallPower: power bomb ball");
    }
    {
        Image img = Bubble(0x00C853);
        SmallBall(img, kC, kC, 18);
        for (int i = 0; i < 8; ++i) {
            // Eight dots 45 degrees apart on a circle of radius 32. They cover radii 26.5 to 37.5,
            // clear of both the ball of radius 18 and the bubble's ring.
            float a = i * kPiF / 4;
            img.Fill(Circle(kC + std::cos(a) * 32, kC + std::sin(a) * 32, 5.5f), Hex(0x00E676));
        }
        out.Picture(dir + "AddBallAround", img, "NewAddBallAround: around-hit ball");
    }
    {
        Image img = Bubble(0x29B6F6);
        DrawGem(img, kC, kC + 2, 34, Hex(0x40C4FF));
        out.Picture(dir + "AddCoin", img, "NewAddCoin: one diamond");
        Image gift = Bubble(0xEC407A);
        DrawGiftBox(gift, kC, kC + 2, 34, Hex(0xEC407A), Hex(0xFFD54F), false);
        out.Picture(dir + "AddGift", gift, "NewAddGift: in-level gift");
    }
    {
        Image img = Bubble(0xE91E63);
        img.FillOutlined(HeartShape(kC, kC, 30), Hex(0xFF4081), Hex(kInk), 3);
        DrawText(img, font, "x2", kC + 22, kC + 26, Label(30));
        out.Picture(dir + "DoubleLife", img, "NewDoubleLife: second life for a ball");
    }
    {
        Image img = Bubble(0x7E57C2);
        SmallBall(img, kC, kC + 22, 11);
        // The stem and both branches share the point (kC, kC - 2), and the round capsule ends make
        // a smooth joint there. One ball below the fork and two above it show the split.
        img.Fill(Capsule({kC, kC + 10}, {kC, kC - 2}, 4), Hex(0xFFFFFF));
        img.Fill(Capsule({kC, kC - 2}, {kC - 20, kC - 22}, 4), Hex(0xFFFFFF));
        img.Fill(Capsule({kC, kC - 2}, {kC + 20, kC - 22}, 4), Hex(0xFFFFFF));
        SmallBall(img, kC - 24, kC - 26, 10);
        SmallBall(img, kC + 24, kC - 26, 10);
        out.Picture(dir + "Faker", img, "NewFaker: splits a ball");
    }
    {
        Image img = Bubble(0xFFA000);
        Rgba w = Hex(0xFFFFFF);
        img.Fill(Arc(kC, kC, 26, 7, 20, 160), w);
        img.Fill(Arc(kC, kC, 26, 7, 200, 340), w);
        // The arrowheads stand at the gaps between the two arcs, the right one pointing up and the
        // left one down, so both show a counter-clockwise turn. The second is the first turned
        // half way around the centre; change the two together.
        img.Fill(Polygon({{kC + 34, kC - 2}, {kC + 18, kC - 2}, {kC + 26, kC - 18}}), w);
        img.Fill(Polygon({{kC - 34, kC + 2}, {kC - 18, kC + 2}, {kC - 26, kC + 18}}), w);
        DrawText(img, font, "?", kC, kC, Label(36));
        out.Picture(dir + "Shuffle", img, "NewShuffle: turns a ball at random");
    }
    const struct {
        const char* name;
        bool row, column;
        const char* role;
    } laserProps[] = {{"Rowlaser", true, false, "NewRowlaser: laser along the row"},
                      {"ColumnLaser", false, true, "NewColumnLaser: laser along the column"},
                      {"CrossLaser", true, true, "NewCrossLaser: lasers along row and column"}};
    for (const auto& l : laserProps) {
        Image img = NewImage(128, 128);
        // The glow fades to zero alpha at radius 44, exactly where the circle ends, so no edge
        // shows.
        img.Fill(Circle(kC, kC, 44), RadialGradient(kC, kC, 44, WithAlpha(Hex(0xEA80FC), 0.9f), WithAlpha(Hex(0xAA00FF), 0.0f)));
        Rgba w = Hex(0xFFFFFF);
        if (l.row) {
            img.Fill(Polygon({{kC - 46, kC}, {kC - 28, kC - 12}, {kC - 28, kC + 12}}), w);
            img.Fill(Polygon({{kC + 46, kC}, {kC + 28, kC - 12}, {kC + 28, kC + 12}}), w);
        }
        if (l.column) {
            img.Fill(Polygon({{kC, kC - 46}, {kC - 12, kC - 28}, {kC + 12, kC - 28}}), w);
            img.Fill(Polygon({{kC, kC + 46}, {kC - 12, kC + 28}, {kC + 12, kC + 28}}), w);
        }
        img.FillOutlined(Circle(kC, kC, 20), RadialGradient(kC - 6, kC - 6, 26, Hex(0xFFFFFF), Hex(0xD500F9)), Hex(kInk), 3);
        out.Picture(dir + l.name, img, l.role);
    }
    {
        // Beams are stretched by the game to the board's width or height.
        Image beam = NewImage(128, 32);
        // Three white layers with half heights 14, 8 and 3 build a soft edge. Alpha adds up where
        // they overlap: 0.35 outside, then 0.7 + 0.3 * 0.35 = 0.805, then 1 in the core. Staying
        // white lets the tint set the colour.
        beam.Fill(Box(64, 16, 64, 14, 14), WithAlpha(Hex(0xFFFFFF), 0.35f));
        beam.Fill(Box(64, 16, 64, 8, 8), WithAlpha(Hex(0xFFFFFF), 0.7f));
        beam.Fill(Box(64, 16, 64, 3, 3), Hex(0xFFFFFF));
        out.Picture(dir + "LaserBeam", beam, "white horizontal laser beam, tinted and stretched; turned for columns");
    }
    for (bool counter : {false, true}) {
        Image img = NewImage(128, 128);
        Rgba ink = Hex(kInk);
        img.Fill(Arc(kC, kC, 54, 5, counter ? 200 : 20, counter ? 340 : 160), WithAlpha(Hex(0x26C6DA), 0.9f));
        // The dot marks the leading end of the arc. Angles grow counter-clockwise, so the
        // counter-clockwise arc over the bottom leads at 340 degrees and the clockwise one over
        // the top leads at 20.
        float tip = counter ? 340.0f : 20.0f;
        float ta = tip * kPiF / 180;
        // The sine is subtracted because y grows downwards in the image. For 20 degrees this gives
        // about (114.7, 45.5), right of the centre and above it.
        P t{kC + std::cos(ta) * 54, kC - std::sin(ta) * 54};
        img.Fill(Circle(t.x, t.y, 8), Hex(0x26C6DA));
        // The barrel runs down to the centre and must come before the body, which covers its lower
        // end.
        img.FillOutlined(Box(kC, kC - 26, 10, 26, 5), Hex(0x78909C), ink, 3);
        img.FillOutlined(Circle(kC, kC, 28), RadialGradient(kC - 8, kC - 8, 36, Hex(0x80DEEA), Hex(0x00838F)), ink, 3);
        img.Fill(Circle(kC, kC, 9), Hex(0xFFFFFF));
        out.Picture(dir + (counter ? "RotateCounterShoot" : "RotateShoot"), img,
                    counter ? "NewRotateCounterShoot: rotating shooter, counter-clockwise (barrel up at angle 0)"
                            : "NewRotateShoot: rotating shooter, clockwise (barrel up at angle 0)");
    }
    {
        Image img = NewImage(128, 128);
        img.Fill(Circle(kC, kC, 60), RadialGradient(kC, kC, 60, Hex(0x12002B), WithAlpha(Hex(0x7C4DFF), 0.0f)));
        // Four arcs of 150 degrees at radii 22, 31, 40 and 49, each starting 90 degrees after the
        // last and fainter, from 0.85 down to 0.4, form a spiral. The last ends at 420 degrees,
        // which Arc accepts because it works from the middle angle and the sweep.
        for (int i = 0; i < 4; ++i) img.Fill(Arc(kC, kC, 22.0f + i * 9, 4, i * 90.0f, i * 90.0f + 150), WithAlpha(Hex(0xB388FF), 0.85f - i * 0.15f));
        img.Fill(Circle(kC, kC, 16), Hex(0x0A0015));
        // A bright rim keeps the hole visible on the dark board.
        img.Fill(Ring(kC, kC, 55, 4), WithAlpha(Hex(0xD1C4E9), 0.9f));
        out.Picture(dir + "Blackhole", img, "NewBlackhole: swallows balls");
    }
    for (bool exit : {false, true}) {
        Image img = NewImage(128, 128);
        Rgba c = Hex(exit ? 0xFF9100 : 0x2979FF);
        img.Fill(Circle(kC, kC, 58), RadialGradient(kC, kC, 58, WithAlpha(Shade(c, 0.6f), 0.9f), WithAlpha(c, 0.0f)));
        img.Fill(Ring(kC, kC, 44, 8), c);
        img.Fill(Ring(kC, kC, 30, 5), WithAlpha(Shade(c, 0.4f), 0.9f));
        if (exit) {
            img.Fill(ArrowUpShape(kC, kC, 18), Hex(0xFFFFFF));
        } else {
            img.Fill(Rotate(ArrowUpShape(kC, kC, 18), kC, kC, 180), Hex(0xFFFFFF));
        }
        out.Picture(dir + (exit ? "BlackholeCrossExit" : "BlackholeCrossEnter"), img,
                    exit ? "NewBlackholeCrossExit: portal exit" : "NewBlackholeCrossEnter: portal entry");
        // Turns over the ring the other way: three bright arms in the portal's colour.
        Image swirl = NewImage(128, 128);
        // The arms span 70 degrees with gaps of 50, so the picture repeats every 120 degrees of
        // turning. They cover radii 19.5 to 24.5 and fit inside the portal's inner ring, which
        // starts at 27.5.
        for (int i = 0; i < 3; ++i) swirl.Fill(Arc(kC, kC, 22, 5, i * 120.0f, i * 120.0f + 70), WithAlpha(Shade(c, 0.55f), 0.95f));
        out.Picture(dir + (exit ? "PortalSwirlExit" : "PortalSwirlEnter"), swirl,
                    exit ? "inner swirl of the portal exit, turning" : "inner swirl of the portal entry, turning");
    }
    {
        Image img = NewImage(512, 32);
        // The rounded ends of this bar lie between x = 2 and 12, inside the 14 pixel slice border
        // passed below, so they keep their form when the wall is stretched.
        img.Fill(Box(256, 16, 254, 10, 10), WithAlpha(Hex(0x00E5FF), 0.5f));
        img.Fill(Box(256, 16, 254, 4, 4), Hex(0xE0F7FA));
        for (int i = 0; i < 8; ++i) img.Fill(ChevronShape(32 + i * 64.0f, 16, 12, 0.22f), Hex(0xFFFFFF));
        out.Picture(dir + "CrossWall", img, "NewCrossWall: one-way wall across the board (balls pass upwards)", 14);
    }
    {
        Image close = NewImage(128, 128);
        IronPlate(close, 128, true);
        close.Fill(CrossShape(64, 64, 40, 0.12f), WithAlpha(Hex(0x37474F), 0.8f));
        out.Picture(dir + "IronClose", close, "NewIronClose: solid iron block, pieces stop above it");
        Image open = NewImage(128, 128);
        IronPlate(open, 128, false);
        out.Picture(dir + "IronOpen", open, "NewIronOpen and the multi-cell iron blocks NewIron12 to NewIron33; 9-slice", 30);
    }
    const struct {
        const char* name;
        int kind;
        const char* role;
    } spinners[] = {{"Windmill", 0, "NewWindmillClockwise, NewWindmillCounterclockwise"},
                    {"Line", 1, "NewLineClockwise, NewLineCounterclockwise"},
                    {"Triangle", 2, "NewTriangleClockwise, NewTriangleCounterclockwise"}};
    for (bool counter : {false, true}) {
        // Drawn still around a turning obstacle, so the two directions read apart.
        Image turn = NewImage(128, 128);
        // The arc is given from its smaller to its larger angle in both cases, so the arrowhead
        // belongs at the far end for counter-clockwise and at the near end for clockwise.
        const float from = counter ? 200.0f : 20.0f, to = counter ? 340.0f : 160.0f;
        turn.Fill(Arc(kC, kC, 58, 4, from, to), WithAlpha(Hex(0xFFFFFF), 0.75f));
        const float tip = (counter ? to : from) * kPiF / 180, side = counter ? 1.0f : -1.0f;
        P t{kC + std::cos(tip) * 58, kC - std::sin(tip) * 58};
        // Unit vector along the direction of travel, with side reversing it for clockwise. At 20
        // degrees clockwise it is about (0.34, 0.94), downwards on the right-hand side. The
        // arrowhead reaches 12 pixels along it and 9 pixels to either side along outward.
        P along{-std::sin(tip) * side, -std::cos(tip) * side};
        P outward{std::cos(tip), -std::sin(tip)};
        turn.Fill(Polygon({{t.x + along.x * 12, t.y + along.y * 12}, {t.x + outward.x * 9, t.y + outward.y * 9}, {t.x - outward.x * 9, t.y - outward.y * 9}}),
                  WithAlpha(Hex(0xFFFFFF), 0.85f));
        out.Picture(dir + (counter ? "TurnCounterclockwise" : "TurnClockwise"), turn,
                    counter ? "arrow around a rotating obstacle turning counter-clockwise" : "arrow around a rotating obstacle turning clockwise");
    }
    for (const auto& s : spinners) {
        Image big = NewImage(256, 256);
        Spinner(big, 256, s.kind);
        out.Picture(dir + s.name, big, std::string(s.role) + ": 2 x 2 rotating obstacle");
        Image small = NewImage(128, 128);
        Spinner(small, 128, s.kind);
        out.Picture(dir + s.name + "Small", small, std::string(s.role) + " (Small): 1 x 1 rotating obstacle");
    }
}

}  // namespace assetgen
