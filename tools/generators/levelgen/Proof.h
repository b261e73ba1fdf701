#pragma once

#include "../../levelbot/ProofCsv.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

using ProofLine = proofcsv::ProofLine;

// The proof report, keyed by (bonus, level); false when the file cannot be read.
bool ReadProof(const std::string& path, std::map<std::pair<bool, int>, ProofLine>& out);

// What the proof taught a level: its hit points scaled by `hp`, `balls` more balls, and the
// target set from the simulated player's score (0: the generator's own estimate).
struct LevelTuning {
    double hp = 1.0;
    int balls = 0;
    int target = 0;
    double lostAt = 0.0;  // the lowest hit-point scale the level was lost at (0: never lost)
};

class TuningTable {
public:
    // A missing file is an empty table; a malformed line makes the read fail.
    bool Read(const std::string& path, std::string& error);
    bool Write(const std::string& path) const;
    LevelTuning For(bool bonus, int level) const;
    void Set(bool bonus, int level, const LevelTuning& t) { levels_[{bonus, level}] = t; }

private:
    std::map<std::pair<bool, int>, LevelTuning> levels_;
};

// The table the generator uses (set once by main before anything is built).
const TuningTable& ActiveTuning();
void SetActiveTuning(TuningTable table);

// The margin a level should leave the simulated player (rows before the dead line at the closest
// turn end): falling across the chapters and within each ten, lowest at the tenth.
int GoalMargin(bool bonus, int level);

// Reads the proof against the table and moves every level toward its goal: a lost level loses
// hit points (and gains balls once its hit points are low), a won level far from its goal margin
// gains or loses hit points, and a level that stays gets its target from the player's score.
// With keepWon a won level keeps its numbers and only takes its target (the last round before a
// proof that must hold). Returns the levels changed.
int TuneFromProof(const std::map<std::pair<bool, int>, ProofLine>& proof, TuningTable& table, bool keepWon = false);

struct ChapterProof {
    int levels = 0, won = 0, minMargin = 1 << 30, stars[4] = {0, 0, 0, 0};
    long long sumMargin = 0, sumShots = 0;
};
// Prints the proof per chapter (and for the bonus levels) beside the generator's summary.
void PrintProofSummary(const std::map<std::pair<bool, int>, ProofLine>& proof);

} // namespace levelgen
