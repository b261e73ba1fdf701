// Every prop code makes its piece with its size and flags; obstacles turn at their rates, hold
// or let pass falling pieces and bounce balls; stuck and odd balls are handled.
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewPropParent.h"
#include "pieces/RotateShooter.h"
#include "engine/anim/Animation.h"
#include "tests/pieces/PieceFixture.h"

namespace piecetest {
namespace {

// Expected shape and flags of one prop code. Width and height are in cells; fixed is compared with
// isFixed and passable with canSpannable. Code 23 alone is fixed without being passable.
struct PropCase {
  int code;
  int width, height;
  bool fixed, passable;
};

// Builds the expectation table by ranges of codes. The groups add up to 9 + 12 + 2 + 6 + 2 + 5 + 1
// + 6 + 6 + 5 = 54 rows, which the test checks first, so a dropped or doubled row shows up at
// once.
std::vector<PropCase> AllProps() {
  std::vector<PropCase> out;
  for (int code : {6, 7, 8, 9, 10, 11, 12, 13, 37}) out.push_back({code, 1, 1, false, false});
  for (int code = 58; code <= 69; ++code) out.push_back({code, 1, 1, false, false});
  out.push_back({23, 1, 1, true, false});
  out.push_back({24, 1, 1, true, true});
  // Upright bars: the height is the code minus 92, so 94 is two cells high and 99 is seven.
  for (int h = 2; h <= 7; ++h) out.push_back({92 + h, 1, h, true, true});
  out.push_back({100, 2, 1, true, true});
  out.push_back({101, 2, 2, true, true});
  // Flat bars from three cells on: the width is the code minus 99, so 102 is three wide and 106 is
  // seven. Width two is code 100 and does not follow this rule, hence its own line above.
  for (int w = 3; w <= 7; ++w) out.push_back({99 + w, w, 1, true, true});
  out.push_back({107, 3, 3, true, true});
  for (int code : {41, 42, 47, 48, 51, 52}) out.push_back({code, 2, 2, true, true});
  for (int code : {43, 44, 49, 50, 53, 54}) out.push_back({code, 1, 1, true, true});
  for (int code : {45, 46, 55, 56, 57}) out.push_back({code, 1, 1, true, true});
  return out;
}

class Obstacles : public BoardScene {};

TEST_F(Obstacles, EveryPropCodeMakesItsPieceWithItsCellsAndFlags) {
  const std::vector<PropCase> props = AllProps();
  EXPECT_EQ(props.size(), 54u);
  for (const PropCase& c : props) {
    SCOPED_TRACE(c.code);
    // Ice on a prop code is dropped: the prop comes plain.
    NewParent* piece = Place(c.code + (c.code == 7 ? 200 : 0), 2, 1, 1);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->TypeName(), MemberManager::ClassNameOf(c.code));
    EXPECT_EQ(piece->mShapeType, c.code);
    EXPECT_EQ(piece->mCellType, Define::Prop);
    EXPECT_EQ(piece->mLengthX, c.width);
    EXPECT_EQ(piece->mLengthY, c.height);
    EXPECT_EQ(piece->isFixed, c.fixed);
    EXPECT_EQ(piece->canSpannable, c.passable);
    // Must stop the test on a mismatch, because the loop below indexes mGridPoints up to this
    // size.
    ASSERT_EQ(static_cast<int>(piece->mGridPoints.size()), c.width * c.height);
    // Anchor first; upwards, rightwards or row by row from the bottom.
    for (int k = 0; k < c.width * c.height; ++k)
      EXPECT_EQ(piece->mGridPoints[static_cast<size_t>(k)], std::make_pair(2 + k / c.width, 1 + k % c.width)) << k;
    // Each covered cell has to point back at the same piece, not just the anchor. For a 2 by 2
    // piece k = 3 gives row 2 + 1 = 3 and column 1 + 1 = 2.
    for (int k = 0; k < c.width * c.height; ++k) EXPECT_EQ(board->CellAt(2 + k / c.width, 1 + k % c.width)->shapeParent.Get(), piece);
    // The next code is placed on the same anchor, so the piece is taken off and a frame is run
    // before the loop goes on.
    piece->Remove();
    Frames(1);
  }
}

TEST_F(Obstacles, RotatingObstaclesTurnAtTheirRatesAndDirections) {
  struct Case {
    int code;
    float degreesPerSecond;
  };
  const Case cases[] = {{41, -60}, {42, 60}, {43, -90}, {44, 90}, {47, -60}, {48, 60},
                        {49, -90}, {50, 90}, {51, -60}, {52, 60}, {53, -90}, {54, 90}};
  std::vector<std::pair<Case, engine::Transform*>> rotors;
  int column = 0;
  for (const Case& c : cases) {
    // The row follows the sign of the turn: in this table odd codes turn by negative degrees and
    // go to row 2, even codes turn by positive ones and go to row 7.
    NewParent* piece = Place(c.code, c.code % 2 == 0 ? 7 : 2, column % kColumns);
    column += 2;
    ASSERT_NE(piece, nullptr) << c.code;
    rotors.emplace_back(c, piece->transform().Find("Rotor"));
    ASSERT_NE(rotors.back().second, nullptr);
  }
  // Time is counted in fixed steps and not in frames, so the expected angle does not depend on how
  // many steps a frame happens to run. 25 steps for half a second means 0.02 s each.
  const int64_t start = engine::Time::fixedStepCount();
  while (engine::Time::fixedStepCount() < start + 25) Frames(1);  // half a second
  for (auto& [c, rotor] : rotors) {
    SCOPED_TRACE(c.code);
    // The angle may be reported in another full turn than the expected one, so the difference is
    // folded into -180 to 180 first. At -60 degrees per second the target is -30; a reading of 330
    // gives 360, which folds to 0.
    EXPECT_NEAR(std::remainder(rotor->eulerAngles().z - c.degreesPerSecond * 0.5f, 360.0f), 0, 0.5f);
  }
}

// Solid iron keeps the brick at its row. Passable iron lets it through, but the brick cannot end
// on cells the iron occupies, so it lands on the first row below: over code 94, which fills rows 3
// and 4, it goes from row 5 straight to row 2.
TEST_F(Obstacles, FallingBrickStopsAboveSolidIronAndPassesOpenIron) {
  struct Case {
    int iron;
    int brickRow, landsAt;
  };
  // The brick stands right on top of the obstacle at row 3.
  for (Case c : {Case{23, 4, 4}, Case{24, 4, 2}, Case{94, 5, 2}, Case{49, 4, 2}}) {
    SCOPED_TRACE(c.iron);
    ASSERT_TRUE(Reset());
    KeepPlaying();
    Place(c.iron, 3, 4);
    NewParent* brick = Place(1, c.brickRow, 4, 10);
    board->UpdateNextFloor();
    EXPECT_EQ(brick->mGridRow, c.landsAt);
    EXPECT_EQ(board->AnchorAt(3, 4)->mShapeType, c.iron) << "the obstacle never moves";
  }
}

TEST_F(Obstacles, IronLineUnderTheBricksStaysUntilTheTurnEnd) {
  KeepPlaying();
  board->AddBottomIronBrick();
  // Integer division: with an odd number of columns the expected count is rounded down.
  ASSERT_EQ(board->mIronShapeList.size(), static_cast<size_t>(kColumns / 2));
  Frames(10);
  for (auto& iron : board->mIronShapeList) EXPECT_TRUE(iron) << "the dead line leaves iron alone";
  board->UpdateNextFloor();
  EXPECT_TRUE(board->mIronShapeList.empty());
}

TEST_F(Obstacles, BallBouncesOffIronAndTheBlockStays) {
  NewParent* iron = Place(101, 6, 4);
  // Code 101 covers columns 4 and 5, so half a cell to the right of column 4 is the middle of its
  // underside. A ball going straight up there meets a flat face and not a corner.
  NewBall* ball = Shoot(Cell(2, 4) + engine::Vec3{kCell / 2, 0, 0} * Scale(), 90);
  Seconds(0.3f);
  EXPECT_LT(Velocity(ball).y, 0) << "it came back down";
  EXPECT_EQ(board->AnchorAt(6, 4), iron);
}

// Checks both sides of the limit: nothing half a second before kStuckSeconds, one call back by a
// second after it.
TEST_F(Obstacles, BallThatMakesNoProgressIsCalledBackOnce) {
  NewBall* ball = Shoot(Cell(6, 5), 90);
  ball->mRigibody->SetVelocity({0, 0});
  Seconds(NewBall::kStuckSeconds - 0.5f);
  EXPECT_TRUE(returned.empty());
  Seconds(1.5f);
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(returned[0], ball);
  // Another full period passes after the call back; a timer left running on the returned ball
  // would log a second time here.
  Seconds(NewBall::kStuckSeconds + 1);
  EXPECT_EQ(CountLogged("no progress"), 1);
}

// The stuck timer must not run before the shot. The ball is made by hand because it has to wait at
// the launcher first, so the test also passes its own callback that fills the returned list.
TEST_F(Obstacles, BallWaitingAtTheLauncherIsNotCalledBackAndFliesItsShotHome) {
  NewBall* ball = NewBall::Creat();
  ball->InitForNormal(board->mLauncherLine, 1);
  Seconds(NewBall::kStuckSeconds + 1);
  EXPECT_EQ(CountLogged("no progress"), 0) << "standing still before the shot is no fault";
  // The velocity and the callback are handed over before Shoot() lets the ball go.
  ball->InitShoot(ball->GetNewVelocity(80), [this](NewBall* b) { returned.push_back(b); });
  ball->Shoot();
  Seconds(4);
  ASSERT_EQ(returned.size(), 1u) << "back through the bottom";
  EXPECT_EQ(CountLogged("no progress"), 0);
}

// Exit straight above its entry: a ball falling through both circles without ever hitting a brick.
class PortalLoop : public Obstacles {
 protected:
  // The entry is at row 2 and the exit at row 8 of the same column. The ball starts at row 10
  // heading down, passes the exit, reaches the entry and is put back at row 8 with its downward
  // velocity, again and again.
  NewBall* StartLoop() {
    Place(56, 2, 5);
    Place(57, 8, 5);
    return Shoot(Cell(10, 5), 270);
  }
  // True while the ball has not come back and is between rows 1 and 9, one row beyond each portal.
  // A ball that slipped past the entry would soon fall below row 1 and fail this.
  bool Circling(NewBall* ball) const {
    const float y = ball->transform().position().y;
    return returned.empty() && y > Cell(1, 5).y && y < Cell(9, 5).y;
  }
};

// This ball is always moving, so standing still cannot be what ends it; the limit tested is
// kAimlessSeconds, the time without hitting anything.
TEST_F(PortalLoop, BallCirclingWithoutHittingAnythingIsCalledBackOnce) {
  NewBall* ball = StartLoop();
  Seconds(NewBall::kAimlessSeconds - 1);
  EXPECT_TRUE(Circling(ball));
  Seconds(2);
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(returned[0], ball);
  EXPECT_EQ(CountLogged("no progress for 30 s"), 1);
}

// Only flying time may count. With a limit of 30 s the ball flies 15 s, is frozen for 30 s and
// flies 14 s more: 29 s counted although 59 s have passed. Two more seconds bring it to 31 s and
// over the limit.
TEST_F(PortalLoop, PausedTimeDoesNotCountTowardsTheCallBack) {
  NewBall* ball = StartLoop();
  Seconds(NewBall::kAimlessSeconds / 2);
  ball->Freeze();
  Seconds(NewBall::kAimlessSeconds);
  ball->ContinueShoot();
  Seconds(NewBall::kAimlessSeconds / 2 - 1);
  EXPECT_TRUE(Circling(ball));
  Seconds(2);
  EXPECT_EQ(returned.size(), 1u);
}

TEST_F(Obstacles, BallBoxedInByBricksKeepsHittingThemAndIsNeverCalledBack) {
  // Bricks stand only on the rim of a 5 by 5 square, 16 in all, around a free space of 3 by 3.
  // Their high value of 99 matters: a brick that broke would open a way out.
  for (int r = 4; r <= 8; ++r)
    for (int c = 3; c <= 7; ++c)
      if (r == 4 || r == 8 || c == 3 || c == 7) Place(1, r, c, 99);
  NewBall* ball = Shoot(Cell(6, 5), 35);
  Seconds(NewBall::kAimlessSeconds + 10);
  EXPECT_EQ(CountLogged("no progress"), 0);
  EXPECT_TRUE(returned.empty());
  const engine::Vec3 at = ball->transform().position();
  EXPECT_TRUE(at.x > Cell(6, 3).x && at.x < Cell(6, 7).x && at.y > Cell(4, 5).y && at.y < Cell(8, 5).y) << "still inside";
}

// The bar may push the ball away or the ball may be called back; both are accepted. The ball
// starts 0.4 cell above the centre of the 2 by 2 piece, so being more than one cell from that
// centre means it really moved.
TEST_F(Obstacles, TurningBarMeetingAStillBallNeitherLosesNorHoldsIt) {
  Place(47, 5, 4);
  // In the sweep of the bar, a little off its centre.
  NewBall* ball = Shoot(Cell(5, 4) + engine::Vec3{kCell / 2, kCell * 0.9f, 0} * Scale(), 90);
  ball->mRigibody->SetVelocity({0, 0});
  Seconds(NewBall::kStuckSeconds + 1);
  const bool movedOff = (ball->transform().position() - (Cell(5, 4) + engine::Vec3{kCell / 2, kCell / 2, 0} * Scale())).Length() > kCell * Scale();
  EXPECT_TRUE(movedOff || returned.size() == 1u);
}

TEST_F(Obstacles, BallShotIntoAWallCornerComesOutInsideTheBoard) {
  auto* shooter = dynamic_cast<pieces::RotateShooter*>(Place(45, kRows - 1, 0));
  Frames(1);
  // The rotor would go on turning and overwrite the angle set next, so its animation is stopped
  // first, after one frame in which it has started.
  shooter->mRotate->GetComponent<engine::Animation>()->Stop();
  shooter->mRotate->SetLocalEulerAngles({0, 0, 45});  // leaves at 135 degrees, into the top-left corner
  NewBall* ball = Shoot(Cell(kRows - 1, 3), 180);
  const engine::Vec3 low = Cell(0, 0) - engine::Vec3{kCell, 2 * kCell, 0} * Scale();
  const engine::Vec3 high = Cell(kRows + 1, kColumns - 1) + engine::Vec3{kCell, kCell, 0} * Scale();
  // The position is checked after each frame, since a ball that left the board for a moment and
  // came back would pass a check made only at the end.
  for (int f = 0; f < 180; ++f) {
    Frames(1);
    const engine::Vec3 at = ball->transform().position();
    ASSERT_TRUE(at.x > low.x && at.x < high.x && at.y > low.y && at.y < high.y) << "frame " << f;
  }
  EXPECT_TRUE(Velocity(ball).Length() > 1 || ball->isRecycled) << "still flying, or back";
}

// The stray object has the ball layer and a collider but no NewBall component, so the black hole
// cannot treat it as a ball. It must still count as used and leave when the turn ends.
TEST_F(Obstacles, BlackHoleMeetingSomethingThatIsNotABall) {
  KeepPlaying();
  auto* hole = dynamic_cast<NewPropParent*>(Place(55, 5, 5));
  engine::SceneObject* stray = engine::SceneObject::Create("Stray");
  stray->SetLayer(LayerManager::kLayerBall);
  auto* body = stray->AddComponent<engine::Rigidbody2D>();
  // Without gravity the object stays on the hole instead of falling away.
  body->SetGravityScale(0);
  stray->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
  body->SetPosition(Cell(5, 5).xy());
  Frames(4);
  EXPECT_TRUE(hole->mUpdate) << "used all the same";
  board->UpdateNextFloor();
  EXPECT_EQ(board->AnchorAt(5, 5), nullptr);
}

}  // namespace
}  // namespace piecetest
