#pragma once
// The sets of generated content; each writes its files through Output.

#include <string>

#include "Output.h"
#include "Text.h"

namespace assetgen {

// Shared look: one outline colour and the brick palette, in the game's order.
constexpr uint32_t kInk = 0x2B2D42;
extern const uint32_t kBrickPalette[14];

// Common building blocks.
Image NewImage(int w, int h);
// A shaded sphere: base colour, light from the upper left.
void DrawSphere(Image& img, float cx, float cy, float r, Rgba base);
// A faceted gem.
void DrawGem(Image& img, float cx, float cy, float s, Rgba base);
void DrawBomb(Image& img, float cx, float cy, float s);
void DrawRocket(Image& img, float cx, float cy, float s, float angleDeg);
void DrawGiftBox(Image& img, float cx, float cy, float s, Rgba box, Rgba ribbon, bool open);
void DrawDice(Image& img, float cx, float cy, float s);

void GenerateBricks(Output& out);
void GenerateBalls(Output& out, const Font& font);
void GenerateProps(Output& out, const Font& font);
void GenerateEffects(Output& out);
void GenerateInterface(Output& out, const Font& font);
// From the colour grids of the bonus level sources in `bonusLevels` ("Level1.txt".."Level100.txt").
void GenerateBonusPictures(Output& out, const std::string& bonusLevels);
void GenerateSounds(Output& out);

}  // namespace assetgen
