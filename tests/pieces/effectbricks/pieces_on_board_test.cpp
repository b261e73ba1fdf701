// Every special code makes its piece on a real board, with the family, the flags and the cells
// the board moves and tests; triangles bounce balls off their slanted side by the physics.
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "gameplay/LayerManager.h"
#include "gameplay/MemberManager.h"
#include "tests/pieces/effectbricks/EffectBoardFixture.h"

namespace special {
namespace {

struct Made {
  int code;
  const char* cls;
  int type;
  bool fixed;
  int cells;
};

const Made kMade[] = {
    {2, "NewBrickTriangle1", Define::common, false, 1},  {3, "NewBrickTriangle2", Define::common, false, 1},
    {4, "NewBrickTriangle3", Define::common, false, 1},  {5, "NewBrickTriangle4", Define::common, false, 1},
    {14, "NewBrickBomb", Define::laser, false, 1},       {15, "NewBrickRowLaser", Define::laser, false, 1},
    {16, "NewBrickColumnLaser", Define::laser, false, 1}, {17, "NewBrickCrossLaser", Define::laser, false, 1},
    {18, "NewBrickIron", Define::iron, true, 1},         {19, "NewBrickIronFixedClose", Define::iron, true, 1},
    {20, "NewBrickIronFixedOpen", Define::iron, true, 1}, {21, "NewBrickIronUnFixedClose", Define::iron, false, 1},
    {22, "NewBrickIronUnFixedOpen", Define::iron, false, 1}, {25, "NewBrickRocketOne", Define::rocket, false, 1},
    {26, "NewBrickRocketFive", Define::rocket, false, 1}, {27, "NewBrickIceOne", Define::ice, false, 1},
    {28, "NewBrickIceFive", Define::ice, false, 1},      {29, "NewBrickLightning", Define::lightning, false, 1},
    {30, "NewBrickAddCoin", Define::common, false, 1},   {31, "NewBrickBigBoom", Define::bigBoom, false, 4},
    {32, "NewBrickGiantBoom", Define::bigBoom, false, 9}, {33, "NewBrickTriangleBig1", Define::big, false, 3},
    {34, "NewBrickTriangleBig2", Define::big, false, 4},  {35, "NewBrickTriangleBig3", Define::big, false, 4},
    {36, "NewBrickTriangleBig4", Define::big, false, 3},
};

TEST_F(SpecialBoardTest, EveryCodeMakesItsPieceOnTheBoard) {
  for (const Made& m : kMade) {
    SCOPED_TRACE(m.cls);
    Lay({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {m.code, 0, 0, 0}}, 4);
    NewBrickParent* b = Brick(3, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TypeName(), m.cls);
    EXPECT_EQ(b->mShapeType, m.code);
    EXPECT_EQ(b->brickType, m.type);
    EXPECT_EQ(b->isFixed, m.fixed);
    EXPECT_EQ(static_cast<int>(b->mGridPoints.size()), m.cells);
    for (const auto& [r, c] : b->mGridPoints) EXPECT_EQ(board->CellAt(r, c)->shapeParent.Get(), b);
    EXPECT_EQ(Logged("no piece class"), 0);
  }
}

TEST_F(SpecialBoardTest, BigBombsNeverCarryIceAndTrianglesTakeTheirOwnOverlay) {
  Lay({{0, 0, 0, 0, 0}, {231, 0, 202, 0, 633}, {0, 0, 0, 0, 0}}, 5);
  auto* bomb = Brick(1, 0);
  ASSERT_NE(bomb, nullptr);
  EXPECT_FALSE(bomb->HasIce());
  EXPECT_FALSE(bomb->isFixed);
  auto* small = Brick(1, 2);
  auto* big = Brick(1, 4);
  ASSERT_TRUE(small && big);
  ASSERT_TRUE(small->HasIce() && big->HasIce());
  EXPECT_TRUE(small->iceBarrier->isTriangle);
  EXPECT_FLOAT_EQ(small->iceBarrier->mTriangle->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(big->iceBarrier->mTriangle->transform().localScale().x, 2.03125f);
  EXPECT_EQ(big->iceBarrier->transform().localPosition().xy(), big->GetCenterLocalPosition().xy());
  EXPECT_EQ(small->iceBarrier->transform().localPosition().xy(), engine::Vec2(0, 0));
}

// A small circle cast at the slanted side, from outside the triangle towards its centre.
struct Slant {
  int code;
  engine::Vec2 from;     // offset from the centre of the box, in cells
  engine::Vec2 normal;   // of the slanted side
};

constexpr float kD = 0.70710678f;
const Slant kSlants[] = {
    {2, {-0.6f, 0.6f}, {-kD, kD}},  {3, {-0.6f, -0.6f}, {-kD, -kD}}, {4, {0.6f, -0.6f}, {kD, -kD}},
    {5, {0.6f, 0.6f}, {kD, kD}},    {33, {-0.6f, 0.6f}, {-kD, kD}},  {34, {-0.6f, -0.6f}, {-kD, -kD}},
    {35, {0.6f, -0.6f}, {kD, -kD}}, {36, {0.6f, 0.6f}, {kD, kD}},
};

TEST_F(SpecialBoardTest, TrianglesTurnBallsOffTheirSlantedSide) {
  for (const Slant& s : kSlants) {
    SCOPED_TRACE(s.code);
    Lay({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, s.code, 0, 0}, {0, 0, 0, 0}}, 4);
    NewBrickParent* b = Brick(2, 1);
    ASSERT_NE(b, nullptr);
    const int cells = b->mLengthX;
    const engine::Vec3 centre = b->GetCenterWorldPosition();
    const engine::Vec2 from = centre.xy() + s.from * (NewParent::kCellSize * cells);
    const engine::Vec2 dir = (centre.xy() - from).Normalized();
    engine::RaycastHit2D hit =
        engine::Physics2D::CircleCast(from, 4, dir, 500, 1 << LayerManager::kLayerBrick);
    ASSERT_TRUE(hit.valid());
    EXPECT_EQ(hit.collider->GetComponentInParent<NewBrickParent>(), b);
    EXPECT_NEAR(hit.normal.x, s.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, s.normal.y, 1e-3f);
    // It touched the slant through the middle of the box, not the corner of a square.
    EXPECT_NEAR((hit.point - centre.xy()).Length(), 0, 1.0f);
  }
}

TEST_F(SpecialBoardTest, BigTriangleLeavesItsCutCellToOtherPieces) {
  // Big1 leaves its upper left cell free: a brick stands there; Big2 holds its empty corner.
  Lay({{1, 0, 0, 0, 0}, {33, 0, 34, 0, 0}, {0, 0, 0, 0, 0}}, 5);
  EXPECT_NE(Brick(0, 0), nullptr);
  EXPECT_EQ(board->CellAt(rows - 1, 0)->shapeParent.Get(), Brick(0, 0));
  EXPECT_EQ(board->CellAt(rows - 2, 2)->shapeParent.Get(), Brick(1, 2));
  EXPECT_EQ(board->CellAt(rows - 1, 3)->shapeParent.Get(), Brick(1, 2));
  // A floor step of the big triangle is tested against its held cells only: both move down.
  NewParent* tri = At(1, 0);
  NewParent* above = At(0, 0);
  board->UpdateNextFloor();
  Frames(20);
  EXPECT_EQ(tri->mGridRow, rows - 3);
  EXPECT_EQ(above->mGridRow, rows - 2);
  EXPECT_EQ(board->CellAt(rows - 2, 0)->shapeParent.Get(), above);
}

}  // namespace
}  // namespace special
