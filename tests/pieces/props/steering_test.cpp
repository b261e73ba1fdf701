// Ball-steering props on a real board: second life, split, shuffle, the lasers, the shooters,
// black holes, portals and the cross wall, with their removal at the turn end.
#include <cmath>

#include "engine/anim/Animation.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewPropParent.h"
#include "pieces/NewBlackholeCrossEnter.h"
#include "pieces/NewCrossWall.h"
#include "pieces/RotateShooter.h"
#include "tests/pieces/PieceFixture.h"

namespace piecetest {
namespace {

class Steering : public BoardScene {
 protected:
  // Flight direction in degrees: 0 is right, 90 is up, and the result lies between -180 and 180.
  static float Heading(NewBall* ball) {
    const engine::Vec2 v = Velocity(ball);
    return std::atan2(v.y, v.x) * engine::kRad2Deg;
  }
  static float Speed(NewBall* ball) { return Velocity(ball).Length(); }
  // Gives -1 where no brick is anchored, so a destroyed or missing brick fails the comparison
  // instead of crashing the test.
  int RankAt(int row, int column) const {
    auto* b = dynamic_cast<NewBrickParent*>(board->AnchorAt(row, column));
    return b ? b->mRank : -1;
  }
};

TEST_F(Steering, SecondLifeOncePerBallAndThePropLeavesAtTheTurnEnd) {
  KeepPlaying();
  Place(8, 5, 5);
  NewBall* ball = ShootUpThrough(5, 5);
  Frames(10);
  EXPECT_TRUE(ball->isDoubleLife);
  EXPECT_EQ(ball->mRank, 2);
  // Through it again (from above, going down): still one second life.
  ball->ChangePosition(Cell(6, 5) + engine::Vec3{0, kCell, 0} * Scale());
  // -90 sends the ball straight down through the prop it has already used.
  ball->mRigibody->SetVelocity(ball->GetNewVelocity(-90));
  Frames(10);
  EXPECT_EQ(ball->mRank, 2);
  NewBall* second = ShootUpThrough(5, 5);
  Frames(10);
  EXPECT_EQ(second->mRank, 2) << "another ball gets its own";
  EXPECT_NE(board->AnchorAt(5, 5), nullptr) << "the prop stays for the rest of the shot";
  board->UpdateNextFloor();
  EXPECT_EQ(board->AnchorAt(5, 5), nullptr);
  // The prop is not fixed and could step down a row at the turn end, so an empty row 5 alone would
  // not prove that it left.
  EXPECT_EQ(board->AnchorAt(4, 5), nullptr);
}

TEST_F(Steering, SplitOnceAndASplitBallIsNotSplitAgain) {
  Place(9, 5, 5);
  NewBall* ball = ShootUpThrough(5, 5);
  Frames(10);
  EXPECT_TRUE(ball->isFaker);
  EXPECT_FLOAT_EQ(ball->transform().lossyScale().x, board->mLauncherLine->lossyScale().x * NewBall::kFakerScale);
  EXPECT_EQ(screen->fakerCalls, 1) << "the launcher releases the other half";
  NewBall* copy = ShootUpThrough(5, 5);
  // Marks the ball as already split by hand, because here the screen only counts the request and
  // no other half is released.
  copy->isFaker = true;
  Frames(10);
  EXPECT_EQ(screen->fakerCalls, 1);
}

// Six balls sample the random turn, each starting at 90 degrees. The bounds are uneven on purpose:
// with half a degree of slack a turn of -60 passes and 59 passes, but 60 does not.
TEST_F(Steering, ShuffleTurnsEveryBallWithinSixtyDegreesAtTheGameSpeed) {
  KeepPlaying();
  Place(10, 5, 5);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    NewBall* ball = ShootUpThrough(5, 5);
    Frames(8);
    const float turn = Heading(ball) - 90;
    EXPECT_GE(turn, -60.5f);
    EXPECT_LT(turn, 59.5f);
    EXPECT_NEAR(Speed(ball), UIControl::kBallSpeed, 1e-3f);
    // Takes the ball out of play so that it cannot come back to the prop or disturb the next one.
    ball->gameObject()->SetActive(false);
  }
  board->UpdateNextFloor();
  EXPECT_EQ(board->AnchorAt(4, 5), nullptr) << "used: gone at the turn end";
}

TEST_F(Steering, LasersStrikeTheirRowColumnOrBothOncePerBall) {
  struct Case {
    int code;
    bool row, column;
  };
  for (Case c : {Case{11, true, false}, Case{12, false, true}, Case{13, true, true}}) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(Reset());
    Place(c.code, 5, 5);
    Place(1, 5, 1, 10);   // same row
    Place(1, 9, 5, 10);   // same column
    Place(1, 8, 8, 10);   // neither
    // One layer of ice adds 200 to a code, so 601 is the plain brick 1 under three layers. It
    // stands in the struck column, so for codes 12 and 13 only the ice can explain why it keeps
    // its 10.
    Place(601, 2, 5, 10); // same column, frozen at full ice: takes nothing
    // Three balls through the prop: three strikes of power 1.
    for (int k = 0; k < 3; ++k) {
      // Stopped once past the prop, before it reaches a brick itself.
      NewBall* ball = Shoot(Cell(4, 5), 90);
      Frames(4);
      ball->gameObject()->SetActive(false);
    }
    // Three strikes of power 1 take a brick from 10 to 7. A laser that struck only for the first
    // ball would leave 9.
    EXPECT_EQ(RankAt(5, 1), c.row ? 7 : 10);
    EXPECT_EQ(RankAt(9, 5), c.column ? 7 : 10);
    EXPECT_EQ(RankAt(8, 8), 10);
    EXPECT_EQ(RankAt(2, 5), 10);
  }
}

// The rotor's zero points up, so a ball leaves at the rotor angle plus 90: -45 gives 45. The ball
// always arrives heading right, which differs from each expected heading.
TEST_F(Steering, ShooterSendsBallsAlongItsRotor) {
  struct Case {
    float rotor, heading;
  };
  for (Case c : {Case{0, 90}, Case{90, 180}, Case{-45, 45}}) {
    SCOPED_TRACE(c.rotor);
    ASSERT_TRUE(Reset());
    auto* shooter = dynamic_cast<pieces::RotateShooter*>(Place(45, 5, 5));
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(shooter->isFixed && shooter->canSpannable);
    Frames(1);  // the rotor starts turning on its first frame
    // Stopped before the angle is set, or the animation would turn the rotor on before the ball
    // arrives.
    shooter->mRotate->GetComponent<engine::Animation>()->Stop();
    shooter->mRotate->SetLocalEulerAngles({0, 0, c.rotor});
    NewBall* ball = Shoot(Cell(5, 2), 0);
    Frames(9);
    EXPECT_NEAR(std::remainder(Heading(ball) - c.heading, 360.0f), 0, 0.5f);
    EXPECT_NEAR(Speed(ball), UIControl::kBallSpeed, 1e-3f);
    ball->gameObject()->SetActive(false);
    EXPECT_NE(board->AnchorAt(5, 5), nullptr) << "the shooter stays";
  }
}

// Clockwise is a falling angle, and local angles are read from 0 to 360, so code 45 is compared
// with 360 minus the part turned. In half a second that part is 0.5 / kTurnSeconds of a circle;
// two degrees of slack cover the frame timing.
TEST_F(Steering, ShooterRotorsTurnTheWayTheirNamesSay) {
  auto* clockwise = dynamic_cast<pieces::RotateShooter*>(Place(45, 5, 3));
  auto* counter = dynamic_cast<pieces::RotateShooter*>(Place(46, 5, 7));
  Seconds(0.5f);
  const float a = clockwise->mRotate->localEulerAngles().z, b = counter->mRotate->localEulerAngles().z;
  EXPECT_NEAR(a, 360 - 0.5f / pieces::RotateShooter::kTurnSeconds * 360, 2);
  EXPECT_NEAR(b, 0.5f / pieces::RotateShooter::kTurnSeconds * 360, 2);
}

TEST_F(Steering, BlackHoleSwallowsEveryBallAndLeavesAtTheTurnEnd) {
  KeepPlaying();
  Place(55, 5, 5);
  NewBall* a = ShootUpThrough(5, 5);
  NewBall* b = ShootUpThrough(5, 5);
  Frames(10);
  // Swallowed balls must go through the same return callback as balls that reach the bottom.
  ASSERT_EQ(returned.size(), 2u) << "both count as back";
  for (NewBall* ball : {a, b}) {
    EXPECT_TRUE(ball->isRecycled);
    EXPECT_FALSE(ball->gameObject()->activeSelf());
  }
  EXPECT_NE(board->AnchorAt(5, 5), nullptr);
  board->UpdateNextFloor();
  EXPECT_EQ(board->AnchorAt(5, 5), nullptr) << "fixed, so it does not step down first";
}

// The entry changes only the position. The ball appears at the exit and flies on upwards, so its
// height is checked only from below while its heading must still be 90.
TEST_F(Steering, PortalMovesBallsToItsExitWithTheirVelocity) {
  Place(56, 3, 2);
  Place(57, 8, 8);
  NewBall* ball = ShootUpThrough(3, 2);
  Frames(8);
  const engine::Vec3 at = ball->transform().position();
  EXPECT_NEAR(at.x, Cell(8, 8).x, 0.3f);
  EXPECT_GT(at.y, Cell(8, 8).y - 0.1f);
  EXPECT_NEAR(Heading(ball), 90, 1e-3f);
  // A ball that enters the exit on its own is not sent back.
  NewBall* other = ShootUpThrough(8, 8);
  Frames(8);
  EXPECT_GT(other->transform().position().y, Cell(8, 8).y);
  EXPECT_NEAR(other->transform().position().x, Cell(8, 8).x, 1e-3f);
}

// The first ball finds no exit, and that result sticks: an exit added afterwards is not picked up
// by this entry. The unchanged column of the second ball shows it.
TEST_F(Steering, PortalWithoutExitDoesNothingEvenAfterAnExitIsAdded) {
  Place(56, 3, 2);
  NewBall* ball = ShootUpThrough(3, 2);
  Frames(8);
  EXPECT_NEAR(ball->transform().position().x, Cell(3, 2).x, 1e-3f);
  Place(57, 8, 8);
  NewBall* later = ShootUpThrough(3, 2);
  Frames(8);
  EXPECT_NEAR(later->transform().position().x, Cell(3, 2).x, 1e-3f);
}

// An exit that was found and then removed is different from one never found: here the entry
// searches again.
TEST_F(Steering, PortalWhoseExitIsGoneLooksForAnother) {
  Place(56, 3, 2);
  NewParent* first = Place(57, 8, 8);
  // This ball makes the entry find the first exit. Without it the entry would have nothing to lose
  // and the test would only cover a first search.
  ShootUpThrough(3, 2)->gameObject();
  Frames(8);
  first->Remove();
  // Lets the removal finish before the new exit is placed and the next ball is shot.
  Frames(1);
  Place(57, 9, 1);
  NewBall* ball = ShootUpThrough(3, 2);
  Frames(8);
  EXPECT_NEAR(ball->transform().position().x, Cell(9, 1).x, 0.3f);
}

TEST_F(Steering, GiftPortalPairGoesTogether) {
  Place(57, 9, 0);  // the level's own exit, found first by a board search
  // Fills row 3 except column 4 with bricks.
  for (int c = 0; c < kColumns; ++c)
    if (c != 4) Place(1, 3, c, 50);
  board->AddBlackHole();
  ASSERT_EQ(board->mBlackHoleList.size(), 2u);
  // The list holds the entry first and its exit second; the shot and the check below depend on
  // that order.
  NewParent* entry = board->mBlackHoleList[0].Get();
  NewParent* exit = board->mBlackHoleList[1].Get();
  NewBall* ball = Shoot(entry->GetCenterWorldPosition() - engine::Vec3{0, kCell, 0} * Scale(), 90);
  Frames(6);
  // The ball must come out at the partner exit, not at the level's exit in column 0 that a board
  // search would meet first.
  EXPECT_NEAR(ball->transform().position().x, exit->GetCenterWorldPosition().x, 0.3f);
  board->UpdateNextFloor();
  EXPECT_TRUE(board->mBlackHoleList.empty());
}

TEST_F(Steering, CrossWallLiftsRisingBallsOnly) {
  board->AddCrossWall();
  ASSERT_TRUE(board->mNewCrossWall);
  auto* wall = board->mNewCrossWall->GetComponent<NewCrossWall>();
  const float wallY = wall->transform().position().y;
  const float exitY = wall->mExit->transform().position().y;
  NewBall* up = Shoot({0.3f, wallY - 0.4f, 0}, 90);
  NewBall* down = Shoot({-0.3f, wallY + 0.4f, 0}, -90);
  Frames(6);
  // The wall changes only the height: the rising ball reaches the exit's level but keeps its x of
  // 0.3, unlike a portal, which also moves it to another column.
  EXPECT_GT(up->transform().position().y, exitY - 0.05f) << "jumped to the exit's height";
  EXPECT_NEAR(up->transform().position().x, 0.3f, 1e-3f);
  EXPECT_LT(down->transform().position().y, wallY) << "passed downwards";
}

}  // namespace
}  // namespace piecetest
