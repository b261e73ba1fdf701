/*
 * Checks level and block sources and describes each problem as a line of text; an empty list means
 * the source passed. CheckSource parses the text, then tests the header and the grid shapes, and
 * only when these hold goes on to the pieces, since the later checks index the grids without
 * testing bounds again. CheckIronTraps in turn needs a grid that CheckPieces found no fault with.
 * CheckLevelFolder runs all this over a whole output tree, prints the problems and returns their
 * number.
 */
#include "Check.h"

#include "Pieces.h"
#include "Record.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace levelgen {
namespace {

namespace fs = std::filesystem;

std::string At(int r, int c) { return "(" + std::to_string(r) + "," + std::to_string(c) + ")"; }

// Six or eight hex digits in either case, with no leading '#': "ff8800" passes, "#ff8800" does
// not.
bool IsHexColour(const std::string& s)
{
    if (s.size() != 6 && s.size() != 8) {
        return false;
    }
    for (char ch : s) {
        const bool hex = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

// Holds references only, so the parsed record must outlive the view.
struct GridView {
    const std::vector<std::vector<int>>& types;
    const std::vector<std::vector<int>>& values;
    int columns;
    int boardRows; // 0 for blocks: every row enters later
};

// Rules shared by levels and blocks: codes, anchors, covered cells, values,
// and where fixed pieces may stand.
void CheckPieces(SourceKind kind, const GridView& g, std::vector<std::string>& errors, int& bricks, int& plain,
                 int& portalIn, int& portalOut)
{
    const int n = static_cast<int>(g.types.size());
    const int c = g.columns;
    // For each cell, the id of the piece that holds it, or -1. It finds overlaps that the type
    // grid cannot show, because a large piece has its code only at the anchor cell.
    std::vector<std::vector<int>> owner(static_cast<size_t>(n), std::vector<int>(static_cast<size_t>(c), -1));
    // A fixed piece may only stand in rows on the board from the start, below its top row.
    const int lastFixedRow = kind == SourceKind::Block ? -1 : InitialRows(n, g.boardRows) - 2;
    int id = 0;
    for (int r = 0; r < n; ++r) {
        for (int col = 0; col < c; ++col) {
            const int code = g.types[r][col];
            const int value = g.values[r][col];
            // Code 0 is an empty cell. It may also be covered by a piece anchored elsewhere, but
            // even then it carries no value.
            if (code == 0) {
                if (value != 0) {
                    errors.push_back("empty cell " + At(r, col) + " has value " + std::to_string(value));
                }
                continue;
            }
            // Ice is packed into the cell code, so the piece table is looked up with the base code
            // alone.
            const SplitCode sc = SplitIce(code);
            const PieceInfo* p = FindPiece(sc.base);
            if (!p) {
                errors.push_back("unknown cell code " + std::to_string(code) + " at " + At(r, col));
                continue;
            }
            // Only bricks can be iced, and the bricks 31 and 32 are excepted.
            if (sc.ice > 0 && (p->cls != PieceClass::Brick || sc.base == 31 || sc.base == 32)) {
                errors.push_back("ice on a piece that cannot carry it: code " + std::to_string(code) + " at " +
                                 At(r, col));
            }
            // Blocks take neither ice nor fixed pieces, and nothing taller than one row.
            if (kind == SourceKind::Block) {
                if (sc.ice > 0 || p->fixed) {
                    errors.push_back("fixed piece " + std::to_string(code) + " in a building block at " + At(r, col));
                }
                if (p->height > 1) {
                    errors.push_back("piece " + std::to_string(code) + " taller than one row in a building block at " +
                                     At(r, col));
                }
            }
            if (code == 30) {
                errors.push_back("diamond brick 30 at " + At(r, col) + ": the game places those itself");
            }
            ++id;
            // held lists the cells of the piece as offsets from its anchor, with dr counting
            // upwards. Cells outside the grid are reported and skipped before they could be used
            // as an index.
            for (const auto& [dr, dc] : p->held) {
                const int rr = r + dr;
                const int cc = col + dc;
                if (cc < 0 || cc >= c) {
                    errors.push_back("piece " + std::to_string(code) + " at " + At(r, col) + " reaches outside the columns");
                    continue;
                }
                if (rr >= n) {
                    errors.push_back("piece " + std::to_string(code) + " at " + At(r, col) + " reaches above the grid");
                    continue;
                }
                // The anchor itself is left out, as it holds the piece's own code. Any other
                // covered cell must be 0 in the type grid.
                if ((dr != 0 || dc != 0) && g.types[rr][cc] != 0) {
                    errors.push_back("cell " + At(rr, cc) + " covered by piece " + std::to_string(code) + " at " +
                                     At(r, col) + " is not empty");
                }
                // Catches two large pieces that share a cell which is 0 in the type grid, so the
                // test above would miss it.
                if (owner[rr][cc] != -1) {
                    errors.push_back("cell " + At(rr, cc) + " is held by two pieces");
                }
                owner[rr][cc] = id;
                // With 8 rows on the board at the start, their indexes are 0 to 7 and lastFixedRow
                // is 6. Each held cell is tested, so a tall piece fails if only its upper part
                // reaches row 7. Iced pieces count as fixed here.
                if ((p->fixed || sc.ice > 0) && rr > lastFixedRow && kind != SourceKind::Block) {
                    errors.push_back("fixed piece " + std::to_string(code) + " at " + At(r, col) +
                                     " stands in the top row or in a row that enters later");
                }
            }
            if (p->cls == PieceClass::Brick) {
                ++bricks;
                // Compares the full code, not the base, for the count that the main levels need.
                if (code == 1) {
                    ++plain;
                }
                // A brick's value must lie between 1 and 9999; any other piece must have 0.
                if (value <= 0) {
                    errors.push_back("brick " + std::to_string(code) + " at " + At(r, col) + " has value " +
                                     std::to_string(value));
                } else if (value > 9999) {
                    errors.push_back("brick at " + At(r, col) + " has value " + std::to_string(value) + " above 9999");
                }
            } else if (value != 0) {
                errors.push_back("prop " + std::to_string(code) + " at " + At(r, col) + " has value " +
                                 std::to_string(value));
            }
            // Only counted here. The caller decides which numbers of entries and exits go
            // together.
            if (code == 56) {
                ++portalIn;
            } else if (code == 57) {
                ++portalOut;
            }
        }
    }
}

// Iron that takes a level out of the player's hands. Pieces stepping down pass over the fixed
// pieces they may cross and land wholly below them in one turn; one that rests on such a piece
// at the start does so after the first shot and must still land two rows or more above the dead
// line. And iron that leaves fewer than two open columns under every brick keeps the balls from
// all of them until they have fallen past it, next to the dead line.
void CheckIronTraps(const ParsedLevel& p, std::vector<std::string>& errors)
{
    const int n = static_cast<int>(p.types.size());
    // On a 12-row board that starts with 8 rows filled, base is 4.
    const int base = p.rows - InitialRows(n, p.rows); // board row of grid row 0
    struct Placed {
        const PieceInfo* info;
        int row, col;
    };
    // owner stores pointers into this vector, so it must be complete before the next loop takes
    // addresses; a later push_back could move the elements.
    std::vector<Placed> pieces;
    std::vector<std::vector<const Placed*>> owner(static_cast<size_t>(n), std::vector<const Placed*>(static_cast<size_t>(p.columns)));
    std::vector<std::vector<char>> iron(static_cast<size_t>(n), std::vector<char>(static_cast<size_t>(p.columns), 0));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < p.columns; ++c) {
            if (const PieceInfo* info = p.types[r][c] ? FindPiece(SplitIce(p.types[r][c]).base) : nullptr) {
                pieces.push_back({info, r, c});
            }
        }
    }
    for (const Placed& pc : pieces) {
        // Only these two families count as iron when the open columns are worked out.
        const bool solid = pc.info->family == Family::IronShape || pc.info->family == Family::IronBlock;
        // The offsets are used without a bounds test, which is why this check runs only after
        // CheckPieces has reported nothing.
        for (const auto& [dr, dc] : pc.info->held) {
            owner[static_cast<size_t>(pc.row + dr)][static_cast<size_t>(pc.col + dc)] = &pc;
            iron[static_cast<size_t>(pc.row + dr)][static_cast<size_t>(pc.col + dc)] = solid ? 1 : 0;
        }
    }
    // True for pieces that step down with the turns: bricks that are neither fixed nor iced.
    auto steps = [&](const Placed& pc) {
        return pc.info->cls == PieceClass::Brick && !pc.info->fixed && SplitIce(p.types[pc.row][pc.col]).ice == 0;
    };
    for (const Placed& pc : pieces) {
        if (!pc.info->fixed || !pc.info->passable) {
            continue;
        }
        // Works column by column, because an irregular piece can have a different lowest and
        // highest cell in each.
        for (int c = pc.col; c < pc.col + pc.info->width; ++c) {
            int bottom = n, top = -1;
            for (const auto& [dr, dc] : pc.info->held) {
                if (pc.col + dc == c) {
                    bottom = std::min(bottom, pc.row + dr);
                    top = std::max(top, pc.row + dr);
                }
            }
            // Looks only at the cell directly on top, since just a piece resting there would cross
            // over at the first turn.
            const Placed* above = top + 1 < n ? owner[static_cast<size_t>(top + 1)][static_cast<size_t>(c)] : nullptr;
            if (!above || !steps(*above)) {
                continue;
            }
            // The left side is the board row where the crossing piece lands, wholly below the
            // fixed one. With base 4, bottom 1 and height 1 it lands in row 4, which is fine; with
            // base 0 and bottom 2 it lands in row 1 and is reported.
            if (base + bottom - above->info->height < 2) {
                errors.push_back("piece " + std::to_string(p.types[above->row][above->col]) + " at " +
                                 At(above->row, above->col) + " falls over piece " + std::to_string(p.types[pc.row][pc.col]) +
                                 " at " + At(pc.row, pc.col) + " next to the dead line at the first turn");
            }
        }
    }
    int reachable = 0, bricks = 0;
    for (const Placed& pc : pieces) {
        if (!steps(pc)) {
            continue;
        }
        ++bricks;
        int open = 0;
        // A column is open for this brick if no iron stands in it below the brick's anchor row.
        // Iron level with the brick or above it does not matter, so a brick in row 0 sees every
        // column open.
        for (int c = 0; c < p.columns; ++c) {
            bool clear = true;
            for (int r = 0; r < pc.row && clear; ++r) {
                clear = !iron[static_cast<size_t>(r)][static_cast<size_t>(c)];
            }
            open += clear ? 1 : 0;
        }
        reachable += open >= 2 ? 1 : 0;
    }
    // One brick with two open columns is enough to pass. A level without any stepping brick is not
    // reported here.
    if (bricks > 0 && reachable == 0) {
        errors.push_back("iron leaves fewer than two open columns under every brick");
    }
}

// Reports each row of the wrong length. The callers stop on such errors, because later loops run
// to the expected column count in every row.
template <class T>
void CheckShape(const std::vector<std::vector<T>>& grid, const char* what, int columns, std::vector<std::string>& errors)
{
    for (size_t r = 0; r < grid.size(); ++r) {
        if (static_cast<int>(grid[r].size()) != columns) {
            errors.push_back(std::string(what) + " row " + std::to_string(r) + " has " + std::to_string(grid[r].size()) +
                             " cells, expected " + std::to_string(columns));
        }
    }
}

std::vector<std::string> CheckBlockText(std::string_view text)
{
    std::vector<std::string> errors;
    std::string error;
    const auto block = ReadBlock(text, error);
    if (!block) {
        errors.push_back(error);
        return errors;
    }
    // Returns at once, since the checks below rely on 13 rows in both grids.
    if (block->types.size() != 13 || block->values.size() != 13) {
        errors.push_back("building block has " + std::to_string(block->types.size()) + " rows, expected 13");
        return errors;
    }
    CheckShape(block->types, "type", 11, errors);
    CheckShape(block->values, "value", 11, errors);
    if (!errors.empty()) {
        return errors;
    }
    int bricks = 0, plain = 0, in = 0, out = 0;
    // The 0 for the board rows is never used: CheckPieces does not ask for the initial rows of a
    // block.
    CheckPieces(SourceKind::Block, GridView{block->types, block->values, 11, 0}, errors, bricks, plain, in, out);
    if (bricks == 0) {
        errors.push_back("building block holds no brick");
    }
    // Entries and exits are both refused in blocks, even as a matching pair.
    if (in + out > 0) {
        errors.push_back("portals in a building block");
    }
    return errors;
}

} // namespace

// An expectedNumber of 0 accepts any level number. Blocks are handed on before it is looked at.
std::vector<std::string> CheckSource(SourceKind kind, std::string_view text, int expectedNumber)
{
    if (kind == SourceKind::Block) {
        return CheckBlockText(text);
    }
    std::vector<std::string> errors;
    std::string error;
    const auto level = ReadLevelRecord(text, error);
    if (!level) {
        errors.push_back(error);
        return errors;
    }
    const ParsedLevel& p = *level;
    if (expectedNumber != 0 && p.number != expectedNumber) {
        errors.push_back("level number " + std::to_string(p.number) + ", expected " + std::to_string(expectedNumber));
    }
    const int n = static_cast<int>(p.types.size());
    if (n == 0) {
        errors.push_back("empty type grid");
        return errors;
    }
    if (kind == SourceKind::Main) {
        if (p.colorful != 0) {
            errors.push_back("main level with colourful flag " + std::to_string(p.colorful));
        }
        if (p.columns != 9 && p.columns != 11 && p.columns != 13) {
            errors.push_back("main level with " + std::to_string(p.columns) + " columns");
        }
    } else {
        if (p.colorful != 1 && p.colorful != 2) {
            errors.push_back("bonus level with colourful flag " + std::to_string(p.colorful));
        }
        if (p.columns < 9 || p.columns > 13) {
            errors.push_back("bonus level with " + std::to_string(p.columns) + " columns");
        }
        // Leaves at least two board rows free below the picture: a board of 13 rows takes a
        // picture of at most 11.
        if (n > p.rows - 2) {
            errors.push_back("bonus picture of " + std::to_string(n) + " rows does not fit the board at the start");
        }
    }
    if (p.rows != BoardRowsFor(p.columns)) {
        errors.push_back("board of " + std::to_string(p.rows) + " rows for " + std::to_string(p.columns) +
                         " columns, expected " + std::to_string(BoardRowsFor(p.columns)));
    }
    if (p.balls <= 0) {
        errors.push_back("no balls");
    }
    if (p.target <= 0) {
        errors.push_back("target score " + std::to_string(p.target));
    }
    CheckShape(p.types, "type", p.columns, errors);
    CheckShape(p.values, "value", p.columns, errors);
    if (static_cast<int>(p.colours.size()) != n) {
        errors.push_back("colour grid has " + std::to_string(p.colours.size()) + " rows, expected " + std::to_string(n));
    } else {
        CheckShape(p.colours, "colour", p.columns, errors);
    }
    // Everything up to here is gathered, so one run shows all header and shape errors together.
    // From here on the grids are indexed by n and p.columns, so any error ends the check.
    if (!errors.empty()) {
        return errors;
    }
    int bricks = 0, plain = 0, portalIn = 0, portalOut = 0;
    CheckPieces(kind, GridView{p.types, p.values, p.columns, p.rows}, errors, bricks, plain, portalIn, portalOut);
    if (errors.empty()) {
        CheckIronTraps(p, errors);
    }
    if (bricks == 0) {
        errors.push_back("level holds no brick");
    }
    // Levels 1 to 5 may do without plain bricks.
    if (kind == SourceKind::Main && p.number > 5 && plain == 0) {
        errors.push_back("no plain bricks for the diamond bricks to land on");
    }
    // Several entries may share one exit: 2 and 1 pass, as do 0 and 0. An entry without an exit,
    // an exit without an entry, or two exits are reported.
    if (portalOut > 1 || (portalIn > 0) != (portalOut > 0)) {
        errors.push_back("portal entries " + std::to_string(portalIn) + " and exits " + std::to_string(portalOut) +
                         " do not pair up");
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < p.columns; ++c) {
            const std::string& colour = p.colours[r][c];
            const int code = p.types[r][c];
            // The base code decides, so an iced brick needs a colour like any other.
            const PieceInfo* piece = code != 0 ? FindPiece(SplitIce(code).base) : nullptr;
            const bool brick = piece && piece->cls == PieceClass::Brick;
            // "0" stands for no colour. It is required in every cell of a main level, and in a
            // bonus level wherever no brick is anchored, including the cells a larger brick
            // covers.
            if (kind == SourceKind::Main || !brick) {
                if (colour != "0") {
                    errors.push_back("colour '" + colour + "' at " + At(r, c) + " where none belongs");
                }
            } else if (!IsHexColour(colour)) {
                errors.push_back("brick at " + At(r, c) + " of a bonus level has colour '" + colour + "'");
            }
        }
    }
    return errors;
}

namespace {

// Fails only when the file cannot be opened; an empty file is passed on for the parser to judge.
bool ReadWhole(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Compares a folder with its expected files in both directions: names that should not be there,
// then numbers that are missing or have errors. first and last are both included. The return value
// is the number of lines printed.
int CheckFolderPart(const fs::path& folder, const std::string& prefix, int first, int last, SourceKind kind,
                    bool numbered)
{
    int problems = 0;
    std::set<std::string> expected;
    for (int i = first; i <= last; ++i) {
        expected.insert(prefix + std::to_string(i) + ".txt");
    }
    // A missing folder counts as one problem, not as one for each file it should hold.
    if (!fs::is_directory(folder)) {
        std::printf("%s: missing folder\n", folder.string().c_str());
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Subfolders are reported too, since only the names are compared.
        if (!expected.count(name)) {
            std::printf("%s: unexpected file\n", entry.path().string().c_str());
            ++problems;
        }
    }
    for (int i = first; i <= last; ++i) {
        const fs::path path = folder / (prefix + std::to_string(i) + ".txt");
        std::string text;
        if (!ReadWhole(path, text)) {
            std::printf("%s: missing\n", path.string().c_str());
            ++problems;
            continue;
        }
        // Files whose text carries no number of its own pass 0, which turns the number test off.
        for (const std::string& e : CheckSource(kind, text, numbered ? i : 0)) {
            std::printf("%s: %s\n", path.string().c_str(), e.c_str());
            ++problems;
        }
    }
    return problems;
}

} // namespace

// Returns the total number of problems, 0 when the tree is complete and every source passes.
int CheckLevelFolder(const std::string& dir)
{
    const fs::path root(dir);
    int problems = 0;
    for (int chapter = 1; chapter <= 10; ++chapter) {
        // Numbers run on through the chapters: chapter 3 holds Level201.txt to Level300.txt, and
        // each file must state that same number inside.
        problems += CheckFolderPart(root / ("chapter" + std::to_string(chapter)), "Level", 100 * (chapter - 1) + 1,
                                    100 * chapter, SourceKind::Main, true);
    }
    problems += CheckFolderPart(root / "colorful", "Level", 1, 100, SourceKind::Bonus, true);
    problems += CheckFolderPart(root / "mode", "Mode", 1, 30, SourceKind::Block, false);
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // Beside the levels: the simulated player's report and the tuning it taught.
        bool known = name == "colorful" || name == "mode" || name == "proof.csv" || name == "tuning.csv";
        // Adds chapter1 to chapter10 to the known names. The full name is compared, so "chapter11"
        // or "chapter01" is reported.
        for (int chapter = 1; chapter <= 10; ++chapter) {
            known = known || name == "chapter" + std::to_string(chapter);
        }
        if (!known) {
            std::printf("%s: unexpected entry\n", entry.path().string().c_str());
            ++problems;
        }
    }
    return problems;
}

} // namespace levelgen
