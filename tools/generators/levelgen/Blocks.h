#pragma once

#include "Record.h"

#include <cstdint>
#include <string>

namespace levelgen {

struct BlockInfo {
    Grid grid; // 13 rows of 11 cells
    std::string shape;
};

// Building block n (1..30) of the endless levels: a short motif with an empty
// row above it, so that blocks read well stacked in any order. Only pieces one
// row high and never fixed, since the endless levels cut rows out and every
// block row enters the board later.
BlockInfo BuildBlock(int n, uint64_t seed);

} // namespace levelgen
