/*
 * Describes the level pieces by numeric code: a catalogue gives each base code its class, family,
 * footprint and flags, and small functions translate codes. The table is built once, on first
 * lookup, and only read afterwards. A level code may also carry an ice number, so SplitIce has to
 * come before a catalogue lookup; FamilyOf and MirrorCode do that themselves, while FindPiece
 * expects a base code. A family taken from FamilyOf can then be passed to FamilyName for its label
 * or to IntroLevel for its level number.
 */
#include "Pieces.h"

#include <array>
#include <map>

namespace levelgen {
namespace {

// Offsets are (row, column) from the anchor, so (0, 0) comes first. Rect(2, 2) gives (0,0), (0,1),
// (1,0), (1,1).
std::vector<std::pair<int, int>> Rect(int width, int height)
{
    // Bottom row first, left to right, as the board lists covered cells.
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            cells.emplace_back(r, c);
        }
    }
    return cells;
}

std::map<int, PieceInfo> BuildCatalogue()
{
    std::map<int, PieceInfo> t;
    // An empty held list means the piece fills its whole width by height box; a list is needed
    // only for shapes with a gap. Adding a code twice silently replaces the earlier entry, so the
    // code ranges below must not overlap.
    auto add = [&](int code, PieceClass cls, Family family, int w, int h, bool fixed, bool passable,
                   std::vector<std::pair<int, int>> held = {}) {
        PieceInfo p;
        p.code = code;
        p.cls = cls;
        p.family = family;
        p.width = w;
        p.height = h;
        p.fixed = fixed;
        p.passable = passable;
        p.held = held.empty() ? Rect(w, h) : std::move(held);
        t[code] = std::move(p);
    };
    const auto B = PieceClass::Brick;
    const auto P = PieceClass::Prop;

    add(1, B, Family::Plain, 1, 1, false, false);
    for (int code = 2; code <= 5; ++code) {
        add(code, B, Family::Triangle, 1, 1, false, false);
    }
    add(6, P, Family::AddBall, 1, 1, false, false);
    add(7, P, Family::DiamondProp, 1, 1, false, false);
    add(8, P, Family::SecondLife, 1, 1, false, false);
    add(9, P, Family::Split, 1, 1, false, false);
    add(10, P, Family::Shuffle, 1, 1, false, false);
    for (int code = 11; code <= 13; ++code) {
        add(code, P, Family::LaserProp, 1, 1, false, false);
    }
    add(14, B, Family::Bomb, 1, 1, false, false);
    for (int code = 15; code <= 17; ++code) {
        add(code, B, Family::LaserBrick, 1, 1, false, false);
    }
    add(18, B, Family::Iron, 1, 1, true, false);
    add(19, B, Family::Lock, 1, 1, true, false);
    add(20, B, Family::Lock, 1, 1, true, false);
    add(21, B, Family::Lock, 1, 1, false, false);
    add(22, B, Family::Lock, 1, 1, false, false);
    add(23, P, Family::IronBlock, 1, 1, true, false);
    // Differs from 23 only in being passable; both are fixed.
    add(24, P, Family::IronBlock, 1, 1, true, true);
    add(25, B, Family::Rocket, 1, 1, false, false);
    add(26, B, Family::Rocket, 1, 1, false, false);
    add(27, B, Family::IceShot, 1, 1, false, false);
    add(28, B, Family::IceShot, 1, 1, false, false);
    add(29, B, Family::Lightning, 1, 1, false, false);
    add(30, B, Family::Plain, 1, 1, false, false); // diamond brick, placed by the game
    add(31, B, Family::BigBomb, 2, 2, false, false);
    add(32, B, Family::GiantBomb, 3, 3, false, false);
    // Row 0 is the bottom, so 33 leaves its upper left cell free and its mirror 36 the upper right
    // one. 34 and 35 pass no list and therefore hold all four cells.
    add(33, B, Family::BigTriangle, 2, 2, false, false, {{0, 0}, {0, 1}, {1, 1}});
    add(34, B, Family::BigTriangle, 2, 2, false, false);
    add(35, B, Family::BigTriangle, 2, 2, false, false);
    add(36, B, Family::BigTriangle, 2, 2, false, false, {{0, 0}, {0, 1}, {1, 0}});
    add(37, P, Family::Gift, 1, 1, false, false);
    // MirrorCode swaps neighbouring codes such as 41 and 42, so both codes of a pair must stay in
    // the same size list. Otherwise a mirrored piece would hold a different number of cells.
    for (int code : {41, 42, 47, 48, 51, 52}) {
        add(code, P, Family::Rotating, 2, 2, true, true);
    }
    for (int code : {43, 44, 49, 50, 53, 54}) {
        add(code, P, Family::Rotating, 1, 1, true, true);
    }
    add(45, P, Family::Shooter, 1, 1, true, true);
    add(46, P, Family::Shooter, 1, 1, true, true);
    add(55, P, Family::BlackHole, 1, 1, true, true);
    add(56, P, Family::Portal, 1, 1, true, true);
    add(57, P, Family::Portal, 1, 1, true, true);
    add(58, P, Family::AddBallMore, 1, 1, false, false);
    add(59, P, Family::AddBallMore, 1, 1, false, false);
    for (int code = 60; code <= 62; ++code) {
        add(code, P, Family::PowerBall, 1, 1, false, false);
    }
    for (int code = 63; code <= 65; ++code) {
        add(code, P, Family::LaserBall, 1, 1, false, false);
    }
    for (int code = 66; code <= 68; ++code) {
        add(code, P, Family::BombBall, 1, 1, false, false);
    }
    add(69, P, Family::AroundBall, 1, 1, false, false);
    // Height is encoded in the code: 2 to 7 cells become 81 to 86.
    for (int h = 2; h <= 7; ++h) {
        add(79 + h, B, Family::Tall, 1, h, false, false);
    }
    add(87, B, Family::Wide, 2, 1, false, false);
    add(88, B, Family::Square, 2, 2, false, false);
    // Starts at width 3, giving 89 to 93, because width 2 is code 87 and the square takes 88.
    for (int w = 3; w <= 7; ++w) {
        add(86 + w, B, Family::Wide, w, 1, false, false);
    }
    // The iron shapes repeat the brick sizes 13 codes higher: heights 2 to 7 are 94 to 99, then
    // 100 is two wide, 101 is the square and widths 3 to 7 are 102 to 106.
    for (int h = 2; h <= 7; ++h) {
        add(92 + h, P, Family::IronShape, 1, h, true, true);
    }
    add(100, P, Family::IronShape, 2, 1, true, true);
    add(101, P, Family::IronShape, 2, 2, true, true);
    for (int w = 3; w <= 7; ++w) {
        add(99 + w, P, Family::IronShape, w, 1, true, true);
    }
    add(107, P, Family::IronShape, 3, 3, true, true);
    return t;
}

const std::map<int, PieceInfo>& Catalogue()
{
    static const std::map<int, PieceInfo> table = BuildCatalogue();
    return table;
}

} // namespace

// Returns null for a code without an entry, such as 0, 40 or an iced code like 201. The pointer
// refers into the static table, so callers may keep it and must not delete it.
const PieceInfo* FindPiece(int baseCode)
{
    const auto& t = Catalogue();
    const auto it = t.find(baseCode);
    return it == t.end() ? nullptr : &it->second;
}

// Each ice number has a band of 200 codes, open at the bottom and closed at the top: 201 is base 1
// with ice 1, 400 is base 200 with ice 1, and 401 is base 1 with ice 2. Codes up to 200 or above
// 800 come back unchanged with ice 0.
SplitCode SplitIce(int code)
{
    if (code > 200 && code <= 400) {
        return {code - 200, 1};
    }
    if (code > 400 && code <= 600) {
        return {code - 400, 2};
    }
    if (code > 600 && code <= 800) {
        return {code - 600, 3};
    }
    return {code, 0};
}

// Swaps left and right handed codes and leaves the others as they are, so mirroring twice restores
// the base. Ice is split off first and put back at the end: 202 becomes base 2 with ice 1, then
// base 5 with the same ice. Only the code changes; the mirrored anchor column is up to the caller.
int MirrorCode(int code)
{
    const SplitCode s = SplitIce(code);
    int base = s.base;
    switch (base) {
    case 2: base = 5; break;
    case 5: base = 2; break;
    case 3: base = 4; break;
    case 4: base = 3; break;
    case 33: base = 36; break;
    case 36: base = 33; break;
    case 34: base = 35; break;
    case 35: base = 34; break;
    case 56: base = 57; break;
    case 57: base = 56; break;
    default:
        // Turning pieces come in clockwise / counter-clockwise pairs.
        if ((base >= 41 && base <= 54)) {
            // The pairs start on odd numbers, so 41 becomes 42 and 42 becomes 41. The range also
            // takes in the shooters 45 and 46.
            base = (base % 2 == 1) ? base + 1 : base - 1;
        }
        break;
    }
    return WithIce(base, s.ice);
}

const char* FamilyName(Family f)
{
    // Indexed by the enumerator's value, so the order must follow Family and a new family needs
    // its name at the same position. Family::Count is the array size and not a valid argument.
    static const std::array<const char*, static_cast<size_t>(Family::Count)> names = {
        "plain",       "wide",        "tall",       "square",     "ball+1",     "ball+2/3",   "diamond",
        "triangle",    "gift",        "bomb",       "laser-brick", "laser-prop", "iron",       "iron-block",
        "iron-shape",  "second-life", "split",      "shuffle",    "rocket",     "ice-shot",   "iced",
        "lightning",   "lock",        "rotating",   "shooter",    "black-hole", "portal",     "power-ball",
        "laser-ball",  "bomb-ball",   "around-ball", "big-bomb",  "giant-bomb", "big-triangle"};
    return names[static_cast<size_t>(f)];
}

// Ice takes precedence over the base piece: 87 is Wide, but 287 is IcedBrick. Unknown codes and
// the empty cell 0 fall back to Plain, so the result does not prove that a piece exists.
Family FamilyOf(int code)
{
    const SplitCode s = SplitIce(code);
    if (s.ice > 0) {
        return Family::IcedBrick;
    }
    const PieceInfo* p = FindPiece(s.base);
    return p ? p->family : Family::Plain;
}

int IntroLevel(Family f)
{
    switch (f) {
    case Family::Plain: return 1;
    case Family::AddBall: return 3;
    case Family::DiamondProp: return 5;
    case Family::Wide: return 7;
    case Family::Tall: return 11;
    case Family::Square: return 15;
    case Family::AddBallMore: return 18;
    case Family::Triangle: return 21;
    case Family::Gift: return 31;
    case Family::Bomb: return 41;
    case Family::LaserBrick: return 61;
    case Family::LaserProp: return 71;
    case Family::Iron: return 101;
    case Family::IronBlock: return 111;
    case Family::IronShape: return 121;
    case Family::SecondLife: return 141;
    case Family::Split: return 151;
    case Family::Shuffle: return 161;
    case Family::Rocket: return 201;
    case Family::IceShot: return 241;
    case Family::IcedBrick: return 251;
    case Family::Lightning: return 301;
    case Family::Lock: return 341;
    case Family::Rotating: return 401;
    case Family::Shooter: return 421;
    case Family::BlackHole: return 461;
    case Family::Portal: return 481;
    case Family::PowerBall: return 521;
    case Family::LaserBall: return 531;
    case Family::BombBall: return 541;
    case Family::AroundBall: return 551;
    case Family::BigBomb: return 601;
    case Family::GiantBomb: return 621;
    case Family::BigTriangle: return 651;
    // Listed without a value so that the switch names the enumerator and still reaches the
    // fallback below.
    case Family::Count: break;
    }
    // Far above the other values returned here, so a check of the form level >= IntroLevel(f)
    // fails for any ordinary level number.
    return 1 << 30;
}

} // namespace levelgen
