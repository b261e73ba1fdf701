#pragma once

#include "Rng.h"

#include <string>
#include <vector>

namespace levelgen {

// A layout motif: which cells hold a brick and how strong each one is
// relative to the others. Row 0 is the lowest row.
struct Motif {
    int rows = 0;
    int cols = 0;
    std::vector<unsigned char> on;
    std::vector<double> weight;
    std::string name;

    Motif() = default;
    Motif(int r, int c, std::string n)
        : rows(r), cols(c), on(static_cast<size_t>(r * c), 0), weight(static_cast<size_t>(r * c), 1.0), name(std::move(n))
    {
    }
    bool On(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols && on[Index(r, c)] != 0; }
    void Set(int r, int c, double w)
    {
        if (r >= 0 && r < rows && c >= 0 && c < cols) {
            on[Index(r, c)] = 1;
            weight[Index(r, c)] = w;
        }
    }
    void Clear(int r, int c)
    {
        if (r >= 0 && r < rows && c >= 0 && c < cols) {
            on[Index(r, c)] = 0;
        }
    }
    double W(int r, int c) const { return weight[Index(r, c)]; }
    int Count() const
    {
        int n = 0;
        for (unsigned char v : on) {
            n += v;
        }
        return n;
    }
    size_t Index(int r, int c) const { return static_cast<size_t>(r * cols + c); }
};

enum class ShapeKind {
    Pyramid,
    Funnel,
    Diamond,
    Ring,
    Frame,
    Cross,
    Saltire,
    Hourglass,
    Zigzag,
    Stripes,
    Columns,
    Pillars,
    Checker,
    Arch,
    Chevron,
    Target,
    Islands,
    Wall,
    Bowl,
    Wave,
    Fortress,
    Corridor,
    Glyph,
    Count
};

const char* ShapeName(ShapeKind k);

// density in [0, 1]: thicker strokes and fewer holes as it grows.
Motif MakeMotif(ShapeKind kind, int cols, int rows, double density, Pcg32& rng);

// Letters or digits drawn with our pixel fonts, centred; empty when the text
// does not fit the width.
Motif MakeTextMotif(const std::string& text, int cols, int rows);

// Smallest height a shape reads well at.
int MinRows(ShapeKind kind);

} // namespace levelgen
