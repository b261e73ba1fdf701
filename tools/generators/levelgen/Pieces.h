#pragma once

#include <string>
#include <utility>
#include <vector>

namespace levelgen {

enum class PieceClass { Brick, Prop };

// Piece families: the unit in which kinds are introduced and summarised.
enum class Family {
    Plain,
    Wide,
    Tall,
    Square,
    AddBall,
    AddBallMore,
    DiamondProp,
    Triangle,
    Gift,
    Bomb,
    LaserBrick,
    LaserProp,
    Iron,
    IronBlock,
    IronShape,
    SecondLife,
    Split,
    Shuffle,
    Rocket,
    IceShot,
    IcedBrick,
    Lightning,
    Lock,
    Rotating,
    Shooter,
    BlackHole,
    Portal,
    PowerBall,
    LaserBall,
    BombBall,
    AroundBall,
    BigBomb,
    GiantBomb,
    BigTriangle,
    Count
};

struct PieceInfo {
    int code = 0;
    PieceClass cls = PieceClass::Brick;
    int width = 1;
    int height = 1;
    bool fixed = false;
    bool passable = false;
    Family family = Family::Plain;
    // Cells the piece holds as (row offset, column offset), anchor first.
    std::vector<std::pair<int, int>> held;
};

const PieceInfo* FindPiece(int baseCode);

struct SplitCode {
    int base = 0;
    int ice = 0;
};
// 201..400 carry one layer of ice, 401..600 two, 601..800 three.
SplitCode SplitIce(int code);
inline int WithIce(int base, int ice) { return base + 200 * ice; }

// The code that looks the same from the other side of the board.
int MirrorCode(int code);

const char* FamilyName(Family f);

// Family of a cell code, ice included (iced bricks count as their own family).
Family FamilyOf(int code);

// Level at which a family is first shown on the board.
int IntroLevel(Family f);

} // namespace levelgen
