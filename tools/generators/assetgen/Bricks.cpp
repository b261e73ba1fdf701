// Brick faces, special bricks, their marks and the ice overlays.

#include <cmath>
#include <string>

#include "Art.h"
#include "Shapes.h"

namespace assetgen {

namespace {

// One brick cell in pixels. The bombs, rockets, iron plate and square ice use literal coordinates
// measured for 128, so they do not follow a change here.
constexpr int kCell = 128;
constexpr float kRadius = 22;
// The 9-slice border must reach past the rounded corner, which ends at 3 + 22 = 25 px, or
// stretching would bend it. Twice the border must stay below the picture's smaller side, which
// CheckPicture tests (60 < 128).
constexpr int kSlice = 30;

// White faces are tinted by the game; the lower lip and the top sheen survive the tint as shading.
void DrawFace(Image& img, float x0, float y0, float x1, float y1, Rgba base)
{
    // The front is shorter than the backing and sits higher: for a cell drawn from 3 to 125 it
    // runs from 6 to 112, so 3 px of the darker backing show above and 13 below, which makes the
    // lip.
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
    img.Fill(Box(cx, cy, hw, hh, kRadius), Shade(base, -0.22f));
    img.Fill(Box(cx, cy - 5, hw - 3, hh - 8, kRadius - 3), VerticalGradient(y0, Shade(base, 0.12f), y1, base));
    img.Fill(Box(cx, y0 + 14, hw - 16, 4, 4), WithAlpha(Hex(0xFFFFFF), 0.45f));
}

Image Face(Rgba base)
{
    Image img = NewImage(kCell, kCell);
    DrawFace(img, 3, 3, kCell - 3, kCell - 3, base);
    return img;
}

// Right-angle corner: 1 lower right, 2 upper right, 3 upper left, 4 lower left.
std::vector<P> TriangleCorners(int kind, float size, float m)
{
    // y grows downwards, so b is the right and the bottom side. The long side lies on the cell's
    // diagonal whatever m is; m moves only the two short sides. A kind outside 1 to 3 gets shape
    // 4.
    float a = m, b = size - m;
    switch (kind) {
    case 1: return {{b, a}, {b, b}, {a, b}};
    case 2: return {{a, a}, {b, a}, {b, b}};
    case 3: return {{a, a}, {b, a}, {a, b}};
    default: return {{a, a}, {a, b}, {b, b}};
    }
}

Image Triangle(int kind, Rgba base)
{
    Image img = NewImage(kCell, kCell);
    const float round = 12;
    // Growing the polygon is what rounds its corners. The short sides start 3 + 21.6 = 24.6 px in
    // and end 12.6 px from the cell edge, while the long side ends 12 px beyond the diagonal. The
    // inner shape starts 4 px further in and grows 2 px less, leaving 6 px of dark border along
    // the short sides before it is moved up.
    Sdf outer = Grow(Polygon(TriangleCorners(kind, kCell, 3 + round * 1.8f)), round);
    Sdf inner = Grow(Polygon(TriangleCorners(kind, kCell, 3 + round * 1.8f + 4)), round - 2);
    img.Fill(outer, Shade(base, -0.22f));
    img.Fill(Move(inner, 0, -3), VerticalGradient(0, Shade(base, 0.12f), kCell, base));
    return img;
}

// A face with a coloured look of its own and a large mark behind the number.
Image SpecialFace(int cellsW, int cellsH, Rgba base)
{
    // A large brick is one continuous face, not joined cells: 3 x 3 gives 384 x 384 px with the
    // same 22 px corners.
    Image img = NewImage(kCell * cellsW, kCell * cellsH);
    DrawFace(img, 3, 3, kCell * cellsW - 3.0f, kCell * cellsH - 3.0f, base);
    return img;
}

void LaserArrows(Image& img, bool row, bool column)
{
    // Each beam is a bar from 16 to 112 whose ends run 8 px into arrowheads with tips at 8 and
    // 120, so no gap opens between them. Both flags together give the cross.
    float c = kCell * 0.5f;
    Rgba beam = WithAlpha(Hex(0xFFFFFF), 0.85f);
    if (row) {
        img.Fill(Box(c, c, 48, 6, 3), beam);
        img.Fill(Polygon({{8, c}, {24, c - 14}, {24, c + 14}}), beam);
        img.Fill(Polygon({{kCell - 8.0f, c}, {kCell - 24.0f, c - 14}, {kCell - 24.0f, c + 14}}), beam);
    }
    if (column) {
        img.Fill(Box(c, c, 6, 48, 3), beam);
        img.Fill(Polygon({{c, 8}, {c - 14, 24}, {c + 14, 24}}), beam);
        img.Fill(Polygon({{c, kCell - 8.0f}, {c - 14, kCell - 24.0f}, {c + 14, kCell - 24.0f}}), beam);
    }
}

void Rivets(Image& img, float size)
{
    const float d = 16;
    for (P p : {P{d, d}, P{size - d, d}, P{d, size - d}, P{size - d, size - d}}) {
        img.Fill(Circle(p.x, p.y, 6), Hex(0x5F6B7A));
        img.Fill(Circle(p.x - 1.5f, p.y - 1.5f, 3), Hex(0xD5DCE4));
    }
}

Image IronFace()
{
    Image img = NewImage(kCell, kCell);
    img.Fill(Box(64, 64, 61, 61, 14), Hex(0x4B5563));
    img.Fill(Box(64, 62, 57, 55, 11), VerticalGradient(6, Hex(0xC9D1DA), 120, Hex(0x8C97A4)));
    img.Fill(Polygon({{20, 108}, {108, 20}, {116, 28}, {28, 116}}), WithAlpha(Hex(0xFFFFFF), 0.18f));
    Rivets(img, kCell);
    return img;
}

// Ice: level 1 a light frost, level 3 a thick block that hides the number.
void DrawIce(Image& img, const Sdf& shape, int level, float size)
{
    // level must be 1, 2 or 3, since level - 1 indexes this table directly.
    const float alpha[3] = {0.32f, 0.52f, 0.82f};
    Rgba tint = WithAlpha(Hex(0xBDEBFF), alpha[level - 1]);
    img.Fill(shape, tint);
    // Growing by 0 leaves the shape as it is; taking away the shape shrunk by 6 leaves a rim 6 px
    // wide, which does not scale with size.
    img.Fill(Intersect(shape, Subtract(Grow(shape, 0), Grow(shape, -6))), WithAlpha(Hex(0xFFFFFF), 0.75f));
    float k = size / kCell;
    // Cracks and glints grow with the level.
    Rgba line = WithAlpha(Hex(0xFFFFFF), 0.7f);
    // Cutting each crack with the shape lets the square and the triangle share one set of lines:
    // whatever crosses the triangle's long side is trimmed.
    img.Fill(Intersect(shape, Capsule({22 * k, 30 * k}, {44 * k, 18 * k}, 3 * k)), line);
    img.Fill(Intersect(shape, Capsule({26 * k, 48 * k}, {60 * k, 22 * k}, 2.5f * k)), line);
    if (level >= 2) {
        img.Fill(Intersect(shape, Capsule({84 * k, 104 * k}, {104 * k, 84 * k}, 3 * k)), line);
        img.Fill(Intersect(shape, Capsule({70 * k, 108 * k}, {108 * k, 70 * k}, 2 * k)), line);
    }
    if (level >= 3) {
        img.Fill(Intersect(shape, Capsule({40 * k, 84 * k}, {64 * k, 62 * k}, 2 * k)), WithAlpha(Hex(0x7FC8EE), 0.9f));
        img.Fill(Intersect(shape, Capsule({64 * k, 62 * k}, {70 * k, 40 * k}, 2 * k)), WithAlpha(Hex(0x7FC8EE), 0.9f));
        img.Fill(Star(96 * k, 32 * k, 12 * k, 3 * k, 4, 90), WithAlpha(Hex(0xFFFFFF), 0.95f));
    }
}

std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

void GenerateBricks(Output& out)
{
    const std::string dir = "Textures/Game/Brick/";
    Rgba white = Hex(0xFFFFFF);
    out.Picture(dir + "Square", Face(white), "white face of every numbered rectangular brick, tinted to the brick colour; 9-slice",
                kSlice);
    // The bound must match the length of kBrickPalette; the names run from Square_00 to Square_13.
    for (int i = 0; i < 14; ++i) {
        out.Picture(dir + "Square_" + Two(i), Face(Hex(kBrickPalette[i])), "face in brick palette colour " + std::to_string(i), kSlice);
    }
    for (int k = 1; k <= 4; ++k) {
        // The empty first entry lets k, which starts at 1 as in TriangleCorners, index the words
        // directly.
        const char* corner[] = {"", "lower right", "upper right", "upper left", "lower left"};
        out.Picture(dir + "Triangle" + std::to_string(k), Triangle(k, white),
                    std::string("white triangle face, right angle at the ") + corner[k] + " (NewBrickTriangle" + std::to_string(k) +
                        ", NewBrickTriangleBig" + std::to_string(k) + ")");
    }

    {
        Image img = SpecialFace(1, 1, Hex(0xF4511E));
        // The bomb's spark reaches about 1.06 times the size above the centre and its body about
        // 0.74 below, so the centre is set a little under the middle of the face. The 2 x 2 and 3
        // x 3 bombs use 92 and 138, twice and three times this 46.
        DrawBomb(img, 64, 66, 46);
        out.Picture(dir + "Bomb", img, "bomb brick NewBrickBomb");
    }
    const struct {
        const char* name;
        bool row, column;
        uint32_t colour;
        const char* role;
    } lasers[] = {{"LaserRow", true, false, 0x8E44EC, "row-laser brick NewBrickRowLaser"},
                  {"LaserColumn", false, true, 0x8E44EC, "column-laser brick NewBrickColumnLaser"},
                  {"LaserCross", true, true, 0xC2185B, "cross-laser brick NewBrickCrossLaser"}};
    for (const auto& l : lasers) {
        Image img = SpecialFace(1, 1, Hex(l.colour));
        LaserArrows(img, l.row, l.column);
        out.Picture(dir + l.name, img, l.role);
    }
    {
        Image img = SpecialFace(2, 2, Hex(0xD32F2F));
        DrawBomb(img, 128, 134, 92);
        img.Fill(Ring(128, 128, 112, 6), WithAlpha(Hex(0xFFEB3B), 0.8f));
        out.Picture(dir + "BigBoom", img, "2 x 2 big bomb brick NewBrickBigBoom");
    }
    {
        Image img = SpecialFace(3, 3, Hex(0xB71C1C));
        DrawBomb(img, 192, 200, 138);
        img.Fill(Ring(192, 192, 170, 8), WithAlpha(Hex(0xFFEB3B), 0.8f));
        img.Fill(Ring(192, 192, 150, 4), WithAlpha(Hex(0xFFEB3B), 0.5f));
        out.Picture(dir + "GiantBoom", img, "3 x 3 giant bomb brick NewBrickGiantBoom");
    }
    out.Picture(dir + "Iron", IronFace(), "iron brick NewBrickIron");
    for (bool open : {false, true}) {
        Image img = IronFace();
        Rgba lockColour = open ? Hex(0x66BB6A) : Hex(0xFFB300);
        img.FillOutlined(LockShackle(64, 60, 40, open), Hex(0xB0BEC5), Hex(kInk), 3);
        img.FillOutlined(LockBody(64, 60, 40), lockColour, Hex(kInk), 3);
        img.Fill(Keyhole(64, 60, 40), Hex(kInk));
        out.Picture(dir + (open ? "IronLockOpen" : "IronLockClosed"), img,
                    open ? "lock brick, unlocked look (NewBrickIronFixedOpen, NewBrickIronUnFixedOpen at start)"
                         : "lock brick, locked look (NewBrickIronFixedClose, NewBrickIronUnFixedClose at start)");
    }
    {
        Image one = SpecialFace(1, 1, Hex(0xFF8F00));
        DrawRocket(one, 34, 36, 26, -45);
        out.Picture(dir + "RocketOne", one, "rocket brick NewBrickRocketOne (one rocket)");
        Image five = SpecialFace(1, 1, Hex(0xEF6C00));
        // Centres at 22, 43, 64, 85 and 106 keep the row centred on the 128 px cell; the five
        // snowflakes below use the same spacing.
        for (int i = 0; i < 5; ++i) DrawRocket(five, 22 + i * 21.0f, 26, 13, 0);
        out.Picture(dir + "RocketFive", five, "rocket brick NewBrickRocketFive (five rockets)");
    }
    {
        Image one = SpecialFace(1, 1, Hex(0x29B6F6));
        one.Fill(SnowflakeShape(34, 34, 24), WithAlpha(Hex(0xFFFFFF), 0.9f));
        out.Picture(dir + "IceOne", one, "ice brick NewBrickIceOne (one ice shot)");
        Image five = SpecialFace(1, 1, Hex(0x0288D1));
        for (int i = 0; i < 5; ++i) five.Fill(SnowflakeShape(22 + i * 21.0f, 24, 11), WithAlpha(Hex(0xFFFFFF), 0.9f));
        out.Picture(dir + "IceFive", five, "ice brick NewBrickIceFive (five ice shots)");
    }
    {
        Image bolt = NewImage(kCell, kCell);
        bolt.FillOutlined(BoltShape(30, 32, 24), Hex(0xFFEB3B), Hex(kInk), 3);
        out.Picture(dir + "MarkLightning", bolt, "mark drawn over the tinted face of the lightning brick NewBrickLightning");
        Image gem = NewImage(kCell, kCell);
        DrawGem(gem, 30, 32, 24, Hex(0x40C4FF));
        out.Picture(dir + "MarkDiamond", gem, "mark drawn over the tinted face of the diamond brick NewBrickAddCoin");
    }

    const std::string ice = "Textures/Game/Barrier/";
    for (int level = 1; level <= 3; ++level) {
        Image sq = NewImage(kCell, kCell);
        // The ice reaches 2 px beyond the brick face on each side, 1 to 127 against 3 to 125.
        // Adding the same 2 px to the radius keeps both corners concentric, with centres at 25.
        DrawIce(sq, Box(64, 64, 63, 63, kRadius + 2), level, kCell);
        out.Picture(ice + "IceSquare" + std::to_string(level), sq, "square ice overlay, level " + std::to_string(level) + "; 9-slice",
                    kSlice);
        Image tri = NewImage(kCell, kCell);
        // Built like the shapes in Triangle, with an inset of 22.6 and a growth of 13: the short
        // sides end 9.6 px from the edge, 3 px outside the face's 12.6, so the ice covers the
        // brick's border.
        DrawIce(tri, Grow(Polygon(TriangleCorners(4, kCell, 1 + 12 * 1.8f)), 13), level, kCell);
        out.Picture(ice + "IceTriangle" + std::to_string(level), tri,
                    "triangle ice overlay, level " + std::to_string(level) + ", unturned: right angle at the lower left");
    }
}

}  // namespace assetgen
