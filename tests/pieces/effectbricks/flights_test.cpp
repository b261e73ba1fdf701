// Rocket and ice bricks on a real board: their flights leave the dead brick, fly on their path
// under the target and land where the target stands on arrival; a target that is gone, or an
// undo, ends a flight without arrival.
#include <cmath>

#include "gameplay/IceBarrier.h"
#include "pieces/EffectIce.h"
#include "pieces/EffectRocket.h"
#include "pieces/EffectRocketBoom.h"
#include "tests/pieces/effectbricks/EffectBoardFixture.h"

namespace special {
namespace {

// Finds flights by component type across the scene, since a flight hangs under its target brick
// and not under one fixed parent.
template <class T>
std::vector<T*> Flights() {
  return engine::FindObjectsOfType<T>();
}

TEST_F(SpecialBoardTest, RocketFliesToItsTargetAndDestroysIt) {
  Lay({{0, 0, 0, 0, 1},
       {0, 0, 0, 0, 0},
       {25, 0, 0, 0, 0}},
      5);
  NewBrickParent* target = Brick(0, 4);
  // The reference turns null once the brick is destroyed, which the raw pointer can't show.
  engine::Ref<NewBrickParent> targetRef(target);
  const engine::Vec3 start = Brick(2, 0)->transform().position();
  // Read before the launch, because the target no longer exists when its position is compared at
  // the end.
  const engine::Vec3 end = target->GetCenterWorldPosition();
  Break(Brick(2, 0));
  std::vector<EffectRocket*> rockets = Flights<EffectRocket>();
  ASSERT_EQ(rockets.size(), 1u);
  engine::Ref<EffectRocket> rocket(rockets[0]);
  EXPECT_EQ(rocket->transform().parent(), &target->transform());
  // The target is claimed at launch, long before the hit: tagged, aimed at and taken out of play
  // while it still stands.
  EXPECT_TRUE(target->isHitTag);
  EXPECT_FALSE(target->isActive);
  EXPECT_TRUE(target->mAimTarget);
  EXPECT_EQ(engine::AudioLog::Count("rocket_shoot"), 1);
  // On the way it stays between the two bricks and comes ever closer to the target.
  float last = 1e9f;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    // Leaves the loop on landing, before a destroyed rocket's position could be read.
    if (!rocket || !rocket->isPlaying) break;
    const engine::Vec3 p = rocket->transform().position();
    EXPECT_GE(p.x, start.x - 1);
    EXPECT_LE(p.x, end.x + 1);
    const float d = (p.xy() - end.xy()).Length();
    // The distance may not grow from one frame to the next; 0.01 only absorbs rounding.
    EXPECT_LE(d, last + 0.01f);
    last = d;
  }
  Frames(10);
  EXPECT_FALSE(targetRef);
  EXPECT_EQ(Bricks(), 0);
  // 10 for the rocket brick and 20 for its target, the second kill of the same count.
  EXPECT_EQ(board->mCurrentScore, 30);
  EXPECT_EQ(engine::AudioLog::Count("rocket_crush"), 1);
  EXPECT_EQ(engine::FindObjectsOfType<EffectRocketBoom>().size(), 1u);
  ASSERT_FALSE(FlyTexts().empty());
  EXPECT_EQ(FlyTexts().back().text, "+20");
  EXPECT_EQ(FlyTexts().back().at.xy(), end.xy());
  EXPECT_FALSE(rocket);
  EXPECT_GE(screen->winChecks, 1);
}

TEST_F(SpecialBoardTest, FlightLandsWhereItsTargetStandsOnArrival) {
  Lay({{0, 0, 0, 1},
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {25, 0, 0, 0}},
      4);
  engine::Ref<NewBrickParent> target(Brick(0, 3));
  const engine::Vec3 before = target->GetCenterWorldPosition();
  Break(Brick(3, 0));
  std::vector<EffectRocket*> rockets = Flights<EffectRocket>();
  ASSERT_EQ(rockets.size(), 1u);
  engine::Ref<EffectRocket> rocket(rockets[0]);
  // 18 frames, so the rocket is in the air when the board moves.
  Seconds(0.3f);
  // The board steps down while the rocket flies.
  board->UpdateNextFloor();
  engine::Vec3 at, after;
  for (int frame = 0; frame < 70 && rocket; ++frame) {
    // Sampled before each frame runs, so after the landing both values still hold the last moment
    // when rocket and target existed.
    if (rocket->isPlaying && target) {
      at = rocket->transform().position();
      after = target->GetCenterWorldPosition();
    }
    Frames(1);
  }
  EXPECT_FALSE(target);
  // The target has moved down by at least one floor step, so a landing at its old place would fail
  // the distance check below.
  EXPECT_LT(after.y, before.y - NewParent::kFloorOffset + 1e-3f);
  // Its last frame in the air is a few units short of where the target stood then.
  EXPECT_LT((at.xy() - after.xy()).Length(), 12.0f);
  EXPECT_EQ(engine::AudioLog::Count("rocket_crush"), 1);
  // The floor step began a new count of bricks broken.
  EXPECT_EQ(board->mCurrentScore, 20);
}

TEST_F(SpecialBoardTest, IceShotShowsItsIceOnArrival) {
  Lay({{0, 0, 0, 1},
       {0, 0, 0, 0},
       {27, 0, 0, 0}},
      4);
  engine::Ref<NewBrickParent> target(Brick(0, 3));
  Break(Brick(2, 0));
  ASSERT_EQ(Flights<EffectIce>().size(), 1u);
  EXPECT_TRUE(target->isHitTag);
  EXPECT_TRUE(target->mAimTarget);
  // Unlike a rocket's target, a brick awaiting ice stays active, since it survives the landing.
  EXPECT_TRUE(target->isActive);
  Seconds(1.2f);
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->iceBarrier->gameObject()->activeSelf());
  // The claim made at launch is released on arrival, leaving the brick free to be aimed at again.
  EXPECT_FALSE(target->isHitTag);
  EXPECT_FALSE(target->mAimTarget);
  EXPECT_EQ(engine::AudioLog::Count("ice_crush"), 1);
  EXPECT_TRUE(Flights<EffectIce>().empty());
}

enum class Ending { TargetGone, Undo, BoardCleared };

struct Cut {
  int code;  // the rocket or the ice brick
  Ending ending;
  const char* crush;
  const char* logged;  // empty: nothing logged
};

// The undo rows expect no message because the target still stands; in the other rows the brick is
// destroyed under the flight.
const Cut kCuts[] = {
    {25, Ending::TargetGone, "rocket_crush", "EffectRocket: target destroyed in flight"},
    {25, Ending::Undo, "rocket_crush", ""},
    {25, Ending::BoardCleared, "rocket_crush", "EffectRocket: target destroyed in flight"},
    {27, Ending::TargetGone, "ice_crush", "EffectIce: target destroyed in flight"},
    {27, Ending::Undo, "ice_crush", ""},
    {27, Ending::BoardCleared, "ice_crush", "EffectIce: target destroyed in flight"},
};

TEST_F(SpecialBoardTest, FlightEndsWithoutArrivalWhenItsTargetGoesOrTheShotIsUndone) {
  for (const Cut& cut : kCuts) {
    // Gives each case its own number: 25 with Undo reads 251.
    SCOPED_TRACE(cut.code * 10 + static_cast<int>(cut.ending));
    Lay({{0, 0, 0, 1},
         {0, 0, 0, 0},
         {cut.code, 0, 0, 0}},
        4);
    // Cleared for each case, after the layout is built, so the counts below cover this flight
    // alone.
    lines.clear();
    engine::AudioLog::Clear();
    engine::Ref<NewBrickParent> target(Brick(0, 3));
    Break(Brick(2, 0));
    ASSERT_EQ(Flights<EffectRocket>().size() + Flights<EffectIce>().size(), 1u);
    // 30 frames: launched but not yet landed, which the score of 10 for the launching brick alone
    // confirms.
    Seconds(0.5f);
    const int score = board->mCurrentScore;
    switch (cut.ending) {
      case Ending::TargetGone: target->Death(false); break;
      case Ending::Undo: control->ClearEffect(); break;
      case Ending::BoardCleared: board->DestroyBoard(); break;
    }
    // Taken after the cut, so that any score change made by the cut itself isn't mistaken for an
    // arrival.
    const int after = board->mCurrentScore;
    Seconds(1.5f);
    EXPECT_TRUE(Flights<EffectRocket>().empty());
    EXPECT_TRUE(Flights<EffectIce>().empty());
    EXPECT_TRUE(engine::FindObjectsOfType<EffectRocketBoom>().empty());
    EXPECT_EQ(engine::AudioLog::Count(cut.crush), 0);
    // The arrival never ran: nothing scored after the flight was cut.
    EXPECT_EQ(board->mCurrentScore, after);
    EXPECT_EQ(score, 10);
    // The guard is needed because an empty text is contained in every log line.
    if (*cut.logged) EXPECT_EQ(Logged(cut.logged), 1);
    EXPECT_EQ(Logged("destroyed in flight"), *cut.logged ? 1 : 0);
    if (cut.ending == Ending::Undo) {
      ASSERT_TRUE(target);
      EXPECT_FALSE(target->IsDead());
    }
  }
}

TEST_F(SpecialBoardTest, RocketsTakeDistinctTargetsWithOneLaunchSound) {
  // Three other bricks: three rockets; a bomb among the targets explodes on arrival.
  Lay({{1, 0, 1, 0},
       {0, 0, 0, 0},
       {14, 0, 0, 0},
       {0, 0, 0, 26}},
      4);
  Break(Brick(3, 3));
  std::vector<EffectRocket*> rockets = Flights<EffectRocket>();
  EXPECT_EQ(rockets.size(), 3u);
  EXPECT_EQ(engine::AudioLog::Count("rocket_shoot"), 1);
  std::vector<engine::Transform*> targets;
  for (auto* r : rockets) targets.push_back(r->transform().parent());
  // Sorting brings equal parents together, as std::unique only drops neighbouring duplicates; an
  // unchanged end means three different targets.
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(std::unique(targets.begin(), targets.end()), targets.end());
  Seconds(1.5f);
  EXPECT_EQ(Bricks(), 0);
  EXPECT_EQ(engine::AudioLog::Count("bomb"), 1);
}

TEST_F(SpecialBoardTest, RocketsThatClearTheBoardStartTheWinOnce) {
  // Between shots: each landing asks for the win; the board wins once.
  Lay({{1, 1, 1, 0},
       {0, 0, 0, 0},
       {0, 0, 0, 26}},
      4);
  Break(Brick(2, 3));
  ASSERT_EQ(Flights<EffectRocket>().size(), 3u);
  Seconds(2);
  EXPECT_EQ(Bricks(), 0);
  EXPECT_TRUE(board->mWinGame);
  // Three landings may each ask for the win, yet the screen shows it once.
  EXPECT_EQ(screen->winsShown, 1);
}

TEST_F(SpecialBoardTest, IceShotsFreezeOnlyBricksWithoutIce) {
  Lay({{201, 1, 401, 0},
       {0, 0, 0, 0},
       {27, 0, 0, 0}},
      4, 9);
  NewBrickParent* plain = Brick(0, 1);
  Break(Brick(2, 0));
  // Three bricks stand on the board but only the plain one qualifies; 201 and 401 are passed over.
  ASSERT_EQ(Flights<EffectIce>().size(), 1u);
  EXPECT_EQ(Flights<EffectIce>()[0]->transform().parent(), &plain->transform());
  // Frozen at once (hidden until the shot lands) at level 3, which lasts one more floor step.
  ASSERT_TRUE(plain->HasIce());
  EXPECT_EQ(plain->GetIceState(), 4);
  EXPECT_EQ(plain->GetEffectiveIceState(), 3);
  EXPECT_FALSE(plain->iceBarrier->gameObject()->activeSelf());
  EXPECT_TRUE(plain->isFixed);
  Seconds(1.3f);
  EXPECT_TRUE(plain->iceBarrier->gameObject()->activeSelf());
  // At state 4 the hit is absorbed and the rank stays 9. One floor step gives 3, still absorbed;
  // the next gives 2, and the same hit then lowers the rank to 8.
  plain->BrickHit(nullptr, nullptr);
  EXPECT_EQ(plain->mRank, 9);
  board->UpdateNextFloor();
  Frames(20);
  EXPECT_EQ(plain->GetIceState(), 3);
  plain->BrickHit(nullptr, nullptr);
  EXPECT_EQ(plain->mRank, 9);
  board->UpdateNextFloor();
  Frames(20);
  EXPECT_EQ(plain->GetIceState(), 2);
  plain->BrickHit(nullptr, nullptr);
  EXPECT_EQ(plain->mRank, 8);
}

TEST_F(SpecialBoardTest, FiveIceShotsDrawTheirLevels) {
  Lay({{1, 1, 1, 1, 1},
       {1, 1, 1, 1, 1},
       {28, 0, 0, 0, 0}},
      5);
  Break(Brick(2, 0));
  std::vector<EffectIce*> shots = Flights<EffectIce>();
  ASSERT_EQ(shots.size(), 5u);
  for (auto* s : shots) {
    // The shot's parent is its target, which leads from each flight to the brick it froze.
    auto* t = s->transform().parent()->gameObject()->GetComponent<NewBrickParent>();
    ASSERT_NE(t, nullptr);
    // Levels are drawn at random, so only the range 1 to 3 is checked.
    EXPECT_GE(t->GetEffectiveIceState(), 1);
    EXPECT_LE(t->GetEffectiveIceState(), 3);
  }
  EXPECT_EQ(engine::AudioLog::Count("ice_shoot"), 1);
}

struct Heading {
  std::vector<std::vector<int>> layout;
  float rotation;
};

TEST_F(SpecialBoardTest, FlightsTurnTheirArtAlongTheWay) {
  const Heading kHeadings[] = {
      {{{1, 0}, {0, 0}, {0, 0}, {25, 0}}, 0},    // straight up
      {{{25, 0}, {0, 0}, {0, 0}, {1, 0}}, 180},  // straight down
  };
  for (const Heading& h : kHeadings) {
    SCOPED_TRACE(h.rotation);
    Lay(h.layout, 2);
    // The launcher is in the bottom layout row, 3, for the upward flight and in row 0 for the
    // downward one.
    Break(Brick(h.rotation == 0 ? 3 : 0, 0));
    ASSERT_EQ(Flights<EffectRocket>().size(), 1u);
    engine::Ref<EffectRocket> rocket(Flights<EffectRocket>()[0]);
    Seconds(0.5f);
    ASSERT_TRUE(rocket);
    // Compared through cosine and sine because equal headings can read differently, such as 0 and
    // 360; both are needed, as the cosine alone can't tell 90 from 270.
    const float z = rocket->transform().localEulerAngles().z * engine::kDeg2Rad;
    const float want = h.rotation * engine::kDeg2Rad;
    EXPECT_NEAR(std::cos(z), std::cos(want), 1e-3f);
    EXPECT_NEAR(std::sin(z), std::sin(want), 1e-3f);
    Seconds(1);
  }
}

}  // namespace
}  // namespace special
