// plinkora_assetgen OUTPUT_DIR [--verify] [--sheet FILE [--sheet-prefix PREFIX] [--sheet-cell PIXELS]]
//                   [--font TTF] [--bonus-levels DIR]
// Generates every picture and sound the game loads by name, deterministically. The bonus-level
// pictures are drawn from the bonus level sources (assets-src/levels/colorful unless told).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Art.h"
#include "Check.h"

#ifndef PLINKORA_ASSETGEN_FONT
#define PLINKORA_ASSETGEN_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif
#ifndef PLINKORA_ASSETGEN_BONUS_LEVELS
#define PLINKORA_ASSETGEN_BONUS_LEVELS "assets-src/levels/colorful"
#endif

int main(int argc, char** argv)
{
    std::string outDir, sheet, sheetPrefix, font = PLINKORA_ASSETGEN_FONT, bonusLevels = PLINKORA_ASSETGEN_BONUS_LEVELS;
    int sheetCell = 80;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verify") {
            verify = true;
        } else if (a == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (a == "--sheet-prefix" && i + 1 < argc) {
            sheetPrefix = argv[++i];
        } else if (a == "--sheet-cell" && i + 1 < argc) {
            sheetCell = std::atoi(argv[++i]);
        } else if (a == "--font" && i + 1 < argc) {
            font = argv[++i];
        } else if (a == "--bonus-levels" && i + 1 < argc) {
            bonusLevels = argv[++i];
        } else if (outDir.empty() && !a.empty() && a[0] != '-') {
            outDir = a;
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: plinkora_assetgen OUTPUT_DIR [--verify] [--sheet FILE [--sheet-prefix PREFIX] [--sheet-cell PIXELS]] [--font TTF] [--bonus-levels DIR]\n");
        return 2;
    }

    assetgen::Font face(font);
    if (!face.Loaded()) {
        // Numbers on pictures are part of the art; without the font the output would be wrong, not just plainer.
        std::fprintf(stderr, "assetgen: cannot load font %s (Debian package fonts-dejavu-core)\n", font.c_str());
        return 1;
    }

    assetgen::Output out(outDir);
    assetgen::GenerateBricks(out);
    assetgen::GenerateBalls(out, face);
    assetgen::GenerateProps(out, face);
    assetgen::GenerateEffects(out);
    assetgen::GenerateInterface(out, face);
    assetgen::GenerateBonusPictures(out, bonusLevels);
    assetgen::GenerateSounds(out);
    if (out.Errors() > 0 || !out.WriteManifest()) {
        std::fprintf(stderr, "assetgen: %d errors, no manifest written\n", out.Errors());
        return 1;
    }
    std::printf("assetgen: %zu files in %s\n", out.Entries().size(), outDir.c_str());

    int rc = 0;
    if (verify && assetgen::VerifyOutput(outDir) != 0) rc = 1;
    if (!sheet.empty() && !assetgen::WriteContactSheet(outDir, sheet, sheetPrefix, sheetCell < 16 ? 80 : sheetCell)) {
        std::fprintf(stderr, "assetgen: cannot write the sheet %s\n", sheet.c_str());
        rc = 1;
    }
    return rc;
}
