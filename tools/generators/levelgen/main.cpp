// plinkora_levelgen: makes the game's level content.
//
//   plinkora_levelgen OUTDIR [--seed N] [--levels] [--tuning FILE]
//                                            write every level text source;
//                                            --levels also lists each main level
//   plinkora_levelgen --tune PROOF [--keep-won] [--tuning FILE]
//                                            move the tuning toward the goals from
//                                            the simulated player's report; with
//                                            --keep-won only lost levels change
//   plinkora_levelgen --check DIR            check a level folder
//   plinkora_levelgen --check-file KIND FILE check one source (KIND: main, bonus, block)
//
// The tuning (assets-src/levels/tuning.csv unless --tuning) scales each level's hit points and
// balls and sets its target from the level proof (proof.csv beside it), whose summary per chapter
// is printed with the generator's.
//
// OUTDIR mirrors the bundles: chapter1..chapter10/Level<n>.txt (main levels
// 100 (c - 1) + 1 .. 100 c), colorful/Level<m>.txt (the bonus assets, m = 1..100)
// and mode/Mode<n>.txt (the 30 building blocks of the endless levels). The
// output is deterministic from the seed and committed; every level is checked
// before anything is written and the folder is checked again afterwards.

#include "Blocks.h"
#include "Check.h"
#include "Compose.h"
#include "Pictures.h"
#include "Pieces.h"
#include "Proof.h"
#include "Record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

constexpr uint64_t kDefaultSeed = 20240611;
// PLINKORA_LEVELS_DIR must be defined by the build as a string literal, because it is joined to
// the file name at compile time.
const char* const kDefaultTuning = PLINKORA_LEVELS_DIR "/tuning.csv";

// One source waiting in memory. Generate collects them all first, so a problem in the last one
// still stops the first from being written.
struct Output {
    std::string folder;
    std::string name;
    std::string text;
};

// Writes to a sibling .tmp file and renames it over the target, so a failed write leaves the old
// file whole. The folder must exist already. A .tmp left by a failure is removed by the next
// Generate that reaches its cleanup.
bool WriteFileAtomically(const fs::path& path, const std::string& text)
{
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            return false;
        }
    }
    // The error_code overload reports a failed rename through the return value instead of
    // throwing.
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// Running totals for one chapter or for the bonus set, filled by AddStats level by level. Minimums
// start huge and maximums at 0 so that the first level replaces both; sums become averages only in
// PrintStats.
struct ChapterStats {
    int levels = 0;
    int minRows = 1 << 30, maxRows = 0;
    long long sumRows = 0;
    int minBalls = 1 << 30, maxBalls = 0;
    long long bricks = 0;
    long long hp = 0;
    int maxHp = 0;
    // Sum over the levels of average brick hit points per ball: 200 points on 20 bricks with 50
    // balls adds 10 / 50 = 0.2.
    double ratio = 0.0;
    double minPressure = 1e9, maxPressure = 0.0, sumPressure = 0.0;
    long long sumTarget = 0;
    std::map<int, int> widths;
    std::map<Family, int> families;
    int scrolling = 0;
};

// Adds one level to the totals. families must name each family once, or the count per family would
// no longer be a number of levels.
void AddStats(ChapterStats& s, const Level& level, double pressure, const std::vector<Family>& families)
{
    const Grid& g = level.grid;
    ++s.levels;
    s.minRows = std::min(s.minRows, g.rows);
    s.maxRows = std::max(s.maxRows, g.rows);
    s.sumRows += g.rows;
    s.minBalls = std::min(s.minBalls, level.balls);
    s.maxBalls = std::max(s.maxBalls, level.balls);
    long long hp = 0;
    int bricks = 0;
    for (const Cell& c : g.cells) {
        // Ice is split off so that iced bricks are counted as well; empty cells skip the lookup.
        const PieceInfo* p = c.type ? FindPiece(SplitIce(c.type).base) : nullptr;
        if (p && p->cls == PieceClass::Brick) {
            hp += c.value;
            ++bricks;
            s.maxHp = std::max(s.maxHp, c.value);
        }
    }
    s.bricks += bricks;
    s.hp += hp;
    if (bricks > 0) {
        s.ratio += static_cast<double>(hp) / bricks / level.balls;
    }
    s.minPressure = std::min(s.minPressure, pressure);
    s.maxPressure = std::max(s.maxPressure, pressure);
    s.sumPressure += pressure;
    s.sumTarget += level.target;
    ++s.widths[level.columns];
    for (Family f : families) {
        ++s.families[f];
    }
    // Counts levels taller than the board less two rows: on a board of 12, a grid of 11 rows
    // counts and one of 10 does not.
    if (g.rows > level.rows - 2) {
        ++s.scrolling;
    }
}

void PrintStats(const char* title, const ChapterStats& s)
{
    // An empty set has nothing to average, and the divisions by s.levels below rely on this
    // return.
    if (s.levels == 0) {
        return;
    }
    std::printf("%s: %d levels, rows %d-%d (avg %.1f, %d scroll in), balls %d-%d, brick hp avg %.1f max %d, "
                "hp/balls %.2f, hits per ball needed %.2f-%.2f (avg %.2f), target avg %lld, widths",
                title, s.levels, s.minRows, s.maxRows, static_cast<double>(s.sumRows) / s.levels, s.scrolling,
                s.minBalls, s.maxBalls, s.bricks ? static_cast<double>(s.hp) / s.bricks : 0.0, s.maxHp,
                s.ratio / s.levels, s.minPressure, s.maxPressure, s.sumPressure / s.levels, s.sumTarget / s.levels);
    // Prints the width and then the number of levels that have it, so 13x40 means 40 levels of 13
    // columns, not a grid size.
    for (const auto& [w, n] : s.widths) {
        std::printf(" %dx%d", w, n);
    }
    std::printf("\n    kinds (levels using them):");
    for (const auto& [f, n] : s.families) {
        std::printf(" %s %d", FamilyName(f), n);
    }
    std::printf("\n");
}

// Builds and checks everything in memory, then clears and fills the folders, checks the result on
// disk and prints the statistics. Returns 0 on success and 1 on any problem. Problems are counted
// rather than stopping at the first, so one run lists them all.
int Generate(const fs::path& outDir, uint64_t seed, bool listLevels, const std::string& proofPath)
{
    int problems = 0;
    for (const std::string& e : ValidatePictures()) {
        std::printf("picture: %s\n", e.c_str());
        ++problems;
    }
    std::vector<Output> outputs;
    std::vector<ChapterStats> chapters(10);
    std::map<Family, int> firstSeen;
    for (int n = 1; n <= 1000; ++n) {
        const MainLevelInfo info = BuildMainLevel(n, seed);
        const std::string text = WriteLevelText(info.level);
        // The check reads the finished text rather than the level structure, so mistakes made
        // while writing the text can show up too.
        for (const std::string& e : CheckSource(SourceKind::Main, text, n)) {
            std::printf("level %d: %s\n", n, e.c_str());
            ++problems;
        }
        // Chapters hold 100 levels each: level 100 gives 99 / 100 + 1 = 1, level 101 gives 2 and
        // level 1000 gives 10.
        const int chapter = (n - 1) / 100 + 1;
        AddStats(chapters[static_cast<size_t>(chapter - 1)], info.level, info.pressure, info.families);
        for (Family f : info.families) {
            // emplace keeps an existing entry, and n only rises, so the first level using a family
            // stays recorded.
            firstSeen.emplace(f, n);
        }
        outputs.push_back({"chapter" + std::to_string(chapter), "Level" + std::to_string(n) + ".txt", text});
        if (listLevels) {
            std::string kinds;
            for (Family f : info.families) {
                kinds += std::string(kinds.empty() ? "" : ",") + FamilyName(f);
            }
            std::string shapes;
            for (const std::string& sh : info.shapes) {
                shapes += (shapes.empty() ? "" : ",") + sh;
            }
            std::printf("level %4d: %2dx%-2d board %2d, balls %3d, hits/ball %.2f, target %6d (good run %lld in %d shots), "
                        "shapes %s; kinds %s\n",
                        n, info.level.columns, info.level.grid.rows, info.level.rows, info.level.balls, info.pressure,
                        info.level.target, info.goodScore, info.goodShots, shapes.c_str(), kinds.c_str());
        }
    }
    ChapterStats bonus;
    for (int asset = 1; asset <= 100; ++asset) {
        const BonusLevelInfo info = BuildBonusLevel(asset, seed);
        const std::string text = WriteLevelText(info.level);
        for (const std::string& e : CheckSource(SourceKind::Bonus, text, asset)) {
            std::printf("bonus asset %d (%s): %s\n", asset, info.picture.c_str(), e.c_str());
            ++problems;
        }
        std::vector<Family> fams;
        for (const Cell& c : info.level.grid.cells) {
            // The families are gathered from the cells here, each added once as AddStats requires.
            if (c.type && std::find(fams.begin(), fams.end(), FamilyOf(c.type)) == fams.end()) {
                fams.push_back(FamilyOf(c.type));
            }
        }
        AddStats(bonus, info.level, info.pressure, fams);
        outputs.push_back({"colorful", "Level" + std::to_string(asset) + ".txt", text});
    }
    long long blockBricks = 0;
    int blockMin = 1 << 30, blockMax = 0;
    for (int n = 1; n <= 30; ++n) {
        const BlockInfo info = BuildBlock(n, seed);
        const std::string text = WriteBlockText(info.grid);
        for (const std::string& e : CheckSource(SourceKind::Block, text)) {
            std::printf("block %d (%s): %s\n", n, info.shape.c_str(), e.c_str());
            ++problems;
        }
        for (const Cell& c : info.grid.cells) {
            // Only cells with a value above 0 enter the brick count and the value range printed at
            // the end.
            if (c.value > 0) {
                ++blockBricks;
                blockMin = std::min(blockMin, c.value);
                blockMax = std::max(blockMax, c.value);
            }
        }
        outputs.push_back({"mode", "Mode" + std::to_string(n) + ".txt", text});
    }
    // Last exit before the disk is touched: up to here a failed run leaves the old content as it
    // was.
    if (problems > 0) {
        std::printf("%d problems; nothing written\n", problems);
        return 1;
    }

    std::set<std::string> folders;
    for (const Output& o : outputs) {
        folders.insert(o.folder);
    }
    std::error_code ec;
    for (const std::string& folder : folders) {
        const fs::path dir = outDir / folder;
        // ec decides rather than the return value, since create_directories also returns false
        // when the folder already exists.
        fs::create_directories(dir, ec);
        if (ec) {
            std::printf("cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
            return 1;
        }
        // The folder is ours: sources the generator no longer makes go away.
        for (const auto& entry : fs::directory_iterator(dir)) {
            // Only .txt and .tmp files are removed; other files in the folder stay.
            if (entry.path().extension() == ".txt" || entry.path().extension() == ".tmp") {
                fs::remove(entry.path(), ec);
            }
        }
    }
    for (const Output& o : outputs) {
        if (!WriteFileAtomically(outDir / o.folder / o.name, o.text)) {
            std::printf("cannot write %s\n", (outDir / o.folder / o.name).string().c_str());
            return 1;
        }
    }
    // A problem found at this stage returns 1 but leaves the new files in place, as the old ones
    // are already gone.
    const int after = CheckLevelFolder(outDir.string());
    if (after > 0) {
        std::printf("%d problems in the written folder\n", after);
        return 1;
    }

    std::printf("Main levels (seed %llu)\n", static_cast<unsigned long long>(seed));
    for (int c = 0; c < 10; ++c) {
        const std::string title = "chapter " + std::to_string(c + 1);
        PrintStats(title.c_str(), chapters[static_cast<size_t>(c)]);
    }
    std::printf("First level of each piece kind:");
    // The map is keyed by family, so its pairs are turned round to sort by level first; families
    // that start on the same level follow their enum order.
    std::vector<std::pair<int, Family>> order;
    for (const auto& [f, n] : firstSeen) {
        order.emplace_back(n, f);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [n, f] : order) {
        std::printf(" %s@%d", FamilyName(f), n);
    }
    std::printf("\n");
    PrintStats("bonus", bonus);
    std::printf("building blocks: 30 of 13x11, %lld bricks, values %d-%d\n", blockBricks, blockMin, blockMax);
    std::map<std::pair<bool, int>, ProofLine> proof;
    // The proof is optional here: when it cannot be read or is empty, the summary is left out and
    // the run still succeeds. Tune treats the same case as an error.
    if (ReadProof((fs::path(proofPath)).string(), proof) && !proof.empty()) {
        PrintProofSummary(proof);
    }
    std::printf("wrote %zu sources to %s\n", outputs.size(), outDir.string().c_str());
    return 0;
}

// Checks a single source and returns 0 when it has no problems, 1 when it has some or cannot be
// read, and 2 for an unknown kind, the same code as Usage.
int CheckFile(const std::string& kindName, const std::string& path)
{
    SourceKind kind;
    if (kindName == "main") {
        kind = SourceKind::Main;
    } else if (kindName == "bonus") {
        kind = SourceKind::Bonus;
    } else if (kindName == "block") {
        kind = SourceKind::Block;
    } else {
        std::printf("unknown kind '%s' (main, bonus or block)\n", kindName.c_str());
        return 2;
    }
    // Binary mode keeps line ends as they are in the file, so the check sees the same bytes on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("%s: cannot read\n", path.c_str());
        return 1;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    const auto errors = CheckSource(kind, ss.str());
    for (const std::string& e : errors) {
        std::printf("%s: %s\n", path.c_str(), e.c_str());
    }
    if (errors.empty()) {
        std::printf("%s: ok\n", path.c_str());
    }
    return errors.empty() ? 0 : 1;
}

// Adjusts the tuning from a proof and writes it to tuningPath. main must have made the table from
// that path active first, because the changes start from ActiveTuning.
int Tune(const std::string& proofPath, const std::string& tuningPath, bool keepWon)
{
    std::map<std::pair<bool, int>, ProofLine> proof;
    if (!ReadProof(proofPath, proof) || proof.empty()) {
        std::printf("%s: no proof lines\n", proofPath.c_str());
        return 1;
    }
    // Works on a copy, so the active table itself is not edited; the result takes effect in a
    // later run that reads the file.
    TuningTable table = ActiveTuning();
    const int changed = TuneFromProof(proof, table, keepWon);
    if (!table.Write(tuningPath)) {
        std::printf("cannot write %s\n", tuningPath.c_str());
        return 1;
    }
    // Counts lost levels over the whole proof, apart from changed, which is the number
    // TuneFromProof reports.
    int lost = 0;
    for (const auto& [key, p] : proof) {
        lost += p.won ? 0 : 1;
    }
    std::printf("%d of %zu levels lost; %d levels retuned in %s\n", lost, proof.size(), changed, tuningPath.c_str());
    return 0;
}

// Returns 2 so that callers can print the help and exit in one statement.
int Usage()
{
    std::printf("usage: plinkora_levelgen OUTDIR [--seed N] [--levels] [--tuning FILE]\n"
                "       plinkora_levelgen --tune PROOF [--keep-won] [--tuning FILE]\n"
                "       plinkora_levelgen --check DIR\n"
                "       plinkora_levelgen --check-file main|bonus|block FILE\n");
    return 2;
}

} // namespace

// Runs one of four modes. The two check modes take fixed arguments and return early; tuning and
// generating share the option loop and both need the tuning table loaded first.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Usage();
    }
    // Handled before the tuning is read, so a folder can be checked even without a tuning file.
    if (args[0] == "--check") {
        if (args.size() != 2) {
            return Usage();
        }
        const int problems = CheckLevelFolder(args[1]);
        std::printf("%s: %d problems\n", args[1].c_str(), problems);
        return problems == 0 ? 0 : 1;
    }
    if (args[0] == "--check-file") {
        return args.size() == 3 ? CheckFile(args[1], args[2]) : Usage();
    }
    uint64_t seed = kDefaultSeed;
    bool listLevels = false;
    fs::path out;
    std::string tuningPath = kDefaultTuning;
    std::string proofToTune;
    bool keepWon = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option that lacks its value fails this test, matches no later branch either and ends
        // in Usage.
        if (args[i] == "--tuning" && i + 1 < args.size()) {
            tuningPath = args[++i];
            continue;
        }
        if (args[i] == "--tune" && i + 1 < args.size()) {
            proofToTune = args[++i];
            continue;
        }
        if (args[i] == "--keep-won") {
            keepWon = true;
            continue;
        }
        if (args[i] == "--seed" && i + 1 < args.size()) {
            char* end = nullptr;
            seed = std::strtoull(args[i + 1].c_str(), &end, 10);
            // end must have reached the end of the text: for 12x it stops at the x, and the seed
            // is refused instead of being read as 12.
            if (!end || *end != '\0') {
                return Usage();
            }
            ++i;
        } else if (args[i] == "--levels") {
            // OUTDIR is the only plain argument, so a second one, like an unknown option, falls
            // through to Usage.
            listLevels = true;
        } else if (out.empty() && args[i].rfind("--", 0) != 0) {
            out = args[i];
        } else {
            return Usage();
        }
    }
    TuningTable tuning;
    std::string error;
    if (!tuning.Read(tuningPath, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    // Has to come before Tune, which starts from the active table, and before Generate, so that
    // levels are built with the chosen tuning.
    SetActiveTuning(std::move(tuning));
    if (!proofToTune.empty()) {
        // Tuning writes no levels, so an OUTDIR given along with --tune is refused.
        return out.empty() ? Tune(proofToTune, tuningPath, keepWon) : Usage();
    }
    if (out.empty()) {
        return Usage();
    }
    // The proof is looked for beside the tuning file: a/tuning.csv leads to a/proof.csv, and a
    // bare file name to proof.csv in the current folder.
    return Generate(out, seed, listLevels, (fs::path(tuningPath).parent_path() / "proof.csv").string());
}
