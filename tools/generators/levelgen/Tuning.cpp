/*
 * Rates how hard a level is and derives its hit points and target score from that. Pressure
 * reduces a grid to its worst ratio of hit points due to balls thrown, and ScaleHitPoints searches
 * for the largest scale within a limit, rewriting the grid on each probe. TargetScore plays the
 * level through Run, a shot by shot model without ball paths, so hit points and balls must be
 * final by then. Run and Pressure each compute the deadline formula, so both must change together.
 */
#include "Tuning.h"

#include "Pieces.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace levelgen {
namespace {

// Ice is stripped before the lookup, so an iced brick still counts. info also receives pieces that
// are not bricks but stays untouched for an empty cell, hence the nullptr callers start with.
bool IsBrick(int code, const PieceInfo** info = nullptr)
{
    if (code == 0) {
        return false;
    }
    const PieceInfo* p = FindPiece(SplitIce(code).base);
    if (info) {
        *info = p;
    }
    return p && p->cls == PieceClass::Brick;
}

int PropBalls(int code)
{
    switch (code) {
    case 6: return 1;
    case 58: return 2;
    case 59: return 3;
    default: return (code >= 60 && code <= 69) ? 1 : 0;
    }
}

struct SimBrick {
    int row = 0;
    int col = 0;
    int base = 0;
    int hp = 0;
    int deadline = 0;
    bool alive = true;
    std::vector<std::pair<int, int>> cells;
};

class Run {
public:
    Run(const Level& level, double hits) : level_(level), hits_(hits)
    {
        const Grid& g = level.grid;
        n_ = g.rows;
        const int n0 = InitialRows(g.rows, level.rows);
        entered_ = n0;
        // Maps each cell to the index in bricks_ of the brick covering it, or -1, so a blast
        // touching any cell of a large brick finds it.
        owner_.assign(static_cast<size_t>(g.rows * g.cols), -1);
        const int base = level.rows - n0;
        for (int r = 0; r < g.rows; ++r) {
            for (int c = 0; c < g.cols; ++c) {
                const int code = g.At(r, c).type;
                const PieceInfo* p = nullptr;
                if (IsBrick(code, &p)) {
                    SimBrick b;
                    b.row = r;
                    b.col = c;
                    b.base = SplitIce(code).base;
                    b.hp = g.At(r, c).value;
                    // Fixed bricks get a deadline far beyond the others and are aimed at last. For
                    // the rest, with n0 = 10 on a board of 12 rows, base is 2 and a brick in row 3
                    // with ice 2 is due at turn 7.
                    b.deadline = p->fixed ? 1 << 20 : base + r + SplitIce(code).ice;
                    for (const auto& [dr, dc] : p->held) {
                        if (g.Inside(r + dr, c + dc)) {
                            b.cells.emplace_back(r + dr, c + dc);
                            owner_[static_cast<size_t>((r + dr) * g.cols + c + dc)] = static_cast<int>(bricks_.size());
                        }
                    }
                    bricks_.push_back(std::move(b));
                } else if (PropBalls(code) > 0) {
                    props_.push_back({r, PropBalls(code), false});
                }
            }
        }
    }

    RunEstimate Play()
    {
        RunEstimate out;
        long long balls = level_.balls;
        for (int shot = 1; shot <= 4000; ++shot) {
            int lowest = 1 << 30;
            for (const SimBrick& b : bricks_) {
                if (b.alive) {
                    lowest = std::min(lowest, b.row);
                }
            }
            if (lowest == 1 << 30) {
                out.cleared = true;
                break;
            }
            for (Prop& p : props_) {
                // A prop is within reach once its row has entered and no living brick is in a
                // lower row. Its balls count from this shot on.
                if (!p.taken && p.row < entered_ && p.row <= lowest) {
                    p.taken = true;
                    balls += p.balls;
                }
            }
            double damage = static_cast<double>(balls) * hits_;
            std::vector<int> order = OnBoard();
            k_ = 0;
            for (int idx : order) {
                SimBrick& b = bricks_[static_cast<size_t>(idx)];
                if (!b.alive) {
                    continue;
                }
                if (b.hp <= damage) {
                    damage -= b.hp;
                    Kill(idx);
                } else {
                    // hp exceeds damage here, so cutting the fraction leaves at least 1: 7 hit
                    // points against 6.9 damage leave 1.
                    b.hp -= static_cast<int>(damage);
                    break;
                }
            }
            // Sums 10, 20, 30 and so on over the bricks broken in this shot: 3 bricks give 5 x 3 x
            // 4 = 60.
            out.score += 5LL * k_ * (k_ + 1);
            out.shots = shot;
            entered_ = std::min(n_, entered_ + 1);
        }
        return out;
    }

private:
    struct Prop {
        int row;
        int balls;
        bool taken;
    };

    std::vector<int> OnBoard() const
    {
        std::vector<int> order;
        for (size_t i = 0; i < bricks_.size(); ++i) {
            if (bricks_[i].alive && bricks_[i].row < entered_) {
                order.push_back(static_cast<int>(i));
            }
        }
        // Most urgent first, then weakest. The index settles ties, because std::sort promises no
        // order among equals.
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const SimBrick& x = bricks_[static_cast<size_t>(a)];
            const SimBrick& y = bricks_[static_cast<size_t>(b)];
            if (x.deadline != y.deadline) {
                return x.deadline < y.deadline;
            }
            if (x.hp != y.hp) {
                return x.hp < y.hp;
            }
            return a < b;
        });
        return order;
    }

    void KillAt(int r, int c)
    {
        const Grid& g = level_.grid;
        if (!g.Inside(r, c) || r >= entered_) {
            return;
        }
        const int idx = owner_[static_cast<size_t>(r * g.cols + c)];
        if (idx >= 0 && bricks_[static_cast<size_t>(idx)].alive) {
            Kill(idx);
        }
    }

    void Kill(int idx)
    {
        SimBrick& b = bricks_[static_cast<size_t>(idx)];
        // Marked dead before its effect runs, since blasts recurse through KillAt and could
        // otherwise come back to this brick without end.
        b.alive = false;
        ++k_;
        const int row = b.row;
        const int col = b.col;
        const Grid& g = level_.grid;
        switch (b.base) {
        case 14:
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    KillAt(row + dr, col + dc);
                }
            }
            break;
        case 15:
        case 16:
        case 17:
            if (b.base != 16) {
                for (int c = 0; c < g.cols; ++c) {
                    KillAt(row, c);
                }
            }
            if (b.base != 15) {
                for (int r = 0; r < entered_; ++r) {
                    KillAt(r, col);
                }
            }
            break;
        case 25:
        case 26: {
            int left = b.base == 25 ? 1 : 5;
            // The list is a snapshot and one kill can set off others, so alive is tested again.
            // Chained kills do not use up left.
            for (int other : OnBoard()) {
                const SimBrick& t = bricks_[static_cast<size_t>(other)];
                if (left == 0) {
                    break;
                }
                if (t.alive && t.base != 29 && t.base != 31 && t.base != 32) {
                    Kill(other);
                    --left;
                }
            }
            break;
        }
        case 31:
        case 32:
            for (int other : OnBoard()) {
                if (bricks_[static_cast<size_t>(other)].alive) {
                    Kill(other);
                }
            }
            break;
        default: break;
        }
    }

    const Level& level_;
    double hits_;
    int n_ = 0;
    int entered_ = 0;
    long long k_ = 0;
    std::vector<SimBrick> bricks_;
    std::vector<Prop> props_;
    std::vector<int> owner_;
};

} // namespace

double Pressure(const Level& level)
{
    const Grid& g = level.grid;
    const int n0 = InitialRows(g.rows, level.rows);
    const int base = level.rows - n0;
    std::map<int, long long> byDeadline;
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            const int code = g.At(r, c).type;
            const PieceInfo* p = nullptr;
            if (!IsBrick(code, &p) || p->fixed) {
                continue;
            }
            byDeadline[base + r + SplitIce(code).ice] += g.At(r, c).value;
        }
    }
    long long cum = 0;
    double worst = 0.0;
    // Deadlines come in rising order, so cum is all that must be broken by that turn. With 10
    // balls, 60 points due at turn 3 and 100 more at turn 4 give 60 / 30 = 2 and 160 / 40 = 4; the
    // result is 4.
    for (const auto& [deadline, hp] : byDeadline) {
        cum += hp;
        worst = std::max(worst, static_cast<double>(cum) / (static_cast<double>(level.balls) * deadline));
    }
    return worst;
}

void ScaleHitPoints(Level& level, const std::vector<double>& weights, double pressure)
{
    Grid& g = level.grid;
    // Writes the hit points for scale s into the level itself, then measures them. Weight 0.6 at s
    // = 4 gives 2.4, stored as 2.
    auto apply = [&](double s) {
        for (int r = 0; r < g.rows; ++r) {
            for (int c = 0; c < g.cols; ++c) {
                Cell& cell = g.At(r, c);
                if (IsBrick(cell.type)) {
                    const double w = weights[static_cast<size_t>(r * g.cols + c)];
                    cell.value = std::clamp(static_cast<int>(std::floor(s * w + 0.5)), 1, 9999);
                } else {
                    cell.value = 0;
                }
            }
        }
        return Pressure(level);
    };
    double lo = 0.0;
    double hi = 1.0;
    // The cap ends the doubling when the pressure never passes the limit, as with only fixed
    // bricks.
    while (hi < 20000.0 && apply(hi) <= pressure) {
        hi *= 2.0;
    }
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (apply(mid) <= pressure) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // The last probe may have been too high, so the best scale is written again. If even 1 point
    // per brick exceeds the limit, lo is still 0 and every brick ends at 1.
    apply(lo);
}

RunEstimate SimulateRun(const Level& level, double hitsPerBall)
{
    Run run(level, hitsPerBall);
    return run.Play();
}

int TargetScore(const Level& level, double pressure, RunEstimate* runOut, double share)
{
    // A good player lands more hits than the level strictly needs.
    const RunEstimate run = SimulateRun(level, std::max(3.5, 1.35 * pressure));
    if (runOut) {
        *runOut = run;
    }
    int bricks = 0;
    for (const Cell& c : level.grid.cells) {
        bricks += IsBrick(c.type) ? 1 : 0;
    }
    const long long floorScore = 10LL * bricks;
    // Rounds to the nearest ten: a score of 1234 at share 0.9 is 1110.6 and becomes 1110.
    long long target = static_cast<long long>(std::floor(static_cast<double>(run.score) * share / 10.0 + 0.5)) * 10;
    target = std::max(target, floorScore);
    return static_cast<int>(std::min<long long>(target, 2000000000LL));
}

} // namespace levelgen
