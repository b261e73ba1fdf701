#include "Proof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelgen {
namespace {

// Hit-point scale limits: past them the layout, not the numbers, decides the level.
constexpr double kMinHp = 0.05;
constexpr double kMaxHp = 60.0;
// A won level within this many rows of its goal margin stays as it is.
constexpr int kMarginSlack = 1;
// A level won in this few shots is far too easy: its hit points grow faster.
constexpr int kShortWin = 3;
// Shots a level should take at least: a few at the start, more in later chapters.
int GoalShots(bool bonus, int level)
{
    return bonus ? 3 : 4 + (level - 1) / 70;
}
// Balls a lost level gains once its hit points are this low.
constexpr int kExtraBalls = 5;
constexpr double kLowHp = 0.3;
// A level once lost grows back to at most this share of the scale it was lost at.
constexpr double kBelowLoss = 0.85;
// Targets: the player's score times a share. Below it on most levels, so a good run earns three
// stars; above it on the hard places of each ten (the fifth and the ninth) and most on the tenth,
// a little more in every chapter, so three stars there need a better run than the simulated
// player's. Every fifth bonus level asks more as well.
constexpr double kThreeStarShare = 0.95;
double TargetShare(bool bonus, int level)
{
    if (bonus) {
        return level % 5 == 0 ? 1.08 : kThreeStarShare;
    }
    const int chapter = (level - 1) / 100;
    const int inTen = (level - 1) % 10;
    if (inTen == 9) {
        return 1.10 + 0.01 * chapter;
    }
    return inTen == 4 || inTen == 8 ? 1.05 + 0.01 * chapter : kThreeStarShare;
}

std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) {
        f.push_back(cell);
    }
    return f;
}

TuningTable& Active()
{
    static TuningTable table;
    return table;
}

} // namespace

bool ReadProof(const std::string& path, std::map<std::pair<bool, int>, ProofLine>& out)
{
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (const std::optional<ProofLine> p = proofcsv::Parse(line)) {
            out[{p->bonus, p->level}] = *p;
        }
    }
    return true;
}

bool TuningTable::Read(const std::string& path, std::string& error)
{
    levels_.clear();
    std::ifstream in(path);
    if (!in) {
        return true;
    }
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (line.empty() || line.rfind("kind,", 0) == 0) {
            continue;
        }
        const std::vector<std::string> f = SplitCsv(line);
        try {
            if (f.size() != 6 || (f[0] != "main" && f[0] != "bonus")) {
                throw 0;
            }
            LevelTuning t;
            t.hp = std::stod(f[2]);
            t.balls = std::stoi(f[3]);
            t.target = std::stoi(f[4]);
            t.lostAt = std::stod(f[5]);
            if (!(t.hp > 0) || t.balls < 0 || t.target < 0 || t.lostAt < 0) {
                throw 0;
            }
            levels_[{f[0] == "bonus", std::stoi(f[1])}] = t;
        } catch (...) {
            error = path + ":" + std::to_string(n) + ": not a tuning line";
            return false;
        }
    }
    return true;
}

bool TuningTable::Write(const std::string& path) const
{
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << "kind,level,hp,balls,target,lost_at\n";
        for (const auto& [key, t] : levels_) {
            if (t.hp == 1.0 && t.balls == 0 && t.target == 0 && t.lostAt == 0.0) {
                continue;
            }
            char hp[32], lostAt[32];
            std::snprintf(hp, sizeof hp, "%.4f", t.hp);
            std::snprintf(lostAt, sizeof lostAt, "%.4f", t.lostAt);
            out << (key.first ? "bonus" : "main") << ',' << key.second << ',' << hp << ',' << t.balls << ','
                << t.target << ',' << lostAt << '\n';
        }
        if (!out) {
            return false;
        }
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

LevelTuning TuningTable::For(bool bonus, int level) const
{
    const auto it = levels_.find({bonus, level});
    return it == levels_.end() ? LevelTuning{} : it->second;
}

const TuningTable& ActiveTuning() { return Active(); }

void SetActiveTuning(TuningTable table) { Active() = std::move(table); }

int GoalMargin(bool bonus, int level)
{
    if (bonus) {
        // Treats: roomier than the main levels, a little less so later on.
        return static_cast<int>(std::lround(5.0 - 2.0 * (level - 1) / 99.0));
    }
    const int chapter = (level - 1) / 100;
    const int inChapter = (level - 1) % 100;
    const int inTen = (level - 1) % 10;
    // The saw-tooth of ten: a rise, a breather at the sixth, the milestone at the tenth.
    static const double tooth[10] = {1.5, 1.0, 0.5, 0.0, -0.5, 1.5, 0.5, 0.0, -0.5, -2.0};
    const double goal = 5.0 - 0.35 * chapter - 0.8 * inChapter / 99.0 + tooth[inTen];
    return std::clamp(static_cast<int>(std::lround(goal)), 1, 9);
}

int TuneFromProof(const std::map<std::pair<bool, int>, ProofLine>& proof, TuningTable& table, bool keepWon)
{
    int changed = 0;
    for (const auto& [key, p] : proof) {
        LevelTuning t = table.For(key.first, key.second);
        const LevelTuning before = t;
        const int goal = GoalMargin(p.bonus, p.level);
        if (!p.won) {
            t.lostAt = t.lostAt > 0 ? std::min(t.lostAt, t.hp) : t.hp;
            if (t.hp <= kLowHp) {
                t.balls += kExtraBalls;
            }
            t.hp = std::max(kMinHp, t.hp * 0.55);
        } else if (keepWon) {
        } else if (p.margin > goal + kMarginSlack || (p.shots < GoalShots(p.bonus, p.level) && p.margin > goal)) {
            const double step = p.shots <= kShortWin ? 2.5 : std::min(2.0, 1.0 + 0.25 * (p.margin - goal));
            // Never back up to where it was lost: the steps shrink toward that scale.
            const double ceiling = t.lostAt > 0 ? kBelowLoss * t.lostAt : kMaxHp;
            t.hp = std::max(t.hp, std::min({kMaxHp, ceiling, t.hp * step}));
        } else if (p.margin < goal - kMarginSlack) {
            t.hp = std::max(kMinHp, t.hp * std::max(0.6, 1.0 - 0.15 * (goal - p.margin)));
        }
        if (t.hp != before.hp || t.balls != before.balls) {
            // Set again from the score the new numbers bring.
            t.target = 0;
            ++changed;
        } else {
            t.target = std::max(10, static_cast<int>(std::lround(p.score * TargetShare(p.bonus, p.level) / 10.0)) * 10);
        }
        table.Set(key.first, key.second, t);
    }
    return changed;
}

void PrintProofSummary(const std::map<std::pair<bool, int>, ProofLine>& proof)
{
    std::map<int, ChapterProof> chapters;
    double toothMargin[10] = {};
    int toothLevels[10] = {}, toothThree[10] = {}, three = 0;
    for (const auto& [key, p] : proof) {
        if (!p.bonus) {
            toothMargin[(p.level - 1) % 10] += p.margin;
            ++toothLevels[(p.level - 1) % 10];
            toothThree[(p.level - 1) % 10] += p.stars == 3 ? 1 : 0;
        }
        three += p.stars == 3 ? 1 : 0;
        ChapterProof& c = chapters[p.bonus ? 0 : (p.level - 1) / 100 + 1];
        ++c.levels;
        c.won += p.won ? 1 : 0;
        c.minMargin = std::min(c.minMargin, p.margin);
        c.sumMargin += p.margin;
        c.sumShots += p.shots;
        ++c.stars[std::clamp(p.stars, 0, 3)];
    }
    std::printf("Level proof (simulated player)\n");
    for (const auto& [chapter, c] : chapters) {
        const std::string title = chapter == 0 ? "bonus" : "chapter " + std::to_string(chapter);
        std::printf("%s: won %d of %d, margin min %d avg %.2f, shots avg %.1f, stars 3/2/1 %d/%d/%d\n", title.c_str(),
                    c.won, c.levels, c.minMargin, static_cast<double>(c.sumMargin) / c.levels,
                    static_cast<double>(c.sumShots) / c.levels, c.stars[3], c.stars[2], c.stars[1]);
    }
    std::printf("margin avg by place in each ten:");
    for (int q = 0; q < 10; ++q) {
        std::printf(" %.2f", toothLevels[q] ? toothMargin[q] / toothLevels[q] : 0.0);
    }
    std::printf("\n");
    std::printf("three stars by place in each ten:");
    for (int q = 0; q < 10; ++q) {
        std::printf(" %d", toothThree[q]);
    }
    std::printf("; three stars on %d of %zu levels\n", three, proof.size());
}

} // namespace levelgen
