// The 100 bonus-level pictures: small pixel art drawn as little bricks,
// each a motif and a colour variant chosen from the picture's number.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

struct Motif {
    const char* name;
    std::vector<std::string> rows;
    std::map<char, uint32_t> colours;
};

// '.' is empty; 'k' is the outline colour and keeps its colour in every variant.
const std::vector<Motif>& Motifs()
{
    static const std::vector<Motif> motifs = {
        {"heart",
         {".RRR...RRR.", "RRWRR.RRRRR", "RWRRRRRRRRR", "RRRRRRRRRRR", ".RRRRRRRRR.", "..RRRRRRR..", "...RRRRR...", "....RRR....", ".....R....."},
         {{'R', 0xF44336}, {'W', 0xFFFFFF}}},
        {"star",
         {".....Y.....", "....YYY....", "....YYY....", "YYYYYYYYYYY", ".YYYYYYYYY.", "..YYkYkYY..", "...YYYYY...", "..YYYYYYY..", "..YYY.YYY..",
          ".YYY...YYY.", ".YY.....YY."},
         {{'Y', 0xFFC107}, {'k', 0x3E2723}}},
        {"apple",
         {".....G.....", "....GL.....", "..RRRGRRR..", ".RRRRRRRRR.", "RRWRRRRRRRR", "RWRRRRRRRRR", "RRRRRRRRRRR", "RRRRRRRRRRR", ".RRRRRRRRR.",
          "..RRRRRRR..", "...RR.RR..."},
         {{'R', 0xE53935}, {'G', 0x6D4C41}, {'L', 0x43A047}, {'W', 0xFFCDD2}}},
        {"cherry",
         {"......GG...", ".....G.LL..", "....G...L..", "...G....L..", "..G.....L..", ".RRR...RRR.", "RRWRR.RRWRR", "RRRRR.RRRRR",
          "RRRRR.RRRRR", ".RRR...RRR."},
         {{'R', 0xD81B60}, {'G', 0x558B2F}, {'L', 0x558B2F}, {'W', 0xF8BBD0}}},
        {"strawberry",
         {"...LLLLL...", "..LLLLLLL..", ".RRRLLLRRR.", "RRYRRRRRYRR", "RRRRRYRRRRR", "RYRRRRRRYRR", ".RRRYRRRRR.", ".RRRRRRYRR.",
          "..RYRRRRR..", "...RRRYR...", "....RRR...."},
         {{'R', 0xF44336}, {'L', 0x4CAF50}, {'Y', 0xFFEB3B}}},
        {"fish",
         {"...........", "....BBBB...", "..BBBBBBB..", ".BBBBBBBBB.B", "BBWkBBBBBBBB", "BBBBBBBBBB.B", ".BBBBBBBBB..", "..BBBBBBB...",
          "....BBBB....", "..........."},
         {{'B', 0x29B6F6}, {'W', 0xFFFFFF}, {'k', 0x263238}}},
        {"cat",
         {"O.........O", "OO.......OO", "OOO.....OOO", "OOOOOOOOOOO", "OOkOOOOOkOO", "OOkOOOOOkOO", "OOOOOPOOOOO", "WOOOkkkOOOW",
          ".OOOOOOOOO.", "..OOOOOOO.."},
         {{'O', 0xFF9800}, {'k', 0x3E2723}, {'P', 0xF06292}, {'W', 0xFFFFFF}}},
        {"smile",
         {"...YYYYY...", ".YYYYYYYYY.", ".YYYYYYYYY.", "YYYkYYYkYYY", "YYYkYYYkYYY", "YYYYYYYYYYY", "YkYYYYYYYkY", "YYkYYYYYkYY",
          ".YYkkkkkYY.", ".YYYYYYYYY.", "...YYYYY..."},
         {{'Y', 0xFFD54F}, {'k', 0x4E342E}}},
        {"flag",
         {"kRRRRRRRRR.", "kRRRRRRRRR.", "kWWWWWWWWW.", "kWWWWWWWWW.", "kBBBBBBBBB.", "kBBBBBBBBB.", "k..........", "k..........",
          "k..........", "kk........."},
         {{'R', 0xE53935}, {'W', 0xFFFFFF}, {'B', 0x1E88E5}, {'k', 0x5D4037}}},
        {"mushroom",
         {"...RRRRR...", ".RRWWRRRRR.", "RRRWWRRWWRR", "RRRRRRRWWRR", "RWWRRRRRRRR", "RWWRRRWWRRR", "...WWWWW...", "...WkWkW...",
          "...WWWWW...", "....WWW...."},
         {{'R', 0xE53935}, {'W', 0xFFF8E1}, {'k', 0x3E2723}}},
        {"flower",
         {"....PPP....", "...PPPPP...", ".PP.PPP.PP.", "PPPPYYYPPPP", "PPPYYYYYPPP", ".PPPYYYPPP.", "...PPPPP...", ".....G.....",
          "..LL.G.....", "...LLG.LL..", ".....GLL..."},
         {{'P', 0xEC407A}, {'Y', 0xFFEB3B}, {'G', 0x388E3C}, {'L', 0x66BB6A}}},
        {"tree",
         {".....G.....", "....GGG....", "...GGLGG...", "..GGGGGGG..", "...GLGGG...", "..GGGGGLG..", ".GGLGGGGGG.", "GGGGGGGLGGG",
          ".....T.....", ".....T.....", "....TTT...."},
         {{'G', 0x2E7D32}, {'L', 0x81C784}, {'T', 0x6D4C41}}},
        {"house",
         {".....R.....", "....RRR....", "...RRRRR...", "..RRRRRRR..", ".RRRRRRRRR.", "RRRRRRRRRRR", ".WWWWWWWWW.", ".WBBWWWBBW.",
          ".WBBWDWBBW.", ".WWWWDWWWW.", ".WWWWDWWWW."},
         {{'R', 0xC62828}, {'W', 0xFFE0B2}, {'B', 0x4FC3F7}, {'D', 0x6D4C41}}},
        {"ghost",
         {"...WWWWW...", ".WWWWWWWWW.", "WWWWWWWWWWW", "WWBBWWWBBWW", "WWBkWWWBkWW", "WWWWWWWWWWW", "WWWWWWWWWWW", "WWWWWWWWWWW",
          "WWWWWWWWWWW", "WW.WWW.WWW.", "W...W...W.."},
         {{'W', 0xE1F5FE}, {'B', 0xFFFFFF}, {'k', 0x1A237E}}},
        {"rocket",
         {".....R.....", "....RRR....", "....WWW....", "...WWBWW...", "...WBBBW...", "...WWBWW...", "...WWWWW...", "..RWWWWWR..",
          ".RRWWWWWRR.", ".R..OYO..R.", "....OYO....", ".....O....."},
         {{'R', 0xE53935}, {'W', 0xECEFF1}, {'B', 0x29B6F6}, {'O', 0xFF9800}, {'Y', 0xFFEB3B}}},
        {"sun",
         {"Y....Y....Y", ".Y...Y...Y.", "..YOOOOOY..", "..OOOOOOO..", "YYOOkOkOOYY", "..OOOOOOO..", "..OkOOOkO..", "..OOkkkOO..",
          "..YOOOOOY..", ".Y...Y...Y.", "Y....Y....Y"},
         {{'Y', 0xFFEB3B}, {'O', 0xFFA726}, {'k', 0x5D4037}}},
        {"moon",
         {"....YYY....", "..YYYY.....", ".YYYY......", ".YYY.......", "YYYY.....S.", "YYYY....SSS", "YYYY.....S.", ".YYYY......",
          ".YYYYY....Y", "..YYYYYYYY.", "....YYYY..."},
         {{'Y', 0xFFF176}, {'S', 0xFFFFFF}}},
        {"gem",
         {"..BBBBBBB..", ".BWWBBBWBB.", "BBBBBBBBBBB", "kkkkkkkkkkk", ".BBBBBBBBB.", "..BBBBBBB..", "...BBBBB...", "....BBB....",
          ".....B....."},
         {{'B', 0x26C6DA}, {'W', 0xFFFFFF}, {'k', 0x00838F}}},
        {"crown",
         {"Y....Y....Y", "YY..YYY..YY", "YYY.YYY.YYY", "YYYYYYYYYYY", "YYRYYBYYRYY", "YYYYYYYYYYY", "YYYYYYYYYYY", "kkkkkkkkkkk"},
         {{'Y', 0xFFC107}, {'R', 0xE53935}, {'B', 0x1E88E5}, {'k', 0xFF8F00}}},
        {"frog",
         {".WW.....WW.", "WkGG...GGkW", "WGGGGGGGGGW", ".GGGGGGGGG.", "GGGGGGGGGGG", "GGRRRRRRRGG", "GGGRRRRRGGG", ".GGGGGGGGG.",
          "..GG...GG..", ".GGG...GGG."},
         {{'G', 0x7CB342}, {'W', 0xFFFFFF}, {'k', 0x212121}, {'R', 0xE57373}}},
        {"umbrella",
         {".....k.....", "...RRRRR...", ".RRWRRRWRR.", "RRRWRRRWRRR", "RRWWRRRWWRR", "k.k.kkk.k.k", ".....k.....", ".....k.....",
          ".....k.....", "...k.k.....", "....k......"},
         {{'R', 0x8E24AA}, {'W', 0xCE93D8}, {'k', 0x4E342E}}},
        {"duck",
         {"....YYY....", "...YYYYY...", "...YkYYYOO.", "...YYYYYOO.", "....YYYY...", ".YYYYYYYY..", "YYYYYYYYYY.", "YYWWWYYYYY.",
          "YYYWWYYYYY.", ".YYYYYYYY..", "..OO..OO..."},
         {{'Y', 0xFFEB3B}, {'O', 0xFF9800}, {'k', 0x212121}, {'W', 0xFFF59D}}},
        {"note",
         {"....kkkkkkk", "....kkkkkkk", "....k.....k", "....k.....k", "....k.....k", "....k.....k", "..kkk...kkk", ".kkkk..kkkk",
          ".kkkk..kkkk", "..kk....kk."},
         {{'k', 0x3949AB}}},
        {"cup",
         {"YYYYYYYYY..", "YWYYYYYYYYY", "YWYYYYYYY.Y", "YYYYYYYYY.Y", "YYYYYYYYYY.", ".YYYYYYY...", "..YYYYY....", "....Y......",
          "....Y......", "..YYYYY....", ".YYYYYYY..."},
         {{'Y', 0xFFB300}, {'W', 0xFFF8E1}}},
        {"butterfly",
         {"PP.......PP", "PPP..k..PPP", "PPYP.k.PYPP", "PPPPkkkPPPP", ".PPPkkkPPP.", "..PPkkkPP..", ".PPPkkkPPP.", "PPYPkkkPYPP", "PPPP.k.PPPP",
          ".PP.....PP."},
         {{'P', 0x42A5F5}, {'Y', 0xFFEB3B}, {'k', 0x37474F}}},
    };
    return motifs;
}

Rgba HueShift(Rgba c, float turns)
{
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float v = mx, s = mx > 0 ? (mx - mn) / mx : 0, h = 0;
    if (mx > mn) {
        float d = mx - mn;
        if (mx == c.r) h = (c.g - c.b) / d / 6.0f;
        else if (mx == c.g) h = ((c.b - c.r) / d + 2) / 6.0f;
        else h = ((c.r - c.g) / d + 4) / 6.0f;
    }
    return FromHsv(h + turns, s, v);
}

Image Picture(int number)
{
    const auto& motifs = Motifs();
    int k = number - 1;
    const Motif& m = motifs[static_cast<size_t>(k) % motifs.size()];
    int variant = k / static_cast<int>(motifs.size());
    const float shifts[5] = {0.0f, 0.5f, 0.25f, 0.75f, 0.12f};
    float shift = shifts[variant % 5];
    bool mirror = variant % 2 == 1;

    int rows = static_cast<int>(m.rows.size()), cols = 0;
    for (const auto& r : m.rows) cols = std::max(cols, static_cast<int>(r.size()));
    const int size = 128;
    float cell = std::floor(112.0f / std::max(rows, cols));
    float ox = (size - cell * cols) * 0.5f, oy = (size - cell * rows) * 0.5f;

    Image img = NewImage(size, size);
    Rgba card = FromHsv(0.58f + shift, 0.12f, 0.98f);
    img.Fill(Box(64, 66, 62, 62, 16), WithAlpha(Hex(0x000000), 0.25f));
    img.Fill(Box(64, 64, 62, 62, 16), card);
    for (int y = 0; y < rows; ++y) {
        const std::string& row = m.rows[static_cast<size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            char ch = row[static_cast<size_t>(x)];
            if (ch == '.') continue;
            auto it = m.colours.find(ch);
            Rgba c = it == m.colours.end() ? Hex(0x000000) : Hex(it->second);
            if (ch != 'k' && ch != 'W' && shift != 0) c = HueShift(c, shift);
            int cx = mirror ? cols - 1 - x : x;
            float px = ox + cx * cell + cell * 0.5f, py = oy + y * cell + cell * 0.5f;
            float half = cell * 0.5f - 0.5f;
            img.Fill(Box(px, py, half, half, cell * 0.22f), Shade(c, -0.2f));
            img.Fill(Box(px, py - 0.6f, half - 1.2f, half - 1.6f, cell * 0.18f), c);
        }
    }
    return img;
}

}  // namespace

void GenerateBonusPictures(Output& out)
{
    const auto& motifs = Motifs();
    for (int n = 1; n <= 100; ++n) {
        std::string name = (n < 10 ? "0" : "") + std::to_string(n);
        const Motif& m = motifs[static_cast<size_t>(n - 1) % motifs.size()];
        out.Picture("ColorfulPic/" + name, Picture(n), std::string("bonus-level picture ") + std::to_string(n) + ": " + m.name);
    }
}

}  // namespace assetgen
