#pragma once

#include "Record.h"

#include <vector>

namespace levelgen {

// Hits each ball must land per shot, on average, for the player to clear
// every row before it reaches the dead line: the level's pressure. Row i has
// (R - n0) + i turns before it would reach row 0 (n0 rows start on the board,
// the rest enter one per turn); iced bricks wait for their ice to melt and
// fixed bricks never come down.
double Pressure(const Level& level);

// Sets the hit points of every brick to weight x s, with s as large as the
// pressure allows. weights are per cell (anchors only are read).
void ScaleHitPoints(Level& level, const std::vector<double>& weights, double pressure);

struct RunEstimate {
    long long score = 0;
    int shots = 0;
    bool cleared = false;
};

// A good player's run: each shot lands hitsPerBall hits per ball, aimed at the
// lowest bricks first; bombs, lasers, rockets and the big bombs break what
// they reach, taken props add their balls. A brick scores 10 + 10 x the bricks
// already broken in that shot.
RunEstimate SimulateRun(const Level& level, double hitsPerBall);

// Target score so that three stars (score / (target / 3) >= 3) needs a run
// about as good as the estimate: share of the estimated score.
int TargetScore(const Level& level, double pressure, RunEstimate* run = nullptr, double share = 0.9);

} // namespace levelgen
