/*
 * Builds main levels from a level number and a seed. BuildMainLevel draws a Plan, has a
 * MainBuilder turn it into pieces on a Composer grid, and tries again with another random stream
 * until the intro kind shows and CheckSource reports nothing, up to a fixed number of tries. The
 * Composer keeps piece codes, weights and covered marks in step, so pieces go in through its
 * methods. Shapes of plain bricks come first; later steps replace plain bricks or fill empty
 * cells, and the collected weights then drive hit points, pressure and target score. Row 0 is the
 * lowest row. A try takes its random draws from one generator in sequence, so adding, removing or
 * moving a draw changes what follows it.
 */
#include "Compose.h"

#include "Proof.h"

#include "Check.h"
#include "Tuning.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace levelgen {

namespace {

// Props with these codes block the path in ReachableEmpty; a prop with another code, such as 55,
// 56 or 57, lets the search pass through its cell.
bool SolidProp(int code)
{
    return code == 23 || code == 24 || (code >= 41 && code <= 54) || (code >= 94 && code <= 107);
}

} // namespace

// covered_ is kept apart from the grid because a cell under a larger piece has type 0 there, the
// same as an empty cell.
Composer::Composer(int rows, int cols, int boardRows)
    : grid_(rows, cols), weights_(static_cast<size_t>(rows * cols), 0.0),
      covered_(static_cast<size_t>(rows * cols), 0), boardRows_(boardRows)
{
}

// Rows count from 0, so InitialRows - 1 would be the highest of the initial rows; one more is held
// back. With InitialRows at 10 the result is 8.
int Composer::LastFixedRow() const { return InitialRows(grid_.rows, boardRows_) - 2; }

// The motif starts at column 0 and is not centred, so it has to be as wide as the grid to sit in
// the middle. Cells outside the grid are dropped, and cells the motif leaves off keep what they
// had.
void Composer::PlaceMotif(const Motif& m, int rowOffset)
{
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols && c < grid_.cols; ++c) {
            const int gr = r + rowOffset;
            if (m.On(r, c) && grid_.Inside(gr, c)) {
                grid_.At(gr, c).type = 1;
                weights_[Index(gr, c)] = m.W(r, c);
            }
        }
    }
}

// Outside the grid the answer is false, so callers may probe neighbours without a bounds check.
// The covered test comes first because such a cell has type 0; it counts as brick whatever class
// of piece covers it.
bool Composer::IsBrickCell(int r, int c) const
{
    if (!grid_.Inside(r, c)) {
        return false;
    }
    if (covered_[Index(r, c)]) {
        return true;
    }
    const int code = grid_.At(r, c).type;
    const PieceInfo* p = code ? FindPiece(SplitIce(code).base) : nullptr;
    return p && p->cls == PieceClass::Brick;
}

// Each cell the piece holds must be inside the grid, not covered and of the needed content; one
// bad cell rejects the whole piece. An unknown code gives false. Ice is split off first, as the
// piece table is looked up by base code.
bool Composer::CanPlace(int r, int c, int code, Need need) const
{
    const PieceInfo* p = FindPiece(SplitIce(code).base);
    if (!p) {
        return false;
    }
    for (const auto& [dr, dc] : p->held) {
        const int rr = r + dr;
        const int cc = c + dc;
        if (!grid_.Inside(rr, cc) || covered_[Index(rr, cc)]) {
            return false;
        }
        const int t = grid_.At(rr, cc).type;
        const bool ok = (need == Need::Empty && t == 0) || (need == Need::Plain && t == 1) ||
                        (need == Need::EmptyOrPlain && (t == 0 || t == 1));
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Mean weight of the held cells that have one; cells with weight 0 are left out so they do not
// pull it down. When none has a weight the result is 1.0. The code must be a known piece, since
// the lookup is not tested here.
double Composer::AreaWeight(int r, int c, int code) const
{
    const PieceInfo* p = FindPiece(SplitIce(code).base);
    double sum = 0.0;
    int n = 0;
    for (const auto& [dr, dc] : p->held) {
        if (grid_.Inside(r + dr, c + dc)) {
            const double w = weights_[Index(r + dr, c + dc)];
            if (w > 0.0) {
                sum += w;
                ++n;
            }
        }
    }
    return n ? sum / n : 1.0;
}

// Writes without testing the cells, so call CanPlace first or know that the cell is free. The
// anchor (r, c) gets the code and the whole weight; the other held cells become type 0 with weight
// 0 and are marked covered.
void Composer::Place(int r, int c, int code, double weight)
{
    const PieceInfo* p = FindPiece(SplitIce(code).base);
    for (const auto& [dr, dc] : p->held) {
        Cell& cell = grid_.At(r + dr, c + dc);
        // The loop wipes the anchor as well when the piece holds it, so the code and weight must
        // be written after the loop.
        cell.type = 0;
        cell.value = 0;
        weights_[Index(r + dr, c + dc)] = 0.0;
        if (dr != 0 || dc != 0) {
            covered_[Index(r + dr, c + dc)] = 1;
        }
    }
    grid_.At(r, c).type = code;
    weights_[Index(r, c)] = weight;
}

// Places a piece and its mirror image, or nothing at all. Returns the number of pieces placed: 2
// for a pair, 1 for a piece that is its own mirror position, 0 when the code is unknown, a cell
// does not fit or the two would overlap.
int Composer::PlaceMirrored(int r, int c, int code, Need need, double weightFactor, bool fixedRowsOnly)
{
    const PieceInfo* p = FindPiece(SplitIce(code).base);
    if (!p) {
        return 0;
    }
    // The top row of the piece counts, not its anchor: a piece 2 high at row 8 reaches row 9 and
    // is refused when LastFixedRow is 8.
    if (fixedRowsOnly && r + p->height - 1 > LastFixedRow()) {
        return 0;
    }
    // Left column of the mirrored piece. With 11 columns, a piece 2 wide at column 2 covers 2 and
    // 3, and its mirror starts at 11 - 2 - 2 = 7 and covers 7 and 8.
    const int mc = grid_.cols - c - p->width;
    const int mirror = MirrorCode(code);
    const double cells = static_cast<double>(p->held.size());
    if (mc == c) {
        if (!CanPlace(r, c, code, need)) {
            return 0;
        }
        // The mean is multiplied by the number of cells, so a large piece carries the weight of
        // all the bricks it replaces, changed only by weightFactor.
        Place(r, c, code, AreaWeight(r, c, code) * cells * weightFactor);
        return 1;
    }
    // The pair would share a column: with 11 columns and width 2, column 4 mirrors to 5, and both
    // pieces would need column 5.
    if (mc < c + p->width && c < mc + p->width) {
        return 0;
    }
    // Both sides are tested before either is written, so a failure never leaves half a pair.
    if (!CanPlace(r, c, code, need) || !CanPlace(r, mc, mirror, need)) {
        return 0;
    }
    // Must be read before Place, which sets these weights to 0. The mirror gets the same weight,
    // even if its own cells had others.
    const double w = AreaWeight(r, c, code) * cells * weightFactor;
    Place(r, c, code, w);
    Place(r, mc, mirror, w);
    return 2;
}

// Flood fill in four directions over open cells. Returns just the empty cells it reached, in row
// order from the lowest, though the search also runs through props that do not block. The result
// is a snapshot: pieces placed later do not change it.
std::vector<std::pair<int, int>> Composer::ReachableEmpty() const
{
    // Balls rise from below the grid; the row above it is open board.
    const int rows = grid_.rows + 1;
    const int cols = grid_.cols;
    std::vector<unsigned char> seen(static_cast<size_t>(rows * cols), 0);
    auto open = [&](int r, int c) {
        // The extra row above the grid has no cells behind it, so this test has to come before the
        // covered and grid lookups.
        if (r == grid_.rows) {
            return true;
        }
        if (covered_[Index(r, c)]) {
            return false;
        }
        const int t = grid_.At(r, c).type;
        if (t == 0) {
            return true;
        }
        const PieceInfo* p = FindPiece(SplitIce(t).base);
        return p && p->cls == PieceClass::Prop && !SolidProp(t);
    };
    std::deque<std::pair<int, int>> queue;
    auto seed = [&](int r, int c) {
        const size_t k = static_cast<size_t>(r * cols + c);
        if (!seen[k] && open(r, c)) {
            seen[k] = 1;
            queue.emplace_back(r, c);
        }
    };
    for (int c = 0; c < cols; ++c) {
        seed(0, c);
    }
    // An empty row between two sections of a level is open once the rows below it are cleared.
    for (int r = 1; r < grid_.rows; ++r) {
        bool emptyRow = true;
        for (int c = 0; c < cols && emptyRow; ++c) {
            emptyRow = IsEmpty(r, c);
        }
        if (emptyRow) {
            for (int c = 0; c < cols; ++c) {
                seed(r, c);
            }
        }
    }
    while (!queue.empty()) {
        const auto [r, c] = queue.front();
        queue.pop_front();
        const int dr[4] = {1, -1, 0, 0};
        const int dc[4] = {0, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
            const int nr = r + dr[i];
            const int nc = c + dc[i];
            if (nr < 0 || nr >= rows || nc < 0 || nc >= cols) {
                continue;
            }
            const size_t k = static_cast<size_t>(nr * cols + nc);
            if (!seen[k] && open(nr, nc)) {
                seen[k] = 1;
                queue.emplace_back(nr, nc);
            }
        }
    }
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < grid_.rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (seen[static_cast<size_t>(r * cols + c)] && IsEmpty(r, c)) {
                out.emplace_back(r, c);
            }
        }
    }
    return out;
}

int Composer::CountCode(int code) const
{
    int n = 0;
    for (const Cell& c : grid_.cells) {
        n += c.type == code ? 1 : 0;
    }
    return n;
}

int Composer::CountBricks() const
{
    int n = 0;
    for (int r = 0; r < grid_.rows; ++r) {
        for (int c = 0; c < grid_.cols; ++c) {
            const int t = grid_.At(r, c).type;
            const PieceInfo* p = t ? FindPiece(SplitIce(t).base) : nullptr;
            n += (p && p->cls == PieceClass::Brick) ? 1 : 0;
        }
    }
    return n;
}

// ---------------------------------------------------------------------------
// Difficulty curve

int MainLevelBalls(int number)
{
    // Five more balls every fifty levels: 10 at the start, 105 by level 1000.
    return 10 + 5 * ((number - 1) / 50);
}

// Product of three curves: a steady rise from 0.7 to 2.8 over levels 1 to 1000, a pattern inside
// each ten, and a rise from 0.9 to 1.1 inside each hundred. Level 1 gives 0.7 * 0.8 * 0.9 = 0.504,
// level 1000 gives 2.8 * 1.32 * 1.1, about 4.07.
double MainLevelPressure(int number)
{
    const int p = (number - 1) % 100 + 1;
    const int q = (number - 1) % 10 + 1;
    // Within ten levels: a rise, a breather at the sixth, a milestone at the tenth.
    static const double tooth[10] = {0.8, 0.88, 0.95, 1.0, 1.05, 0.85, 1.0, 1.08, 1.14, 1.32};
    const double chapterRise = 0.9 + 0.2 * (p - 1) / 99.0;
    const double base = 0.7 + 2.1 * (number - 1) / 999.0;
    return base * tooth[q - 1] * chapterRise;
}

namespace {

// ---------------------------------------------------------------------------
// Main level recipe

struct Plan {
    int number = 0;
    int chapter = 0;
    int inTen = 0;
    bool milestone = false;
    // Kind that this level introduces; Family::Count stands for none.
    Family intro = Family::Count;
    int columns = 11;
    int boardRows = 13;
    // Rows given to the shapes, gaps between them included; empty rows below the first bricks are
    // added by Build.
    int contentRows = 5;
    double density = 0.5;
    // Kinds for PlaceFeature, in the order they are placed; earlier ones get first choice of the
    // cells.
    std::vector<Family> features;
};

bool Known(const Plan& plan, Family f) { return IntroLevel(f) <= plan.number; }

// These kinds are cut out of the plain bricks by Decorate, not by PlaceFeature, so MakePlan leaves
// them out of the features.
bool IsDecoration(Family f)
{
    return f == Family::Wide || f == Family::Tall || f == Family::Square || f == Family::Triangle ||
           f == Family::BigTriangle;
}

// PlaceFeature puts these into empty cells of the fixed rows, so Build leaves free rows under the
// bricks of a short level when one of them is planned. A new kind placed by PlaceObstacles belongs
// in this list too.
bool NeedsOpenSpace(Family f)
{
    return f == Family::IronBlock || f == Family::IronShape || f == Family::Rotating || f == Family::Shooter ||
           f == Family::BlackHole || f == Family::Portal;
}

// Kinds a level without an intro can draw. Extra balls, diamonds and gifts are missing because
// PlaceBallProps and PlaceExtras handle them, and the decorations because Decorate does.
const std::vector<Family>& FeatureFamilies()
{
    static const std::vector<Family> list = {
        Family::Bomb,      Family::LaserBrick, Family::LaserProp, Family::Iron,       Family::IronBlock,
        Family::IronShape, Family::SecondLife, Family::Split,     Family::Shuffle,    Family::Rocket,
        Family::IceShot,   Family::IcedBrick,  Family::Lightning, Family::Lock,       Family::Rotating,
        Family::Shooter,   Family::BlackHole,  Family::Portal,    Family::PowerBall,  Family::LaserBall,
        Family::BombBall,  Family::AroundBall, Family::BigBomb,   Family::GiantBomb};
    return list;
}

// The choice only grows: 6 shapes up to level 10, 12 up to 50, 18 up to 150 and 23 after that.
std::vector<ShapeKind> ShapesFor(int number)
{
    std::vector<ShapeKind> s = {ShapeKind::Pyramid, ShapeKind::Stripes, ShapeKind::Checker,
                                ShapeKind::Columns, ShapeKind::Diamond, ShapeKind::Wall};
    if (number > 10) {
        s.insert(s.end(), {ShapeKind::Funnel, ShapeKind::Zigzag, ShapeKind::Frame, ShapeKind::Chevron,
                           ShapeKind::Islands, ShapeKind::Glyph});
    }
    if (number > 50) {
        s.insert(s.end(), {ShapeKind::Ring, ShapeKind::Arch, ShapeKind::Cross, ShapeKind::Hourglass, ShapeKind::Bowl,
                           ShapeKind::Pillars});
    }
    if (number > 150) {
        s.insert(s.end(),
                 {ShapeKind::Target, ShapeKind::Saltire, ShapeKind::Wave, ShapeKind::Fortress, ShapeKind::Corridor});
    }
    return s;
}

// Decides size, density and special kinds before anything is placed. Counting starts at level 1:
// level 100 is still chapter 1 and tenth in its ten, and level 101 opens chapter 2.
Plan MakePlan(int number, Pcg32& rng)
{
    Plan plan;
    plan.number = number;
    plan.chapter = (number - 1) / 100 + 1;
    plan.inTen = (number - 1) % 10 + 1;
    plan.milestone = plan.inTen == 10;
    for (int f = 0; f < static_cast<int>(Family::Count); ++f) {
        if (IntroLevel(static_cast<Family>(f)) == number && static_cast<Family>(f) != Family::Plain) {
            // If two kinds shared an intro level, the later one in the enum would win.
            plan.intro = static_cast<Family>(f);
        }
    }
    const bool hundred = number % 100 == 0 && number < 1000;
    if (number <= 10 || plan.intro != Family::Count || hundred) {
        plan.columns = 11;
    } else {
        const uint32_t u = rng.Below(100);
        // Out of 100 draws, 10 give 9 columns, 12 give 13 and 78 give 11.
        plan.columns = u < 10 ? 9 : (u < 22 ? 13 : 11);
    }
    plan.boardRows = BoardRowsFor(plan.columns);

    static const double rowsTooth[10] = {0.8, 0.9, 1.0, 1.05, 1.1, 0.85, 1.0, 1.1, 1.15, 1.3};
    const double base = 5.0 + 0.034 * number;
    // Adding 0.5 before floor rounds to the nearest row. Level 500 has a base of 22, times 1.3 is
    // 28.6, which rounds to 29, and the draw moves it by at most one row.
    int rows = static_cast<int>(std::floor(base * rowsTooth[plan.inTen - 1] + 0.5)) + rng.Range(-1, 2);
    if (plan.intro != Family::Count) {
        // Staying 5 rows under the board height makes every intro level a short one in Build,
        // where even the 2 free rows for obstacles still fit. The clamp needs a board of at least
        // 10 rows.
        rows = std::clamp(rows, 5, plan.boardRows - 5);
    }
    plan.contentRows = std::clamp(rows, 3, 60);
    // At level 1000 the sum is 0.35 + 0.45 + 0.1, give or take 0.1, so the upper limit of 0.95 can
    // take effect there.
    plan.density = std::clamp(0.35 + 0.45 * number / 1000.0 + (rng.Unit() - 0.5) * 0.2 + (plan.milestone ? 0.1 : 0.0),
                              0.2, 0.95);

    if (plan.intro != Family::Count) {
        if (!IsDecoration(plan.intro) && plan.intro != Family::AddBall && plan.intro != Family::AddBallMore &&
            plan.intro != Family::DiamondProp) {
            plan.features.push_back(plan.intro);
        }
        // An intro level gets no other features, so the new kind stands out. Decorations, extra
        // balls and diamonds are not listed as features because later steps of Build look at
        // plan_.intro themselves.
        return plan;
    }
    std::vector<Family> pool;
    for (Family f : FeatureFamilies()) {
        if (Known(plan, f)) {
            pool.push_back(f);
        }
    }
    // Gives 0 to 5 kinds: the first and sixth of each ten lose one, while milestones and chapters
    // from 3 and 6 on gain. The clamp stops the loop below from drawing out of an empty pool.
    int count = 1 + (plan.chapter >= 3) + (plan.chapter >= 6) + (plan.milestone ? 1 : 0) + (rng.Percent(40) ? 1 : 0) -
                ((plan.inTen == 1 || plan.inTen == 6) ? 1 : 0);
    count = std::clamp(count, 0, static_cast<int>(pool.size()));
    for (int i = 0; i < count; ++i) {
        // Kinds met lately come back more often, so players practise them.
        int total = 0;
        std::vector<int> w;
        for (Family f : pool) {
            const int weight = number - IntroLevel(f) < 60 ? 4 : 1;
            w.push_back(weight);
            total += weight;
        }
        // Walks the weights until the draw falls inside one. With weights 4, 1, 1 a pick of 0 to 3
        // takes the first kind and 4 the second. This relies on Range leaving out its upper bound,
        // or k would run past the end.
        int pick = rng.Range(0, total);
        size_t k = 0;
        while (pick >= w[k]) {
            pick -= w[k];
            ++k;
        }
        plan.features.push_back(pool[k]);
        // Removing the drawn kind keeps it from being picked twice.
        pool.erase(pool.begin() + static_cast<long>(k));
    }
    return plan;
}

// Turns one Plan into one level. It keeps references to the plan and the generator, so both must
// outlive it, and the private helpers work only while Build runs, because comp_ points to a local
// Composer there.
class MainBuilder {
public:
    MainBuilder(const Plan& plan, Pcg32& rng) : plan_(plan), rng_(rng) {}

    MainLevelInfo Build()
    {
        bool open = false;
        for (Family f : plan_.features) {
            open = open || NeedsOpenSpace(f);
        }
        const int R = plan_.boardRows;
        // This local hides the method C() inside Build, which is why Build uses comp directly.
        const int C = plan_.columns;
        const int M = plan_.contentRows;
        const bool shortLevel = M <= R - 4;
        int bottom = 0;
        if (shortLevel) {
            // On a board of 13 rows a level is short up to 9 content rows; with obstacles planned,
            // 8 rows or fewer get 2 free rows below and 9 rows get 1.
            bottom = open ? (M + 2 <= R - 3 ? 2 : 1) : 0;
        } else {
            bottom = R / 3; // empty rows below the first bricks: turns to get going
        }
        const int N = bottom + M;
        Composer comp(N, C, R);
        comp_ = &comp;
        // Centre column, 5 of 0 to 10 for 11 columns. The helpers scan up to it and leave the
        // right half to PlaceMirrored.
        cx_ = (C - 1) / 2;

        // The order matters: decorations need joined plain bricks, features take what is left,
        // props look for cells beside the finished bricks, and EnsurePlain has to see the final
        // grid.
        LayOut(bottom, M, shortLevel);
        if (plan_.intro == Family::Count || IsDecoration(plan_.intro)) {
            Decorate();
        }
        for (Family f : plan_.features) {
            PlaceFeature(f);
        }
        PlaceBallProps();
        PlaceExtras();
        EnsurePlain();

        MainLevelInfo info;
        info.level.number = plan_.number;
        info.level.colorful = 0;
        info.level.columns = C;
        info.level.rows = R;
        const LevelTuning tuning = ActiveTuning().For(false, plan_.number);
        info.level.balls = MainLevelBalls(plan_.number) + tuning.balls;
        info.level.grid = comp.grid();
        double pressure = MainLevelPressure(plan_.number) * tuning.hp;
        if (plan_.intro != Family::Count) {
            pressure *= 0.8;
        }
        // Hit points must be set before Pressure and TargetScore, which read the finished level.
        // The target also needs the pressure measured here, not the one asked for.
        ScaleHitPoints(info.level, comp.weights(), pressure);
        info.pressure = Pressure(info.level);
        RunEstimate run;
        info.level.target = TargetScore(info.level, info.pressure, &run);
        if (tuning.target > 0) {
            // A tuned target replaces the computed one, but the estimate still has to run because
            // goodScore and goodShots come from it.
            info.level.target = tuning.target;
        }
        info.goodScore = run.score;
        info.goodShots = run.shots;
        info.shapes = shapes_;
        for (const Cell& cell : info.level.grid.cells) {
            if (cell.type != 0) {
                const Family f = FamilyOf(cell.type);
                if (std::find(info.families.begin(), info.families.end(), f) == info.families.end()) {
                    info.families.push_back(f);
                }
            }
        }
        comp_ = nullptr;
        return info;
    }

private:
    Composer& C() { return *comp_; }

    // A section holds at least this share of bricks, so that no level is a few lonely cells.
    static constexpr double kMinFill = 0.3;

    // The max keeps an empty motif from dividing by zero; its fill is then 0.
    static double Fill(const Motif& m) { return static_cast<double>(m.Count()) / std::max(1, m.rows * m.cols); }

    // Thin shapes get thicker strokes before they are given up.
    Motif SolidMotif(ShapeKind kind, int cols, int rows)
    {
        Motif m;
        for (int step = 0; step < 4; ++step) {
            m = MakeMotif(kind, cols, rows, std::min(0.95, plan_.density + 0.2 * step), rng_);
            if (Fill(m) >= kMinFill) {
                break;
            }
        }
        return m;
    }

    // Leaves out shapes that need more rows than the section has, and the shape of the section
    // before, so neighbours differ. Stripes is the fallback when nothing fits.
    ShapeKind PickShape(int height, ShapeKind previous)
    {
        std::vector<ShapeKind> all = ShapesFor(plan_.number);
        std::vector<ShapeKind> fit;
        for (ShapeKind k : all) {
            if (MinRows(k) <= height && k != previous) {
                fit.push_back(k);
            }
        }
        if (fit.empty()) {
            return ShapeKind::Stripes;
        }
        return rng_.Pick(fit);
    }

    // Splits the content rows into sections, gives each a shape and stacks them upwards from row
    // bottom. In heights a positive number is a section and a negative one a gap of that many
    // empty rows.
    void LayOut(int bottom, int M, bool shortLevel)
    {
        const int cols = plan_.columns;
        const int n = plan_.number;
        // The first levels teach with the plainest shapes.
        if (n <= 4) {
            static const ShapeKind first[4] = {ShapeKind::Pyramid, ShapeKind::Stripes, ShapeKind::Diamond,
                                               ShapeKind::Checker};
            Motif m = MakeMotif(first[n - 1], cols, M, plan_.density, rng_);
            shapes_.push_back(m.name);
            C().PlaceMotif(m, bottom);
            return;
        }
        std::vector<int> heights;
        const bool hundred = n % 100 == 0 && n < 1000;
        int remaining = M;
        if (hundred) {
            // One empty row plus 5 rows of digits, matching the step and the text height used
            // after the loop.
            remaining -= 6; // the level number sits on top, below one empty row
        }
        if (shortLevel && !hundred) {
            if (M >= 10 && rng_.Percent(50)) {
                // One row goes to the gap: 10 rows become 4, a gap of 1 and 5. A short level
                // reaches 10 rows only on a board of at least 14.
                const int a = (M - 1) / 2;
                heights = {a, -1, M - 1 - a};
            } else {
                heights = {M};
            }
        } else {
            while (remaining > 0) {
                int h = std::min(remaining, rng_.Range(5, 11));
                if (remaining - h > 0 && remaining - h < 5) {
                    // A rest of under 5 rows joins this section. From 16 rows, a section of 8 and
                    // a gap of 1 leave 7; a draw of 5 would leave 2, so the section takes all 7.
                    h = remaining;
                }
                heights.push_back(h);
                remaining -= h;
                if (remaining > 0) {
                    const int gap = std::min(remaining, rng_.Percent(70) ? 1 : 2);
                    heights.push_back(-gap);
                    remaining -= gap;
                }
            }
        }
        int row = bottom;
        ShapeKind previous = ShapeKind::Count;
        for (int h : heights) {
            if (h < 0) {
                row += -h;
                continue;
            }
            Motif m;
            for (int attempt = 0; attempt < 6; ++attempt) {
                const ShapeKind kind = PickShape(h, previous);
                m = SolidMotif(kind, cols, h);
                // Glyphs may be thinner than the limit. When all six tries fail, the last motif is
                // used as it is and previous stays unchanged.
                if (Fill(m) >= kMinFill || kind == ShapeKind::Glyph) {
                    previous = kind;
                    break;
                }
            }
            shapes_.push_back(m.name);
            C().PlaceMotif(m, row);
            row += h;
        }
        if (hundred) {
            row += 1;
            const Motif digits = MakeTextMotif(std::to_string(n), cols, 5);
            shapes_.push_back(digits.name);
            C().PlaceMotif(digits, row);
        }
    }

    // An intro decoration is certain and shuts out the others on its level; a kind not yet
    // introduced gets 0, so it cannot show up early.
    int Chance(Family f, int normal) const
    {
        if (plan_.intro == f) {
            return 100;
        }
        if (plan_.intro != Family::Count || !Known(plan_, f)) {
            return 0;
        }
        return normal;
    }

    // Pieces that need a 2 by 2 block go first and single-cell triangles last, because each step
    // uses up plain bricks that a bigger piece would need.
    void Decorate()
    {
        if (rng_.Percent(Chance(Family::BigTriangle, 22))) {
            BigTriangles(plan_.intro == Family::BigTriangle ? 100 : 60);
        }
        if (rng_.Percent(Chance(Family::Square, 22))) {
            Squares(plan_.intro == Family::Square ? 80 : 30);
        }
        if (rng_.Percent(Chance(Family::Tall, 25))) {
            Talls(plan_.intro == Family::Tall ? 90 : 40);
        }
        if (rng_.Percent(Chance(Family::Wide, 40))) {
            Wides(plan_.intro == Family::Wide ? 90 : 45);
        }
        if (rng_.Percent(Chance(Family::Triangle, 45))) {
            Triangles(plan_.intro == Family::Triangle ? 100 : 70);
        }
    }

    // Collects the corners first and places afterwards, so the tests see the outline before any
    // triangle changes it. The code follows the open corner: 2 upper left, 5 upper right, 3 lower
    // left, 4 lower right.
    void Triangles(int percent)
    {
        struct Corner {
            int r, c, code;
        };
        std::vector<Corner> corners;
        const Grid& g = C().grid();
        // Above the top row counts as open, while the other sides outside the grid do not.
        auto empty = [&](int r, int c) { return !g.Inside(r, c) ? r >= g.rows : C().IsEmpty(r, c); };
        auto brick = [&](int r, int c) { return C().IsBrickCell(r, c); };
        for (int r = 0; r < g.rows; ++r) {
            for (int c = 0; c <= cx_; ++c) {
                if (!C().IsPlain(r, c) || c == 0) {
                    continue;
                }
                const bool leftOpen = C().IsEmpty(r, c - 1);
                const bool rightOpen = C().IsEmpty(r, c + 1);
                if (empty(r + 1, c) && leftOpen && brick(r, c + 1)) {
                    corners.push_back({r, c, 2});
                } else if (empty(r + 1, c) && rightOpen && brick(r, c - 1)) {
                    corners.push_back({r, c, 5});
                } else if (r > 0 && C().IsEmpty(r - 1, c) && leftOpen && brick(r, c + 1)) {
                    corners.push_back({r, c, 3});
                } else if (r > 0 && C().IsEmpty(r - 1, c) && rightOpen && brick(r, c - 1)) {
                    corners.push_back({r, c, 4});
                }
            }
        }
        for (const Corner& k : corners) {
            if (rng_.Percent(percent)) {
                C().PlaceMirrored(k.r, k.c, k.code, Composer::Need::Plain, 0.8);
            }
        }
    }

    // Looks for blocks of plain bricks left of the centre with an open outer side. Starting at
    // column 1 keeps c - 1 inside the grid, and c + 1 < cx_ keeps the block clear of its mirror
    // image.
    void BigTriangles(int percent)
    {
        const Grid& g = C().grid();
        for (int r = 0; r + 1 < g.rows; ++r) {
            for (int c = 1; c + 1 < cx_; ++c) {
                if (!C().CanPlace(r, c, 34, Composer::Need::Plain)) {
                    continue;
                }
                const bool topOpen = (r + 2 >= g.rows || C().IsEmpty(r + 2, c)) && C().IsEmpty(r + 1, c - 1);
                const bool bottomOpen = (r == 0 || C().IsEmpty(r - 1, c)) && C().IsEmpty(r, c - 1);
                if (!(topOpen || bottomOpen) || !rng_.Percent(percent)) {
                    continue;
                }
                const int mc = g.cols - 2 - c;
                // The mirror side must be tested before ClearCell, since cleared bricks are not
                // put back if the placement then fails. With 11 columns and c = 2 the mirror
                // starts at column 7, and the outer cells are 2 and 8.
                if (!C().CanPlace(r, mc, 34, Composer::Need::Plain)) {
                    continue;
                }
                if (topOpen) {
                    // The slope cuts the upper outer cell away.
                    ClearCell(r + 1, c);
                    ClearCell(r + 1, mc + 1);
                    C().PlaceMirrored(r, c, 33, Composer::Need::Plain, 0.75);
                } else {
                    C().PlaceMirrored(r, c, 34, Composer::Need::Plain, 0.7);
                }
            }
        }
    }

    // Resets type, value and weight but not the covered mark, so use it for single plain cells and
    // not for parts of a larger piece.
    void ClearCell(int r, int c)
    {
        Cell& cell = C().grid().At(r, c);
        cell.type = 0;
        cell.value = 0;
        C().weights()[static_cast<size_t>(r * C().Cols() + c)] = 0.0;
    }

    void Squares(int percent)
    {
        const Grid& g = C().grid();
        for (int r = 0; r + 1 < g.rows; ++r) {
            // The bound keeps both squares apart: with 11 columns the last start is 3, covering 3
            // and 4, with the mirror on 6 and 7.
            for (int c = 0; 2 * c + 3 < g.cols; ++c) {
                if (C().CanPlace(r, c, 88, Composer::Need::Plain) && rng_.Percent(percent)) {
                    C().PlaceMirrored(r, c, 88, Composer::Need::Plain, 0.75);
                }
            }
        }
    }

    void Talls(int percent)
    {
        const Grid& g = C().grid();
        for (int c = 0; c <= cx_; ++c) {
            if (!rng_.Percent(percent)) {
                continue;
            }
            for (int r = 0; r < g.rows; ++r) {
                const int h = rng_.Percent(60) ? 2 : 3;
                const int code = 79 + h;
                if (C().CanPlace(r, c, code, Composer::Need::Plain) &&
                    C().PlaceMirrored(r, c, code, Composer::Need::Plain, 0.8) > 0) {
                    // Together with the ++r of the loop this skips one row after the piece: 2 rows
                    // placed at row 0 make row 3 the next try.
                    r += h;
                }
            }
        }
    }

    void Wides(int percent)
    {
        const Grid& g = C().grid();
        const int maxWidth = plan_.chapter >= 4 ? 5 : 3;
        for (int r = 0; r < g.rows; ++r) {
            if (!rng_.Percent(percent)) {
                continue;
            }
            if (g.cols % 2 == 1 && rng_.Percent(40)) {
                // Three wide and starting one left of the centre, this piece is its own mirror
                // position, so one copy is placed.
                C().PlaceMirrored(r, cx_ - 1, 89, Composer::Need::Plain, 0.8);
            }
            for (int c = 0; c < cx_;) {
                const int w = rng_.Range(2, maxWidth + 1);
                // Widths 2, 3, 4 and 5 map to 87, 89, 90 and 91; 88 is skipped because it is the
                // square.
                const int code = w == 2 ? 87 : 86 + w;
                if (C().PlaceMirrored(r, c, code, Composer::Need::Plain, 0.8) > 0) {
                    // Leaves one cell between neighbours, so the row does not turn into one solid
                    // bar.
                    c += w + 1;
                } else {
                    ++c;
                }
            }
        }
    }

    // Left-half cells (centre included) matching a test, shuffled, strongest first.
    std::vector<std::pair<int, int>> Cells(int maxRow, bool plain, bool preferInside)
    {
        std::vector<std::pair<int, int>> out;
        const Grid& g = C().grid();
        for (int r = 0; r < g.rows && r <= maxRow; ++r) {
            for (int c = 0; c <= cx_; ++c) {
                const bool ok = plain ? C().IsPlain(r, c) : C().IsEmpty(r, c);
                if (ok) {
                    out.emplace_back(r, c);
                }
            }
        }
        rng_.Shuffle(out);
        if (preferInside) {
            auto around = [&](const std::pair<int, int>& p) {
                int n = 0;
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        n += C().IsBrickCell(p.first + dr, p.second + dc) ? 1 : 0;
                    }
                }
                return n;
            };
            // The stable sort keeps the shuffled order among cells with the same count, so ties
            // stay random.
            std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return around(a) > around(b); });
        }
        return out;
    }

    // Swaps plain bricks for the given codes until enough placements succeed. A single piece on
    // the centre line counts as much as a pair. The next code is taken only after a success, so a
    // mixed list stays evenly used; codes must not be empty.
    int ReplacePlain(const std::vector<int>& codes, int pairs, bool fixedRows, double factor, bool inside = true)
    {
        const int maxRow = fixedRows ? C().LastFixedRow() : C().Rows() - 1;
        int placed = 0;
        size_t i = 0;
        for (const auto& [r, c] : Cells(maxRow, true, inside)) {
            if (placed >= pairs) {
                break;
            }
            if (C().PlaceMirrored(r, c, codes[i % codes.size()], Composer::Need::Plain, factor, fixedRows) > 0) {
                ++placed;
                ++i;
            }
        }
        return placed;
    }

    // Bricks in the 3 by 3 block around the cell, itself included; an empty cell adds nothing for
    // itself, so the result there is 0 to 8.
    int Near(int r, int c) const
    {
        int n = 0;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                n += comp_->IsBrickCell(r + dr, c + dc) ? 1 : 0;
            }
        }
        return n;
    }

    // Props go to open cells next to the bricks, spread over the height of the
    // level; when no open cell is left, to bricks on the lower edge of the shape.
    int PlaceProps(const std::vector<int>& codes, int pairs, bool fixedRows = false)
    {
        const int maxRow = fixedRows ? C().LastFixedRow() : C().Rows() - 1;
        const auto reachable = C().ReachableEmpty();
        std::vector<std::pair<int, int>> spots;
        std::vector<unsigned char> open(static_cast<size_t>(C().Rows() * C().Cols()), 0);
        for (const auto& p : reachable) {
            open[static_cast<size_t>(p.first * C().Cols() + p.second)] = 1;
            if (p.second <= cx_ && p.first <= maxRow && Near(p.first, p.second) > 0) {
                spots.push_back(p);
            }
        }
        rng_.Shuffle(spots);
        // With no bricks at all, first stays above last and the band loop does not run.
        int first = C().Rows();
        int last = -1;
        for (int r = 0; r < C().Rows(); ++r) {
            for (int c = 0; c < C().Cols(); ++c) {
                if (C().IsBrickCell(r, c)) {
                    first = std::min(first, r);
                    last = std::max(last, r);
                }
            }
        }
        last = std::min(last, maxRow);
        int placed = 0;
        size_t next = 0;
        for (int band = 0; band < pairs && first <= last; ++band) {
            // Band b of the rows that hold bricks; the best spot in it is the one most surrounded.
            const int lo = first + (last - first + 1) * band / pairs - 1;
            const int hi = first + (last - first + 1) * (band + 1) / pairs;
            int best = -1;
            for (size_t i = 0; i < spots.size(); ++i) {
                const auto [r, c] = spots[i];
                // Spots were collected before any placement, so both the cell and its mirror are
                // checked again.
                if (r < lo || r > hi || !C().IsEmpty(r, c) || !C().IsEmpty(r, C().Cols() - 1 - c)) {
                    continue;
                }
                if (best < 0 || Near(r, c) > Near(spots[static_cast<size_t>(best)].first, spots[static_cast<size_t>(best)].second)) {
                    best = static_cast<int>(i);
                }
            }
            if (best >= 0) {
                const auto [r, c] = spots[static_cast<size_t>(best)];
                if (C().PlaceMirrored(r, c, codes[next % codes.size()], Composer::Need::Empty, 0.0, fixedRows) > 0) {
                    ++placed;
                    ++next;
                }
            }
        }
        for (const auto& [r, c] : spots) {
            if (placed >= pairs) {
                return placed;
            }
            if (C().PlaceMirrored(r, c, codes[next % codes.size()], Composer::Need::Empty, 0.0, fixedRows) > 0) {
                ++placed;
                ++next;
            }
        }
        for (const auto& [r, c] : Cells(maxRow, true, false)) {
            if (placed >= pairs) {
                break;
            }
            // The cell below must have been reachable when the method started; row 0 has nothing
            // under it and always qualifies.
            const bool lowerEdge = r == 0 || open[static_cast<size_t>((r - 1) * C().Cols() + c)] != 0;
            if (lowerEdge &&
                C().PlaceMirrored(r, c, codes[next % codes.size()], Composer::Need::Plain, 0.0, fixedRows) > 0) {
                ++placed;
                ++next;
            }
        }
        return placed;
    }

    // Obstacles stand in open cells of the rows on the board from the start.
    int PlaceObstacles(const std::vector<int>& codes, int pairs)
    {
        const int maxRow = C().LastFixedRow();
        int placed = 0;
        size_t i = 0;
        for (const auto& [r, c] : Cells(maxRow, false, true)) {
            if (placed >= pairs) {
                break;
            }
            if (C().PlaceMirrored(r, c, codes[i % codes.size()], Composer::Need::Empty, 0.0, true) > 0) {
                ++placed;
                ++i;
            }
        }
        return placed;
    }

    void PlacePortals()
    {
        const int maxRow = C().LastFixedRow();
        auto spots = Cells(maxRow, false, true);
        if (spots.size() < 2) {
            return;
        }
        // Entry low on one side, exit high on the other.
        std::sort(spots.begin(), spots.end());
        const auto entry = spots.front();
        const auto exit = spots.back();
        // The candidates lie in the left half, so the exit is mirrored to the right: column 4
        // becomes 6 on 11 columns. Nothing is placed unless that cell is empty too, so an entry
        // never stands without an exit.
        const int exitCol = C().Cols() - 1 - exit.second;
        if (entry.first == exit.first && exitCol == entry.second) {
            return;
        }
        if (C().IsEmpty(exit.first, exitCol)) {
            C().Place(entry.first, entry.second, 56, 0.0);
            C().Place(exit.first, exitCol, 57, 0.0);
        }
    }

    // Stays at 1 below 16 content rows and reaches 7 at 60, so longer levels can draw more bombs,
    // rockets and the like.
    int Scale() const { return std::max(1, plan_.contentRows / 8); }

    // Intro levels use fixed, mostly higher counts so the new kind is easy to find. The last
    // factor given to ReplacePlain scales the weight taken over from the plain bricks: 1.5 makes
    // iron heavier, 0.8 a bomb lighter.
    void PlaceFeature(Family f)
    {
        const bool intro = plan_.intro == f;
        const int s = Scale();
        switch (f) {
        case Family::Bomb: ReplacePlain({14}, intro ? 4 : 1 + rng_.Range(0, s + 1), false, 0.8); break;
        case Family::LaserBrick:
            ReplacePlain({15, 16, 17}, intro ? 4 : 1 + rng_.Range(0, s + 1), false, 0.8, !intro);
            break;
        case Family::LaserProp: PlaceProps({11, 12, 13}, intro ? 3 : 1); break;
        case Family::Iron: ReplacePlain({18}, intro ? 4 : 1 + rng_.Range(0, 2), true, 1.5); break;
        case Family::IronBlock:
            PlaceObstacles(rng_.Percent(70) ? std::vector<int>{24} : std::vector<int>{24, 23}, intro ? 4 : 1 + rng_.Range(0, 2));
            break;
        case Family::IronShape: {
            std::vector<int> shapes = {100, 102, 94, 103, 101, 95};
            rng_.Shuffle(shapes);
            PlaceObstacles(shapes, intro ? 3 : 1 + rng_.Range(0, 2));
            break;
        }
        case Family::SecondLife: PlaceProps({8}, intro ? 2 : 1); break;
        case Family::Split: PlaceProps({9}, intro ? 2 : 1); break;
        case Family::Shuffle: PlaceProps({10}, intro ? 2 : 1); break;
        case Family::Rocket: ReplacePlain({25, 26}, intro ? 3 : 1 + rng_.Range(0, s / 2 + 1), false, 0.8); break;
        case Family::IceShot: ReplacePlain({27, 28}, intro ? 3 : 1 + rng_.Range(0, s / 2 + 1), false, 0.8); break;
        case Family::IcedBrick: {
            const int lvl = rng_.Range(1, 4);
            // Mixes the drawn ice level with the one below it, but never under 1: a draw of 3
            // gives 3 and 2, a draw of 1 gives 1 twice. Turning inside off scatters them over the
            // shape.
            ReplacePlain({WithIce(1, lvl), WithIce(1, std::max(1, lvl - 1))}, intro ? 5 : 2 + rng_.Range(0, s + 1), true,
                         1.0, false);
            break;
        }
        case Family::Lightning: ReplacePlain({29}, 1 + (intro ? 1 : 0), false, 1.0); break;
        case Family::Lock: {
            const int moving = ReplacePlain({21, 22}, intro ? 2 : 1 + rng_.Range(0, s + 1), false, 1.2);
            // Outside an intro level the fixed pair is only added when at most one moving lock was
            // placed.
            ReplacePlain({19, 20}, intro ? 2 : (moving > 1 ? 0 : 1), true, 1.2);
            break;
        }
        case Family::Rotating: {
            std::vector<int> big = {41, 47, 51};
            std::vector<int> small = {43, 49, 53};
            const int n = intro ? 2 : 1;
            int placed = PlaceObstacles({big[rng_.Below(3)]}, n);
            // The small pieces fill in for the big ones that found no room.
            if (placed < n) {
                PlaceObstacles({small[rng_.Below(3)]}, n - placed);
            }
            break;
        }
        case Family::Shooter: PlaceObstacles({45}, intro ? 2 : 1); break;
        case Family::BlackHole: PlaceObstacles({55}, intro ? 2 : 1); break;
        case Family::Portal: PlacePortals(); break;
        case Family::PowerBall: PlaceProps({60, 61, 62}, intro ? 3 : 1); break;
        case Family::LaserBall: PlaceProps({63, 64, 65}, intro ? 3 : 1); break;
        case Family::BombBall: PlaceProps({66, 67, 68}, intro ? 3 : 1); break;
        case Family::AroundBall: PlaceProps({69}, intro ? 2 : 1); break;
        case Family::BigBomb: ReplacePlain({31}, intro ? 2 : 1, false, 0.6); break;
        case Family::GiantBomb: {
            // Centred when the shape allows it, else a mirrored pair.
            const int maxRow = C().Rows() - 3;
            bool done = false;
            for (int r = 0; r <= maxRow && !done; ++r) {
                if (C().CanPlace(r, cx_ - 1, 32, Composer::Need::Plain)) {
                    done = C().PlaceMirrored(r, cx_ - 1, 32, Composer::Need::Plain, 0.5) > 0;
                }
            }
            if (!done) {
                ReplacePlain({32}, 1, false, 0.5);
            }
            break;
        }
        // Gift comes through here on its intro level, since MakePlan lists it as a feature;
        // PlaceExtras places it.
        default: break;
        }
    }

    void PlaceBallProps()
    {
        const int n = plan_.number;
        if (n < 3) {
            return;
        }
        // 21 content rows give 3 placements, and a milestone adds one.
        int pairs = std::max(1, plan_.contentRows / 7) + (plan_.milestone ? 1 : 0);
        if (plan_.intro == Family::AddBall) {
            pairs = 3;
        }
        std::vector<int> codes = {6};
        if (plan_.intro == Family::AddBallMore) {
            codes = {58, 59};
            pairs = 2;
        } else if (Known(plan_, Family::AddBallMore) && plan_.intro == Family::Count) {
            // The codes are used in turn, so two of every three props stay 6, and the newer kind
            // needs a second placement to appear.
            codes = {6, rng_.Percent(60) ? 58 : 59, 6};
        }
        PlaceProps(codes, pairs);
    }

    void PlaceExtras()
    {
        const int n = plan_.number;
        if (plan_.intro == Family::DiamondProp) {
            PlaceProps({7}, 3);
        } else if (plan_.milestone && n >= 10 && plan_.intro == Family::Count) {
            // Milestones get no diamond bricks from the game; they pay in diamonds here.
            PlaceProps({7}, 1);
        }
        if (plan_.intro == Family::Gift || (plan_.intro == Family::Count && Known(plan_, Family::Gift) && rng_.Percent(12))) {
            // One gift, on the centre line when a shot reaches a cell there.
            int bestRow = -1;
            for (const auto& [r, c] : C().ReachableEmpty()) {
                // Only a strictly better cell replaces the best one, so among equals the lowest
                // row wins.
                if (c == cx_ && C().Cols() % 2 == 1 && Near(r, c) > 0 && (bestRow < 0 || Near(r, c) > Near(bestRow, c))) {
                    bestRow = r;
                }
            }
            if (bestRow < 0 && C().Cols() % 2 == 1) {
                // Else in the lowest centre brick that a shot meets first.
                const auto open = C().ReachableEmpty();
                for (int r = 0; r < C().Rows() && bestRow < 0; ++r) {
                    const bool below = r == 0 || std::find(open.begin(), open.end(), std::make_pair(r - 1, cx_)) != open.end();
                    if (C().IsPlain(r, cx_) && below) {
                        bestRow = r;
                    }
                }
            }
            if (bestRow >= 0) {
                C().Place(bestRow, cx_, 37, 0.0);
            } else {
                // Reached when the centre column offers no cell; the gift then usually comes as a
                // mirrored pair.
                PlaceProps({37}, 1);
            }
        }
    }

    // From level 6 on, keeps at least one brick of code 1 if a suitable piece exists. Large, fixed
    // and iced bricks are passed over. Only the code changes; the weight stays, so hit points are
    // still scaled from it.
    void EnsurePlain()
    {
        if (plan_.number <= 5 || C().CountCode(1) > 0) {
            return;
        }
        // Turn the first one-cell brick (and its mirror image) back into a plain brick.
        Grid& g = C().grid();
        for (int r = 0; r < g.rows; ++r) {
            for (int c = 0; c < g.cols; ++c) {
                const int t = g.At(r, c).type;
                const PieceInfo* p = t ? FindPiece(SplitIce(t).base) : nullptr;
                if (p && p->cls == PieceClass::Brick && p->held.size() == 1 && !p->fixed && SplitIce(t).ice == 0) {
                    g.At(r, c).type = 1;
                    const int mc = g.cols - 1 - c;
                    if (g.At(r, mc).type == MirrorCode(t)) {
                        g.At(r, mc).type = 1;
                    }
                    return;
                }
            }
        }
    }

    const Plan& plan_;
    Pcg32& rng_;
    Composer* comp_ = nullptr;
    int cx_ = 5;
    std::vector<std::string> shapes_;
};

} // namespace

// The same number and seed give the same level, because each try seeds its own generator from them
// and the try count. If all 40 tries fail, the last one is returned as it is, so a returned level
// is no proof that it passed the check.
MainLevelInfo BuildMainLevel(int number, uint64_t seed)
{
    MainLevelInfo last;
    for (uint64_t attempt = 0; attempt < 40; ++attempt) {
        Pcg32 rng(MixSeed(seed, static_cast<uint64_t>(number)), 1000 + attempt);
        const Plan plan = MakePlan(number, rng);
        MainBuilder builder(plan, rng);
        last = builder.Build();
        bool introShown = true;
        if (plan.intro != Family::Count) {
            int n = 0;
            for (const Cell& c : last.level.grid.cells) {
                n += (c.type != 0 && FamilyOf(c.type) == plan.intro) ? 1 : 0;
            }
            // Two pieces are the normal minimum, which one mirrored pair meets. A giant bomb or a
            // gift may stand alone on the centre line, so one is enough for them.
            introShown = n >= 2 || (plan.intro == Family::GiantBomb && n >= 1) || (plan.intro == Family::Gift && n >= 1);
        }
        if (introShown && CheckSource(SourceKind::Main, WriteLevelText(last.level), number).empty()) {
            return last;
        }
    }
    return last;
}

} // namespace levelgen
