/*
 * Builds the numbered blocks of the endless levels from a seed. Each attempt places a motif on a
 * 13 by 11 grid, swaps some of its plain bricks for wide, corner and special pieces, adds props in
 * empty cells and sets the hit points. The finished block is written as text and checked by
 * CheckSource; if that finds errors, the next attempt runs with another random stream. Composer
 * holds the grid that all the helpers change in turn.
 */
#include "Blocks.h"

#include "Check.h"
#include "Compose.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

// Rows count upwards: r + 1 is the row above r.
constexpr int kRows = 13;
constexpr int kCols = 11;

// Indexed by n - 1. Entries 24 to 30 repeat earlier shapes, but n is also mixed into the seed.
const ShapeKind kBlockShapes[30] = {
    ShapeKind::Pyramid,  ShapeKind::Diamond,  ShapeKind::Ring,    ShapeKind::Zigzag,    ShapeKind::Stripes,
    ShapeKind::Checker,  ShapeKind::Arch,     ShapeKind::Glyph,   ShapeKind::Funnel,    ShapeKind::Frame,
    ShapeKind::Cross,    ShapeKind::Saltire,  ShapeKind::Hourglass, ShapeKind::Columns, ShapeKind::Pillars,
    ShapeKind::Chevron,  ShapeKind::Target,   ShapeKind::Islands, ShapeKind::Wall,      ShapeKind::Bowl,
    ShapeKind::Wave,     ShapeKind::Fortress, ShapeKind::Corridor, ShapeKind::Pyramid,  ShapeKind::Diamond,
    ShapeKind::Ring,     ShapeKind::Zigzag,   ShapeKind::Checker, ShapeKind::Arch,      ShapeKind::Glyph};

// Looks for plain bricks at the ends of a run, with one side open and a brick on the other. Only
// columns 1 to 5 are scanned, since PlaceMirrored deals with the other half. The upper cases are
// tried first, so a brick open above and below gets code 2 or 5.
void Corners(Composer& comp, Pcg32& rng)
{
    const int cx = kCols / 2;
    struct Corner {
        int r, c, code;
    };
    // Collected before anything is placed, so that one replacement cannot change the test for its
    // neighbours.
    std::vector<Corner> corners;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 1; c <= cx; ++c) {
            if (!comp.IsPlain(r, c)) {
                continue;
            }
            const bool above = r + 1 >= kRows || comp.IsEmpty(r + 1, c);
            const bool below = r == 0 || comp.IsEmpty(r - 1, c);
            if (above && comp.IsEmpty(r, c - 1) && comp.IsBrickCell(r, c + 1)) {
                corners.push_back({r, c, 2});
            } else if (above && comp.IsEmpty(r, c + 1) && comp.IsBrickCell(r, c - 1)) {
                corners.push_back({r, c, 5});
            } else if (below && comp.IsEmpty(r, c - 1) && comp.IsBrickCell(r, c + 1)) {
                corners.push_back({r, c, 3});
            } else if (below && comp.IsEmpty(r, c + 1) && comp.IsBrickCell(r, c - 1)) {
                corners.push_back({r, c, 4});
            }
        }
    }
    for (const Corner& k : corners) {
        if (rng.Percent(70)) {
            comp.PlaceMirrored(k.r, k.c, k.code, Composer::Need::Plain, 0.8);
        }
    }
}

// After a placement of width w the scan moves w + 1 columns: width 2 at column 0 resumes at column
// 3. A refusal moves it by one.
void Wides(Composer& comp, Pcg32& rng)
{
    for (int r = 0; r < kRows; ++r) {
        if (!rng.Percent(35)) {
            continue;
        }
        for (int c = 0; c < kCols / 2;) {
            const int w = rng.Range(2, 4);
            const int code = w == 2 ? 87 : 89;
            c += comp.PlaceMirrored(r, c, code, Composer::Need::Plain, 0.8) > 0 ? w + 1 : 1;
        }
    }
}

void Specials(Composer& comp, Pcg32& rng, int pairs)
{
    // 14 is listed twice, which doubles its chance.
    static const int codes[] = {14, 15, 16, 17, 25, 26, 14};
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c <= kCols / 2; ++c) {
            if (comp.IsPlain(r, c)) {
                cells.emplace_back(r, c);
            }
        }
    }
    rng.Shuffle(cells);
    int placed = 0;
    for (const auto& [r, c] : cells) {
        if (placed >= pairs) {
            break;
        }
        if (comp.PlaceMirrored(r, c, codes[rng.Below(7)], Composer::Need::Plain, 0.8) > 0) {
            ++placed;
        }
    }
}

// A prop needs a brick among the cells around it. The first one placed is always code 6; later
// ones are code 6 or one from 11 up, at even odds.
void Props(Composer& comp, Pcg32& rng, int pairs)
{
    auto spots = comp.ReachableEmpty();
    rng.Shuffle(spots);
    int placed = 0;
    for (const auto& [r, c] : spots) {
        if (placed >= pairs) {
            break;
        }
        bool near = false;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                near = near || comp.IsBrickCell(r + dr, c + dc);
            }
        }
        const int code = placed == 0 ? 6 : (rng.Percent(50) ? 11 + static_cast<int>(rng.Below(3)) : 6);
        if (near && 2 * c + 1 <= kCols && comp.PlaceMirrored(r, c, code, Composer::Need::Empty, 0.0) > 0) {
            ++placed;
        }
    }
}

} // namespace

// n must be 1 to 30, because it indexes the shape table. The same n and seed give the same block.
BlockInfo BuildBlock(int n, uint64_t seed)
{
    BlockInfo out;
    for (uint64_t attempt = 0; attempt < 20; ++attempt) {
        Pcg32 rng(MixSeed(seed ^ 0xB10CULL, static_cast<uint64_t>(n)), 50 + attempt);
        const int height = rng.Range(9, 13);
        const double density = 0.4 + 0.4 * rng.Unit();
        Composer comp(kRows, kCols, kRows);
        Motif m = MakeMotif(kBlockShapes[n - 1], kCols, height, density, rng);
        // Below 30 percent cover the motif is dropped: with height 10, fewer than 33 of 110 cells.
        // The last attempt takes what it gets.
        if (m.Count() * 10 < 3 * height * kCols && attempt + 1 < 20) {
            continue; // too thin to read as a motif
        }
        comp.PlaceMotif(m, 0);
        Wides(comp, rng);
        Corners(comp, rng);
        Specials(comp, rng, rng.Range(0, 3));
        Props(comp, rng, rng.Range(1, 3));
        // Hit points follow the shape; the endless levels rescale them around their own middle value.
        const double base = 90.0 + 6.0 * n;
        Grid& g = comp.grid();
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                Cell& cell = g.At(r, c);
                const PieceInfo* p = cell.type ? FindPiece(cell.type) : nullptr;
                if (p && p->cls == PieceClass::Brick) {
                    const double w = comp.CellWeight(r, c);
                    // For n = 10 the base is 150, so a weight of 1.2 gives 180.
                    cell.value = std::clamp(static_cast<int>(std::floor(base * w + 0.5)), 20, 900);
                } else {
                    // The checker reports any value on a prop or an empty cell.
                    cell.value = 0;
                }
            }
        }
        out.grid = g;
        out.shape = m.name;
        if (CheckSource(SourceKind::Block, WriteBlockText(out.grid)).empty()) {
            return out;
        }
    }
    return out;
}

} // namespace levelgen
