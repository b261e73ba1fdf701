/*
 * Builds symbol outlines by composing the distance functions of Raster.h. Coordinates are written
 * as fractions of the half size s with y pointing down, and Poly and Cap turn them into pixels
 * before calling Polygon and Capsule. Parts are joined with Union, holes are cut afterwards with
 * Subtract, and Grow pushes sharp polygons outwards, so its margin adds to the extents in the
 * point lists. There is no shared state: each function returns a new Sdf.
 */
#include "Shapes.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// Polygon from points given in units of s around the centre (y down).
Sdf Poly(float cx, float cy, float s, std::initializer_list<P> pts)
{
    std::vector<P> v;
    for (P p : pts) v.push_back({cx + p.x * s, cy + p.y * s});
    return Polygon(std::move(v));
}

// The radius r is a fraction of s like the points, so the stroke ends up 2 * r * s wide and its
// round ends reach r * s past a and b.
Sdf Cap(float cx, float cy, float s, P a, P b, float r)
{
    return Capsule({cx + a.x * s, cy + a.y * s}, {cx + b.x * s, cy + b.y * s}, r * s);
}

}  // namespace

Sdf GemShape(float cx, float cy, float s)
{
    // Grow adds 0.04 to the listed extents: the side corners at 0.9 come out at 0.94 of s, still
    // inside the square.
    return Grow(Poly(cx, cy, s, {{-0.52f, -0.6f}, {0.52f, -0.6f}, {0.9f, -0.17f}, {0.0f, 0.82f}, {-0.9f, -0.17f}}), 0.04f * s);
}

Sdf StarShape(float cx, float cy, float s) { return Grow(Star(cx, cy + 0.05f * s, 0.86f * s, 0.4f * s, 5, 90), 0.07f * s); }

Sdf HeartShape(float cx, float cy, float s) { return Heart(cx, cy + 0.02f * s, 0.9f * s); }

Sdf BoltShape(float cx, float cy, float s)
{
    return Grow(Poly(cx, cy, s, {{0.22f, -0.92f}, {-0.55f, 0.12f}, {-0.06f, 0.12f}, {-0.24f, 0.92f}, {0.55f, -0.16f},
                                 {0.05f, -0.16f}}),
                0.03f * s);
}

// Spans -0.22 s to 0.78 s vertically. LockShackle starts its legs from the same -0.22, so the two
// functions have to be changed together.
Sdf LockBody(float cx, float cy, float s) { return Box(cx, cy + 0.28f * s, 0.68f * s, 0.5f * s, 0.16f * s); }

Sdf LockShackle(float cx, float cy, float s, bool open)
{
    // Closed, the arc is centred on the body's top edge and both legs run down to 0, inside the
    // body. Open, the arc rises by 0.28 s, to -0.5 s, and only the right leg is joined in; it
    // still ends at 0, so the shackle stays attached on that side.
    float lift = open ? -0.28f : 0.0f;
    float r = 0.4f, th = 0.17f;
    Sdf arc = Arc(cx, cy + (-0.22f + lift) * s, r * s, th * s, 0, 180);
    // Cap wants a radius where Arc takes a thickness, hence half of th.
    Sdf left = Cap(cx, cy, s, {-r, -0.22f + lift}, {-r, open ? -0.05f : 0.0f}, th * 0.5f);
    Sdf right = Cap(cx, cy, s, {r, -0.22f + lift}, {r, 0.0f}, th * 0.5f);
    if (open) return Union(arc, right);
    return Union(arc, Union(left, right));
}

Sdf Keyhole(float cx, float cy, float s)
{
    // The slot starts at 0.22 s, inside the circle centred at 0.2 s, so the two merge without a
    // gap. Pass the same centre and s as for LockBody to place it on the body.
    return Union(Circle(cx, cy + 0.2f * s, 0.14f * s), Poly(cx, cy, s, {{-0.07f, 0.22f}, {0.07f, 0.22f}, {0.11f, 0.5f}, {-0.11f, 0.5f}}));
}

Sdf GearShape(float cx, float cy, float s)
{
    Sdf g = Circle(cx, cy, 0.62f * s);
    // Each tooth spans 0.58 s to 0.98 s from the centre and so overlaps the 0.62 s disc by 0.04 s.
    // Eight steps of 45 degrees close the circle.
    for (int i = 0; i < 8; ++i) g = Union(g, Rotate(Box(cx, cy - 0.78f * s, 0.16f * s, 0.2f * s, 0.05f * s), cx, cy, 45.0f * i));
    // The hole is cut after all the unions; a part joined later could cover it again.
    return Subtract(g, Circle(cx, cy, 0.26f * s));
}

Sdf SpeakerShape(float cx, float cy, float s)
{
    return Grow(Poly(cx, cy, s, {{-0.78f, -0.24f}, {-0.42f, -0.24f}, {0.0f, -0.62f}, {0.0f, 0.62f}, {-0.42f, 0.24f}, {-0.78f, 0.24f}}),
                0.05f * s);
}

Sdf SpeakerWaves(float cx, float cy, float s)
{
    // Both sectors open to the right and share a centre just beyond the cone's face, which
    // SpeakerShape grows to 0.05 s.
    return Union(Arc(cx + 0.08f * s, cy, 0.36f * s, 0.13f * s, -50, 50), Arc(cx + 0.08f * s, cy, 0.68f * s, 0.13f * s, -50, 50));
}

Sdf NoteShape(float cx, float cy, float s)
{
    Sdf heads = Union(Circle(cx - 0.42f * s, cy + 0.48f * s, 0.24f * s), Circle(cx + 0.42f * s, cy + 0.34f * s, 0.24f * s));
    Sdf stems = Union(Box(cx - 0.24f * s, cy - 0.04f * s, 0.07f * s, 0.52f * s), Box(cx + 0.6f * s, cy - 0.16f * s, 0.07f * s, 0.5f * s));
    // The beam's ends at -0.31 and 0.67 match the outer edges of the stems (-0.24 - 0.07 and 0.6 +
    // 0.07), so moving a stem means moving the beam too.
    Sdf beam = Poly(cx, cy, s, {{-0.31f, -0.56f}, {0.67f, -0.78f}, {0.67f, -0.5f}, {-0.31f, -0.28f}});
    return Union(heads, Union(stems, beam));
}

Sdf CrossShape(float cx, float cy, float s, float thickness)
{
    return Union(Cap(cx, cy, s, {-0.55f, -0.55f}, {0.55f, 0.55f}, thickness), Cap(cx, cy, s, {0.55f, -0.55f}, {-0.55f, 0.55f}, thickness));
}

// The ends reach 0.75 + thickness, so a thickness above 0.25 leaves the square.
Sdf SlashShape(float cx, float cy, float s, float thickness) { return Cap(cx, cy, s, {-0.75f, -0.75f}, {0.75f, 0.75f}, thickness); }

Sdf BackArrowShape(float cx, float cy, float s)
{
    return Grow(Poly(cx, cy, s, {{-0.72f, 0.0f}, {-0.06f, -0.6f}, {-0.06f, -0.22f}, {0.66f, -0.22f}, {0.66f, 0.22f}, {-0.06f, 0.22f},
                                 {-0.06f, 0.6f}}),
                0.06f * s);
}

// The triangle is placed off centre so that its centroid, (-0.38 - 0.38 + 0.62) / 3 = about -0.05,
// lies close to cx.
Sdf PlayShape(float cx, float cy, float s) { return Grow(Poly(cx, cy, s, {{-0.38f, -0.58f}, {0.62f, 0.0f}, {-0.38f, 0.58f}}), 0.08f * s); }

Sdf PauseShape(float cx, float cy, float s)
{
    return Union(Box(cx - 0.3f * s, cy, 0.17f * s, 0.62f * s, 0.07f * s), Box(cx + 0.3f * s, cy, 0.17f * s, 0.62f * s, 0.07f * s));
}

Sdf CameraShape(float cx, float cy, float s)
{
    // The lens starts at 0.36 s, left of the body's right edge at -0.18 + 0.58 = 0.4 s, which
    // keeps the parts joined.
    return Union(Box(cx - 0.18f * s, cy, 0.58f * s, 0.44f * s, 0.14f * s),
                 Grow(Poly(cx, cy, s, {{0.36f, -0.05f}, {0.8f, -0.38f}, {0.8f, 0.38f}, {0.36f, 0.05f}}), 0.04f * s));
}

Sdf HomeShape(float cx, float cy, float s)
{
    Sdf roof = Grow(Poly(cx, cy, s, {{0.0f, -0.78f}, {0.82f, -0.02f}, {-0.82f, -0.02f}}), 0.05f * s);
    Sdf body = Box(cx, cy + 0.32f * s, 0.58f * s, 0.44f * s, 0.06f * s);
    // The door runs down to 0.8 s while the body ends at 0.76 s, so the cut passes through the
    // bottom edge and leaves no sill.
    Sdf door = Box(cx, cy + 0.5f * s, 0.16f * s, 0.3f * s, 0.05f * s);
    return Subtract(Union(roof, body), door);
}

Sdf RetryShape(float cx, float cy, float s)
{
    Sdf arc = Arc(cx, cy, 0.56f * s, 0.2f * s, -200, 60);
    // Arrow head at the arc's open end (60 degrees), pointing along the turn.
    float a = 60.0f * 3.14159265f / 180.0f;
    // Arc measures angles with y up while pixels run down, hence the minus for ey. The 0.56 and
    // the 60 degrees repeat the arc's radius and end angle; the head comes loose if only one place
    // is changed.
    float ex = cx + 0.56f * s * std::cos(a), ey = cy - 0.56f * s * std::sin(a);
    Sdf head = Grow(Polygon({{ex - 0.34f * s, ey - 0.12f * s}, {ex + 0.3f * s, ey - 0.26f * s}, {ex + 0.12f * s, ey + 0.34f * s}}), 0.03f * s);
    return Union(arc, head);
}

Sdf CheckShape(float cx, float cy, float s, float thickness)
{
    // Both strokes share the point (-0.16, 0.44), where their round caps form a smooth elbow.
    return Union(Cap(cx, cy, s, {-0.58f, 0.02f}, {-0.16f, 0.44f}, thickness), Cap(cx, cy, s, {-0.16f, 0.44f}, {0.62f, -0.46f}, thickness));
}

Sdf HandShape(float cx, float cy, float s)
{
    Sdf finger = Cap(cx, cy, s, {-0.12f, -0.78f}, {-0.12f, 0.0f}, 0.16f);
    Sdf palm = Box(cx + 0.08f * s, cy + 0.36f * s, 0.44f * s, 0.42f * s, 0.2f * s);
    Sdf knuckles = Union(Cap(cx, cy, s, {0.12f, -0.06f}, {0.12f, 0.1f}, 0.14f), Cap(cx, cy, s, {0.38f, 0.0f}, {0.38f, 0.14f}, 0.13f));
    Sdf thumb = Cap(cx, cy, s, {-0.36f, 0.42f}, {-0.58f, 0.1f}, 0.13f);
    return Union(Union(finger, palm), Union(knuckles, thumb));
}

Sdf CrosshairShape(float cx, float cy, float s)
{
    Sdf ring = Ring(cx, cy, 0.58f * s, 0.14f * s);
    // Each tick spans 0.5 s to 0.94 s from the centre, crossing the ring at 0.58 s and leaving a
    // gap around the centre dot.
    Sdf ticks = Union(Union(Box(cx, cy - 0.72f * s, 0.07f * s, 0.22f * s), Box(cx, cy + 0.72f * s, 0.07f * s, 0.22f * s)),
                      Union(Box(cx - 0.72f * s, cy, 0.22f * s, 0.07f * s), Box(cx + 0.72f * s, cy, 0.22f * s, 0.07f * s)));
    return Union(Union(ring, ticks), Circle(cx, cy, 0.14f * s));
}

Sdf PlaneShape(float cx, float cy, float s)
{
    return Grow(Poly(cx, cy, s, {{-0.82f, 0.02f}, {0.8f, -0.62f}, {0.22f, 0.72f}, {0.0f, 0.28f}}), 0.04f * s);
}

Sdf ClockShape(float cx, float cy, float s) { return Circle(cx, cy, 0.8f * s); }

Sdf BagShape(float cx, float cy, float s)
{
    return Grow(Poly(cx, cy, s, {{-0.62f, -0.28f}, {0.62f, -0.28f}, {0.72f, 0.74f}, {-0.72f, 0.74f}}), 0.08f * s);
}

// The ends of the half ring lie at -0.3 s, just below BagShape's grown top edge at -0.36 s, so
// they meet the bag.
Sdf BagHandle(float cx, float cy, float s) { return Arc(cx, cy - 0.3f * s, 0.32f * s, 0.12f * s, 0, 180); }

Sdf ArrowUpShape(float cx, float cy, float s)
{
    return Grow(Poly(cx, cy, s, {{0.0f, -0.74f}, {0.6f, -0.08f}, {0.22f, -0.08f}, {0.22f, 0.7f}, {-0.22f, 0.7f}, {-0.22f, -0.08f},
                                 {-0.6f, -0.08f}}),
                0.05f * s);
}

Sdf ChevronShape(float cx, float cy, float s, float thickness)
{
    return Union(Cap(cx, cy, s, {-0.25f, -0.55f}, {0.3f, 0.0f}, thickness), Cap(cx, cy, s, {0.3f, 0.0f}, {-0.25f, 0.55f}, thickness));
}

Sdf SnowflakeShape(float cx, float cy, float s)
{
    Sdf f = Circle(cx, cy, 0.12f * s);
    for (int i = 0; i < 6; ++i) {
        Sdf arm = Cap(cx, cy, s, {0.0f, 0.0f}, {0.0f, -0.82f}, 0.07f);
        arm = Union(arm, Cap(cx, cy, s, {0.0f, -0.5f}, {-0.22f, -0.72f}, 0.06f));
        arm = Union(arm, Cap(cx, cy, s, {0.0f, -0.5f}, {0.22f, -0.72f}, 0.06f));
        // One upright arm with two twigs is built and then turned in steps of 60 degrees. The
        // result holds 19 primitives (6 * 3 capsules and the disc), which makes it one of the
        // costlier shapes to evaluate.
        f = Union(f, Rotate(arm, cx, cy, 60.0f * i));
    }
    return f;
}

Sdf RocketBody(float cx, float cy, float s)
{
    return Union(Grow(Poly(cx, cy, s, {{0.0f, -0.86f}, {0.26f, -0.42f}, {0.26f, 0.42f}, {-0.26f, 0.42f}, {-0.26f, -0.42f}}), 0.04f * s),
                 Box(cx, cy + 0.44f * s, 0.18f * s, 0.1f * s, 0.03f * s));
}

Sdf RocketFins(float cx, float cy, float s)
{
    // The inner edges sit on the hull's ungrown side at 0.26 s, so growth on both parts makes them
    // overlap. The second fin mirrors the first in x.
    return Union(Grow(Poly(cx, cy, s, {{-0.26f, 0.0f}, {-0.5f, 0.34f}, {-0.5f, 0.56f}, {-0.26f, 0.38f}}), 0.03f * s),
                 Grow(Poly(cx, cy, s, {{0.26f, 0.0f}, {0.5f, 0.34f}, {0.5f, 0.56f}, {0.26f, 0.38f}}), 0.03f * s));
}

Sdf FlameShape(float cx, float cy, float s)
{
    // The top edge grows up to 0.48 s, behind the nozzle of RocketBody that ends at 0.54 s.
    return Grow(Poly(cx, cy, s, {{-0.16f, 0.52f}, {0.16f, 0.52f}, {0.06f, 0.9f}, {0.0f, 0.78f}, {-0.06f, 0.9f}}), 0.04f * s);
}

Sdf PlusShape(float cx, float cy, float s, float thickness)
{
    // Here thickness is the half width of a bar: 0.2 gives bars 0.4 s wide with corners rounded by
    // 0.08 s.
    return Union(Box(cx, cy, 0.62f * s, thickness * s, thickness * 0.4f * s), Box(cx, cy, thickness * s, 0.62f * s, thickness * 0.4f * s));
}

Sdf QuestionShape(float cx, float cy, float s)
{
    Sdf hook = Arc(cx, cy - 0.3f * s, 0.34f * s, 0.2f * s, -60, 200);
    // The hook ends at -60 degrees, about (0.17, -0.01) in units of s, and the stem starts beside
    // it with radius 0.1, half of the hook's thickness.
    Sdf stem = Cap(cx, cy, s, {0.18f, -0.02f}, {0.0f, 0.22f}, 0.1f);
    return Union(Union(hook, stem), Circle(cx, cy + 0.62f * s, 0.13f * s));
}

}  // namespace assetgen
