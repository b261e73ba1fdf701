/*
 * Paints motifs, patterns of weighted cells on a grid whose row 0 is at the bottom, either from
 * geometric rules or from two pixel fonts. For a geometric shape, a centred Frame turns rows and
 * columns into distances from the middle; the shape's case tests these cell by cell and sets a
 * weight on the cells it keeps. Columns are judged by their distance from the middle or the nearer
 * edge, so these shapes are left-right symmetric. Density mostly picks thickness, spacing or
 * hollowness. A motif that ends up empty is replaced by stripes.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace levelgen {
namespace {

// 5 x 7 letters and digits, top row first.
const std::map<char, std::vector<const char*>>& BigFont()
{
    // Each glyph must have seven strings of five characters, because the drawing loop indexes them
    // unchecked. A character without an entry makes MakeTextMotif draw nothing, so a new word in
    // the Glyph case needs all its letters here.
    static const std::map<char, std::vector<const char*>> font = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", "..#..", "..#..", "..#.."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    };
    return font;
}

// 3 x 5 digits for numbers of up to three figures.
const std::map<char, std::vector<const char*>>& SmallDigits()
{
    // Digits are the only entries, so this font may be chosen only after the text is known to hold
    // nothing else.
    static const std::map<char, std::vector<const char*>> font = {
        {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
        {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", "..#", "..#"}},
        {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    };
    return font;
}

// Halves go upward for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::lround would
// give -3.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Cell coordinates relative to the middle of the grid. With 11 columns cx is 5 and Dx runs from 0
// to 5; with 10 columns cx is 4.5 and Dx starts at 0.5, so no column lies exactly on the axis.
struct Frame {
    int rows, cols;
    double cx, cy;
    double Dx(int c) const { return std::fabs(c - cx); }
    // The extra half cell keeps the result below 1 at the border (5 / 5.5 is about 0.91) and
    // avoids a division by zero with a single column. Ny does the same for rows but keeps the
    // sign: negative below the middle, positive above.
    double Nx(int c) const { return Dx(c) / (cx + 0.5); }
    double Ny(int r) const { return (r - cy) / (cy + 0.5); }
    // Height as a share, 0 at the bottom row and 1 at the top; a single row counts as 0.
    double Ty(int r) const { return rows > 1 ? static_cast<double>(r) / (rows - 1) : 0.0; }
};

// The % operator keeps the sign of the dividend, so -1 % 4 is -1. This gives 3 instead, and a
// repeating pattern runs on unbroken below zero.
int PositiveMod(int a, int m) { return ((a % m) + m) % m; }

} // namespace

const char* ShapeName(ShapeKind k)
{
    switch (k) {
    case ShapeKind::Pyramid: return "pyramid";
    case ShapeKind::Funnel: return "funnel";
    case ShapeKind::Diamond: return "diamond";
    case ShapeKind::Ring: return "ring";
    case ShapeKind::Frame: return "frame";
    case ShapeKind::Cross: return "cross";
    case ShapeKind::Saltire: return "saltire";
    case ShapeKind::Hourglass: return "hourglass";
    case ShapeKind::Zigzag: return "zigzag";
    case ShapeKind::Stripes: return "stripes";
    case ShapeKind::Columns: return "columns";
    case ShapeKind::Pillars: return "pillars";
    case ShapeKind::Checker: return "checkerboard";
    case ShapeKind::Arch: return "arch";
    case ShapeKind::Chevron: return "chevron";
    case ShapeKind::Target: return "target";
    case ShapeKind::Islands: return "islands";
    case ShapeKind::Wall: return "wall";
    case ShapeKind::Bowl: return "bowl";
    case ShapeKind::Wave: return "wave";
    case ShapeKind::Fortress: return "fortress";
    case ShapeKind::Corridor: return "corridor";
    case ShapeKind::Glyph: return "glyph";
    // Leaving out a default lets compilers that check enum switches point at a kind without a
    // name.
    case ShapeKind::Count: break;
    }
    return "?";
}

// MakeMotif does not consult these limits; a caller that wants the shape itself rather than its
// stripes has to compare the row count first.
int MinRows(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Pyramid:
    case ShapeKind::Funnel:
    case ShapeKind::Stripes:
    case ShapeKind::Columns:
    case ShapeKind::Checker:
    case ShapeKind::Islands:
    case ShapeKind::Wall: return 3;
    case ShapeKind::Frame:
    case ShapeKind::Zigzag:
    case ShapeKind::Pillars:
    case ShapeKind::Chevron:
    case ShapeKind::Bowl:
    case ShapeKind::Wave:
    case ShapeKind::Fortress:
    case ShapeKind::Corridor: return 4;
    // The height of a letter in BigFont.
    case ShapeKind::Glyph: return 7;
    // Diamond, Ring, Cross, Saltire, Hourglass, Arch and Target end up here, as does any new kind
    // that is not listed above.
    default: return 5;
    }
}

// All checks come before the first cell is set, so text that is empty, too large or lacking a
// glyph gives a motif with nothing drawn, never half a word. The Glyph case recognises this by
// Count().
Motif MakeTextMotif(const std::string& text, int cols, int rows)
{
    Motif m(rows, cols, "text " + text);
    const int n = static_cast<int>(text.size());
    if (n == 0) {
        return m;
    }
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    // 4 * n - 1 is n digits of three columns with one blank between neighbours. "100" needs 11
    // columns and takes the small font, since big digits would need 17; "42" on seven or more rows
    // stays big.
    const bool small = digitsOnly && (n >= 3 || rows < 7) && 4 * n - 1 <= cols;
    const auto& font = small ? SmallDigits() : BigFont();
    const int gw = small ? 3 : 5;
    const int gh = small ? 5 : 7;
    if (gw * n + (n - 1) > cols || gh > rows) {
        return m;
    }
    for (char ch : text) {
        if (!font.count(ch)) {
            return m;
        }
    }
    // The width check above guarantees a gap of at least 1. Two letters on 15 columns have 5 to
    // spare: the gap is capped at 3, the text takes 13 columns and starts at column 1.
    int gap = n > 1 ? (cols - gw * n) / (n - 1) : 0;
    gap = std::min(gap, 3);
    const int total = gw * n + gap * (n - 1);
    const int left = (cols - total) / 2;
    // Glyph rows are doubled once there is room: the big font needs 14 rows for that, the small
    // one 10. Widths never change.
    const int sy = rows >= 2 * gh ? 2 : 1;
    const int bottom = (rows - gh * sy) / 2;
    for (int i = 0; i < n; ++i) {
        const auto& glyph = font.at(text[static_cast<size_t>(i)]);
        const int x0 = left + i * (gw + gap);
        for (int gy = 0; gy < gh; ++gy) {
            // The fonts list the top row first while row 0 of the motif is the bottom, so the
            // glyph is read from its last row upward.
            const char* line = glyph[static_cast<size_t>(gh - 1 - gy)];
            for (int gx = 0; gx < gw; ++gx) {
                if (line[gx] != '#') {
                    continue;
                }
                for (int s = 0; s < sy; ++s) {
                    const int r = bottom + gy * sy + s;
                    // Strokes grow a little stronger towards the top, where they enter last.
                    m.Set(r, x0 + gx, 0.9 + 0.3 * (rows > 1 ? static_cast<double>(r) / (rows - 1) : 0.0));
                }
            }
        }
    }
    return m;
}

// Only Stripes, Glyph and the stripes fallback draw from rng; for the other kinds the stream is
// left as it was. Density outside 0..1 is clamped.
Motif MakeMotif(ShapeKind kind, int cols, int rows, double density, Pcg32& rng)
{
    Motif m(rows, cols, ShapeName(kind));
    const Frame f{rows, cols, (cols - 1) / 2.0, (rows - 1) / 2.0};
    const double d = std::clamp(density, 0.0, 1.0);
    auto each = [&](auto fn) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                fn(r, c);
            }
        }
    };
    switch (kind) {
    case ShapeKind::Pyramid:
    case ShapeKind::Funnel: {
        const bool up = kind == ShapeKind::Pyramid;
        const bool hollow = d < 0.4 && rows >= 4;
        each([&](int r, int c) {
            // Level counts from the wide end, which makes the funnel a pyramid turned upside down.
            const int level = up ? r : rows - 1 - r;
            // With 11 columns and 5 rows the half widths are 5, 4, 3, 2 and 1. The factor never
            // reaches 0, so the narrow end keeps some cells.
            const int hw = RoundHalfUp(f.cx * (rows - level) / rows);
            const double dx = f.Dx(c);
            if (dx > hw + 1e-9) {
                return;
            }
            const bool edge = dx > hw - 1.5 || level == 0;
            // Hollowing empties the inside of every second level only. The levels between stay
            // solid, and the outer cells of each level always remain.
            if (hollow && !edge && level % 2 == 1) {
                return;
            }
            // Stronger where the shape is widest: the base of a pyramid, the top of a funnel.
            m.Set(r, c, 1.35 - 0.7 * static_cast<double>(level) / std::max(1, rows - 1));
        });
        break;
    }
    case ShapeKind::Diamond: {
        const bool hollow = d < 0.45;
        each([&](int r, int c) {
            // Horizontal and vertical distance are added, which makes the lines of equal s
            // diamonds. The weight falls from 1.45 in the centre to about 0.67 at the limit of
            // 1.12.
            const double s = f.Nx(c) + std::fabs(f.Ny(r));
            if (s > 1.12 || (hollow && s < 0.55)) {
                return;
            }
            m.Set(r, c, 1.45 - 0.7 * s);
        });
        break;
    }
    case ShapeKind::Ring: {
        const double t = 0.3 + 0.3 * d;
        const bool core = d > 0.6;
        each([&](int r, int c) {
            const double nx = f.Nx(c), ny = f.Ny(r);
            const double rho = std::sqrt(nx * nx + ny * ny);
            // At full density t is 0.6, so the band reaches in to radius 0.45 below and to 0.21
            // above, where it meets the core. The exact middle row has ny 0 and counts as the
            // lower half.
            const double thick = ny > 0 ? t * 1.4 : t;
            if ((rho <= 1.05 && rho >= 1.05 - thick) || (core && rho < 0.22)) {
                // A ring is thicker, and stronger, on top.
                m.Set(r, c, 0.85 + 0.55 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Frame: {
        // Two-cell edges need at least 6 rows and 11 columns, so that an inside remains.
        const int k = (d > 0.6 && rows >= 6 && cols >= 11) ? 2 : 1;
        const bool core = d > 0.45;
        // With 8 rows mid is 4, and the core takes rows 3 and 4, the two central ones; below 8
        // rows it has a single row.
        const int mid = rows / 2;
        each([&](int r, int c) {
            const bool side = c < k || c >= cols - k;
            const bool cap = r < k || r >= rows - k;
            if (side || cap) {
                double w = 1.0;
                if (side && cap) {
                    w = 1.4;
                } else if (r >= rows - k) {
                    w = 1.2;
                }
                m.Set(r, c, w);
            } else if (core && (r == mid || (rows >= 8 && r == mid - 1)) && f.Dx(c) <= 1.0) {
                m.Set(r, c, 1.5);
            }
        });
        break;
    }
    case ShapeKind::Cross: {
        // This is a half width: with an odd column count 0 gives an upright of one column and 1
        // gives three. The bar's hh works the same way on rows.
        const double vw = d > 0.35 ? 1.0 : 0.0;
        const int hh = (d > 0.55 && rows >= 7) ? 1 : 0;
        const int mid = rows / 2;
        each([&](int r, int c) {
            if (f.Dx(c) <= vw + 1e-9 || std::abs(r - mid) <= hh) {
                m.Set(r, c, 1.5 - 0.6 * std::max(f.Nx(c), std::fabs(f.Ny(r))));
            }
        });
        break;
    }
    case ShapeKind::Saltire: {
        // A tolerance of at least 0.5 leaves no row without a cell: where the diagonal falls at
        // distance 2.5, both 2 and 3 match.
        const double tol = 0.5 + 0.6 * d;
        each([&](int r, int c) {
            // Distance from the middle at which the two diagonals pass through this row: cx at the
            // top and bottom, 0 halfway. A single row has cy 0 and must not divide by it.
            const double target = f.cy > 0 ? f.cx * std::fabs(r - f.cy) / f.cy : 0.0;
            if (std::fabs(f.Dx(c) - target) <= tol) {
                m.Set(r, c, 1.5 - 0.7 * (f.Dx(c) / std::max(1.0, f.cx)));
            }
        });
        break;
    }
    case ShapeKind::Hourglass: {
        each([&](int r, int c) {
            // The 0.6 keeps the waist open to one column, or two with an even count, where Ny is
            // 0. Density plays no part in this shape.
            if (f.Dx(c) <= f.cx * std::fabs(f.Ny(r)) * 1.1 + 0.6) {
                m.Set(r, c, 0.8 + 0.6 * std::fabs(f.Ny(r)));
            }
        });
        break;
    }
    case ShapeKind::Zigzag: {
        const int amp = 2;
        const int period = amp + 2 + (d < 0.5 ? 1 : 0);
        const int thick = d > 0.65 ? 2 : 1;
        each([&](int r, int c) {
            // With an even column count both middle columns truncate to 0, so the two halves still
            // mirror each other. The other shapes that cast Dx to int rely on the same effect.
            const int dx = static_cast<int>(f.Dx(c));
            // A triangle wave: distances 0, 1, 2, 3, 4 give 2, 1, 0, 1, 2.
            const int z = std::abs(dx % (2 * amp) - amp);
            if (PositiveMod(r - z, period) < thick) {
                m.Set(r, c, 0.8 + 0.5 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Stripes: {
        // Drawn once for the whole motif, not per cell, so the stripes all run the same way.
        const bool vertical = rng.Percent(35);
        const int period = d > 0.7 ? 3 : 2;
        const int gapCentre = d < 0.35 ? 1 : 0;
        each([&](int r, int c) {
            const int dx = static_cast<int>(f.Dx(c));
            const int band = vertical ? dx : r;
            // The last line of each period stays empty: every second one with period 2, every
            // third with period 3. Band 0 is always filled.
            if (PositiveMod(band, period) == period - 1) {
                return;
            }
            // Sparse horizontal stripes get a hole in the middle at rows 2, 6, 10 and so on.
            if (!vertical && gapCentre && dx == 0 && r % 4 == 2) {
                return;
            }
            const double w = vertical ? 1.25 - 0.5 * f.Nx(c) : 0.9 + 0.4 * f.Ty(r);
            m.Set(r, c, w);
        });
        break;
    }
    case ShapeKind::Columns: {
        const int period = d > 0.6 ? 2 : 3;
        each([&](int r, int c) {
            // On 11 columns period 3 fills columns 2, 5 and 8, and period 2 fills 1, 3, 5, 7 and
            // 9.
            if (static_cast<int>(f.Dx(c)) % period == 0) {
                m.Set(r, c, 1.3 - 0.5 * f.Nx(c));
            }
        });
        break;
    }
    case ShapeKind::Pillars: {
        each([&](int r, int c) {
            const int dx = static_cast<int>(f.Dx(c));
            if (dx % 2 != 0) {
                return;
            }
            // Pillars get shorter outward: with 11 columns and 8 rows, distances 0, 2 and 4 give
            // heights 8, 6 and 4.
            const int h = std::max(1, RoundHalfUp(rows * (1.0 - 0.65 * f.Nx(c))));
            if (r < h) {
                m.Set(r, c, 1.3 - 0.6 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Checker: {
        const int cell = d > 0.6 ? 2 : 1;
        each([&](int r, int c) {
            const int dx = static_cast<int>(f.Dx(c));
            // Blocks are counted outward from the middle, so with cell 2 and an odd column count
            // the central block is three columns wide and the others two, unless the border cuts
            // them.
            if ((dx / cell + r / cell) % 2 == 0) {
                m.Set(r, c, 1.0 + 0.3 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Arch: {
        const int pw = d > 0.5 ? 2 : 1;
        // The half puts the limit between two columns: with 11 columns and pw 2 it is 3.5, so
        // distances 4 and 5 form the legs.
        const double inner = f.cx - pw + 0.5;
        each([&](int r, int c) {
            const double dx = f.Dx(c);
            if (dx < inner) {
                const double u = dx / inner;
                // The opening is half an ellipse standing on row 0. With 9 rows it is 6.5 high in
                // the middle, so rows 0 to 6 are open there and two rows remain as the crown.
                const double openTop = (rows - 2.5) * std::sqrt(std::max(0.0, 1.0 - u * u));
                if (r <= openTop) {
                    return;
                }
                // The keystone carries the arch.
                m.Set(r, c, 1.6 - 0.6 * f.Nx(c));
            } else {
                m.Set(r, c, 1.0 + 0.2 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Chevron: {
        const int period = d > 0.6 ? 3 : 4;
        const int thick = d > 0.8 ? 2 : 1;
        each([&](int r, int c) {
            const int dx = static_cast<int>(f.Dx(c));
            // Going one column outward lowers a stripe by one row, so the tips point up: with
            // period 4, row 4 in the middle continues at row 3 beside it and row 0 at distance 4.
            if (PositiveMod(r + dx, period) < thick) {
                m.Set(r, c, 0.85 + 0.5 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Target: {
        const int bands = rows >= 9 ? 4 : 3;
        each([&](int r, int c) {
            const double nx = f.Nx(c), ny = f.Ny(r);
            const double rho = std::sqrt(nx * nx + ny * ny);
            if (rho > 1.05) {
                return;
            }
            // The cap puts radii from 1 to 1.05 into the last band. Even bands are filled, so
            // three bands give a disc and an outer ring, while four leave the outermost band
            // empty.
            const int k = std::min(bands - 1, static_cast<int>(rho * bands));
            if (k % 2 == 0) {
                m.Set(r, c, 1.5 - 0.6 * rho);
            }
        });
        break;
    }
    case ShapeKind::Islands: {
        const int tall = d > 0.5 ? 2 : 1;
        const int band = tall + 1;
        each([&](int r, int c) {
            if (r % band == tall) {
                return;
            }
            const bool shifted = (r / band) % 2 == 1;
            const int dx = static_cast<int>(f.Dx(c));
            // Plain bands fill distances 0, 1, 4 and 5, shifted ones 2, 3, 6 and 7, so each island
            // lies over a gap of the band below. Without PositiveMod, distances 0 and 1 would turn
            // negative in shifted bands and pass the test.
            const int phase = PositiveMod(dx - (shifted ? 2 : 0), 4);
            if (phase <= 1 && !(shifted && dx < 1)) {
                m.Set(r, c, phase == 0 ? 1.2 : 1.0);
            }
        });
        break;
    }
    case ShapeKind::Wall: {
        each([&](int r, int c) {
            const int dx = static_cast<int>(f.Dx(c));
            // Even rows have holes at distances 3 and 7, odd rows at 1 and 5, so no hole continues
            // into the next row. From density 0.85 on the wall is solid.
            if ((dx + 2 * (r % 2)) % 4 == 3 && d < 0.85) {
                return;
            }
            m.Set(r, c, 1.0 + 0.3 * f.Ty(r));
        });
        break;
    }
    case ShapeKind::Bowl: {
        const int w = d > 0.55 ? 2 : 1;
        each([&](int r, int c) {
            if (f.Dx(c) > f.cx - w + 1e-9 || r < w) {
                m.Set(r, c, 1.3 - 0.4 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Wave: {
        const int period = d > 0.6 ? 3 : 4;
        const double amp = std::min(3.0, rows / 3.0);
        each([&](int r, int c) {
            const double u = f.Dx(c) / std::max(1.0, f.cx);
            // How far the middle of a wave rises above its ends: with 11 columns and 9 rows,
            // distances 0, 3 and 5 give 3, 2 and 0. The curve then repeats every period rows.
            const int h = RoundHalfUp(amp * (1.0 - u * u));
            if (PositiveMod(r - h, period) == 0 || (d > 0.75 && PositiveMod(r - h, period) == 1)) {
                m.Set(r, c, 0.9 + 0.4 * f.Ty(r));
            }
        });
        break;
    }
    case ShapeKind::Fortress: {
        each([&](int r, int c) {
            const double dx = f.Dx(c);
            if (r == rows - 1 && static_cast<int>(dx) % 2 == 1) {
                return; // crenellations
            }
            // The gate is two rows high, but only one on a three-row motif, so the top row is
            // never part of it.
            if (dx <= 1.0 && r < std::min(2, rows - 2)) {
                return; // gate
            }
            // At low density the inside becomes a checkerboard. Two rows at the top and bottom and
            // the columns beyond cx - 2 keep their cells, so the walls stay closed.
            if (d < 0.5 && dx <= f.cx - 2 && r >= 2 && r <= rows - 3 && (r + static_cast<int>(dx)) % 2 == 0) {
                return;
            }
            m.Set(r, c, 1.4 - 0.5 * std::max(f.Nx(c), std::fabs(f.Ny(r))));
        });
        break;
    }
    case ShapeKind::Corridor: {
        // Half width of the open lane: with an odd column count 1 leaves three columns free and 0
        // leaves one.
        const double gap = d > 0.6 ? 0.0 : 1.0;
        each([&](int r, int c) {
            const double dx = f.Dx(c);
            // Up to density 0.5 on 11 columns, the walls take distances 4 and 5, and bars at rows
            // 3, 7 and 11 extend them to distance 3. Above 0.5 everything beside the lane is
            // filled.
            const bool bar = r % 4 == 3 && dx > gap + 1.0;
            if (dx > gap + 1e-9 && (dx >= f.cx - 1.0 || bar || d > 0.5)) {
                m.Set(r, c, 0.8 + 0.5 * f.Nx(c));
            }
        });
        break;
    }
    case ShapeKind::Glyph: {
        static const char* words11[] = {"GO", "HI", "OK", "UP", "YO", "XO", "OH", "AH", "MU"};
        static const char* single[] = {"A", "H", "I", "M", "O", "T", "U", "V", "W", "X", "Y", "8", "0"};
        // A drawn text may not fit, so several are tried. With 5 or 6 rows only "8" and "0" can
        // succeed, because digits have a small font and letters do not.
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Below 11 columns the percentage is not drawn at all, so the board width also changes
            // how much of the random stream is used.
            const bool word = cols >= 11 && rng.Percent(55);
            // The bounds 9 and 13 are the lengths of the two arrays and have to change along with
            // them.
            const std::string text = word ? words11[rng.Below(9)] : single[rng.Below(13)];
            Motif t = MakeTextMotif(text, cols, rows);
            if (t.Count() > 0) {
                t.name = "glyph " + text;
                return t;
            }
        }
        break;
    }
    case ShapeKind::Count: break;
    }
    // Also reached when every glyph attempt failed or the kind is Count. Stripes sets a cell
    // whenever there is at least one row and one column, which ends the recursion after one step.
    // The result carries the name "stripes", not that of the requested kind.
    if (m.Count() == 0) {
        // Too small for the shape: plain stripes always read.
        return MakeMotif(ShapeKind::Stripes, cols, rows, 0.5, rng);
    }
    return m;
}

} // namespace levelgen
