// The 100 bonus-level pictures: each bonus level's own colour grid drawn as little bricks, so the
// map shows the picture the player will shoot apart, and beside them the level editor's pictures.
// Picture NN is drawn from asset "LevelNN" of the bonus bundle; the game orders both lists the
// same way.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Art.h"
#include "BonusLayout.h"

namespace assetgen {

namespace {

struct ColourGrid {
    int columns = 0;
    std::vector<std::vector<std::string>> rows;  // level rows, the first the lowest on the board
};

std::vector<std::string> Split(const std::string& text, char separator, bool dropEmpty)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!dropEmpty || !part.empty()) parts.push_back(part);
    if (!dropEmpty && !text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

bool IsHex(const std::string& cell)
{
    if (cell.size() != 6 && cell.size() != 8) return false;
    for (char c : cell)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// The columns and the colour grid of a bonus level record; an empty grid and `error` set when the
// record cannot be drawn.
ColourGrid ReadColourGrid(const std::string& record, std::string& error)
{
    ColourGrid grid;
    const std::vector<std::string> fields = Split(record, '|', true);
    if (fields.size() != 9) {
        error = "has " + std::to_string(fields.size()) + " fields, not 9";
        return grid;
    }
    grid.columns = std::atoi(fields[2].c_str());
    std::string text;
    for (char c : fields[8])
        if (c != '\n' && c != '\r') text.push_back(c);
    for (const std::string& row : Split(text, ',', true)) {
        std::vector<std::string> cells = Split(row, ';', false);
        if (static_cast<int>(cells.size()) != grid.columns) {
            error = "has a colour row of " + std::to_string(cells.size()) + " cells for " + std::to_string(grid.columns) +
                    " columns";
            return {};
        }
        for (const std::string& cell : cells) {
            if (cell != "0" && !IsHex(cell)) {
                error = "has the colour \"" + cell + "\"";
                return {};
            }
        }
        grid.rows.push_back(std::move(cells));
    }
    if (grid.rows.empty()) error = "has no colour grid";
    return grid;
}

Rgba CellColour(const std::string& hex)
{
    const uint32_t rgb = static_cast<uint32_t>(std::stoul(hex.substr(0, 6), nullptr, 16));
    const float alpha = hex.size() == 8 ? static_cast<float>(std::stoul(hex.substr(6, 2), nullptr, 16)) / 255.0f : 1.0f;
    return Hex(rgb, alpha);
}

Image Picture(const ColourGrid& grid)
{
    const int rows = static_cast<int>(grid.rows.size());
    const BonusLayout layout = LayOutBonusPicture(rows, grid.columns);
    const float cell = static_cast<float>(layout.cell);
    const float mid = kBonusPictureSize * 0.5f;

    Image img = NewImage(kBonusPictureSize, kBonusPictureSize);
    img.Fill(Box(mid, mid + 2, mid - 2, mid - 2, 16), WithAlpha(Hex(0x000000), 0.25f));
    img.Fill(Box(mid, mid, mid - 2, mid - 2, 16), FromHsv(0.58f, 0.12f, 0.98f));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const std::string& hex = grid.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (hex == "0") continue;
            const Rgba colour = CellColour(hex);
            const float px = layout.CentreX(c), py = layout.CentreY(r, rows);
            const float half = cell * 0.5f - 0.5f;
            img.Fill(Box(px, py, half, half, cell * 0.22f), Shade(colour, -0.2f));
            img.Fill(Box(px, py - 0.6f, half - 1.2f, half - 1.6f, cell * 0.18f), colour);
        }
    }
    return img;
}

// The same grid at one pixel a cell, the lowest level row at the bottom and empty cells clear: the
// level editor's picture source turns it back into the bonus level's coloured bricks.
Image CellPicture(const ColourGrid& grid)
{
    const int rows = static_cast<int>(grid.rows.size());
    std::vector<uint8_t> rgba(static_cast<size_t>(rows) * static_cast<size_t>(grid.columns) * 4, 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const std::string& hex = grid.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (hex == "0") continue;
            const uint32_t rgb = static_cast<uint32_t>(std::stoul(hex.substr(0, 6), nullptr, 16));
            uint8_t* px = &rgba[(static_cast<size_t>(rows - 1 - r) * static_cast<size_t>(grid.columns) + static_cast<size_t>(c)) * 4];
            px[0] = static_cast<uint8_t>(rgb >> 16);
            px[1] = static_cast<uint8_t>(rgb >> 8);
            px[2] = static_cast<uint8_t>(rgb);
            px[3] = 255;
        }
    }
    return Image::FromRgba8(grid.columns, rows, rgba.data());
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

void GenerateBonusPictures(Output& out, const std::string& bonusLevels)
{
    for (int n = 1; n <= 100; ++n) {
        const std::string asset = "Level" + std::to_string(n);
        const std::string path = bonusLevels + "/" + asset + ".txt";
        std::string record, error;
        if (!ReadFile(path, record)) {
            out.Fail("cannot read the bonus level " + path);
            continue;
        }
        const ColourGrid grid = ReadColourGrid(record, error);
        if (!error.empty()) {
            out.Fail("bonus level " + path + " " + error);
            continue;
        }
        const std::string name = (n < 10 ? "0" : "") + std::to_string(n);
        out.Picture("ColorfulPic/" + name, Picture(grid),
                    "bonus-level picture " + std::to_string(n) + ": the colour grid of " + asset + " of the bonus levels");
        out.Picture("New/" + name, CellPicture(grid),
                    "level-editor picture " + std::to_string(n) + ": the colour grid of " + asset + " of the bonus levels, a pixel a cell");
    }
}

}  // namespace assetgen
