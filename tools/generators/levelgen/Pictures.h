#pragma once

#include "Record.h"

#include <string>
#include <vector>

namespace levelgen {

// A pixel-art picture, top row first; '.' is an empty cell and every other
// character names a palette colour.
struct Picture {
    std::string name;
    std::vector<std::string> rows;
};

// The 100 pictures in the order of the bonus assets; the art is checked
// (equal row lengths, 9 to 13 wide, known colours) by ValidatePictures.
const std::vector<Picture>& BonusPictures();
std::vector<std::string> ValidatePictures();

// "RRGGBB" of a palette character, or empty when unknown.
std::string PaletteHex(char ch);

// The bonus unlock list: the place of bonus level i (from 1) in the map.
int BonusPlace(int bonusLevel);
// The bonus asset ("Level" + m) that the game shows as bonus level n.
int BonusAssetFor(int bonusLevel);

struct BonusLevelInfo {
    Level level;
    int bonusLevel = 0;
    int mainEquivalent = 0;
    double pressure = 0.0;
    std::string picture;
    int colours = 0;
};

// Builds the asset Level<asset> of the bonus bundle.
BonusLevelInfo BuildBonusLevel(int asset, uint64_t seed);

} // namespace levelgen
