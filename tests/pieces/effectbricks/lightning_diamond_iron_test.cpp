// Lightning links and bolts, the diamond brick's diamond, iron holding the board, the lock
// cycle and ice melting, on a real board.
#include "gameplay/IceBarrier.h"
#include "pieces/EffectLightning.h"
#include "pieces/EffectTextHit.h"
#include "pieces/NewBrickLightning.h"
#include "tests/pieces/effectbricks/EffectBoardFixture.h"

namespace special {
namespace {

// Lays small grids of piece codes on a real board, fires hits and floor steps by hand, and checks
// ranks, links, grid rows and effects. The last argument of Lay, where given, is the rank the
// bricks start with, and Brick and At find pieces by their place in the laid grid, top row first.
// BrickHit changes ranks at once, while the result of UpdateNextFloor is read after some frames,
// so the order of hit, step and wait matters. The diamond and lock tests run from tables and lay a
// fresh board for each entry.
TEST_F(SpecialBoardTest, LightningStrikesItsLinksAtEveryHit) {
  Lay({{1, 1, 1, 0},
       {0, 0, 0, 0},
       {29, 0, 0, 0}},
      4, 10);
  auto* lightning = dynamic_cast<NewBrickLightning*>(Brick(2, 0));
  ASSERT_NE(lightning, nullptr);
  for (int hit = 0; hit < 3; ++hit) lightning->BrickHit(nullptr, nullptr);
  // Fewer than four bricks: the three there are linked, each struck once per hit.
  ASSERT_EQ(lightning->hitBricks.size(), 3u);
  // Ranks start at 10, so three strikes leave 7, for the links as for the lightning brick that
  // took the hits. Linking also turns canPickInRandom off, which the next test uses to find the
  // brick left out.
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(Brick(0, c)->mRank, 7);
    EXPECT_FALSE(Brick(0, c)->canPickInRandom);
  }
  EXPECT_EQ(lightning->mRank, 7);
  ASSERT_EQ(lightning->effectLigthings.size(), 3u);
  // Bolts and links share an index: bolt i hangs under the lightning brick and ends at the centre
  // of link i.
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(lightning->effectLigthings[i]);
    EXPECT_EQ(lightning->effectLigthings[i]->transform().parent(), &lightning->transform());
    EXPECT_EQ(lightning->effectLigthings[i]->endPostion, lightning->hitBricks[i]->GetCenterWorldPosition());
  }
  // The floor step drops the links and their bolts.
  board->UpdateNextFloor();
  Frames(2);
  EXPECT_TRUE(lightning->hitBricks.empty());
  EXPECT_TRUE(engine::FindObjectsOfType<EffectLightning>(true).empty());
}

TEST_F(SpecialBoardTest, LightningRefillsALostLinkInItsOwnSlot) {
  // Four bricks to link, one of them dies of the first strike; a fifth waits.
  Lay({{1, 1, 1, 1, 1},
       {0, 0, 0, 0, 0},
       {29, 0, 0, 0, 0}},
      5, 10);
  auto* lightning = dynamic_cast<NewBrickLightning*>(Brick(2, 0));
  lightning->BrickHit(nullptr, nullptr);
  ASSERT_EQ(lightning->hitBricks.size(), 4u);
  NewBrickParent* weak = lightning->hitBricks[1].Get();
  // Rank 1 makes the next strike fatal for the link in slot 1.
  weak->mRank = 1;
  NewBrickParent* waiting = nullptr;
  // Which brick is left out depends on the pick, so it is searched for by its flag instead of by
  // column.
  for (int c = 0; c < 5; ++c)
    if (Brick(0, c)->canPickInRandom) waiting = Brick(0, c);
  ASSERT_NE(waiting, nullptr);
  lightning->BrickHit(nullptr, nullptr);
  EXPECT_TRUE(weak->IsDead());
  Frames(1);
  lightning->BrickHit(nullptr, nullptr);
  ASSERT_EQ(lightning->hitBricks.size(), 4u);
  EXPECT_EQ(lightning->hitBricks[1].Get(), waiting);
  EXPECT_EQ(lightning->effectLigthings[1]->endPostion, waiting->GetCenterWorldPosition());
  // 10 less one strike: the replacement is struck by the same hit that links it, and the two
  // earlier hits did not touch it.
  EXPECT_EQ(waiting->mRank, 9);
}

TEST_F(SpecialBoardTest, LockedAndFrozenLinksTakeNoDamage) {
  Lay({{19, 601, 0},
       {0, 0, 0},
       {29, 0, 0}},
      3, 10);
  auto* lightning = dynamic_cast<NewBrickLightning*>(Brick(2, 0));
  lightning->BrickHit(nullptr, nullptr);
  // Being immune does not keep a piece from being linked: 19 starts locked and 601 starts with
  // level 3 ice, so both are links and both stay at 10.
  EXPECT_EQ(lightning->hitBricks.size(), 2u);
  EXPECT_EQ(Brick(0, 0)->mRank, 10);
  EXPECT_EQ(Brick(0, 1)->mRank, 10);
}

TEST_F(SpecialBoardTest, BoltIsDrawnAtTheStartOfItsCycleOnly) {
  Lay({{1, 0}, {0, 0}, {29, 0}}, 2, 20);
  auto* lightning = dynamic_cast<NewBrickLightning*>(Brick(2, 0));
  lightning->BrickHit(nullptr, nullptr);
  Frames(1);
  EXPECT_EQ(engine::AudioLog::Count("electricity"), 1);
  // The raw pointer is kept through the whole test, which relies on the bolt being hidden at the
  // end of its cycle and not destroyed.
  EffectLightning* bolt = lightning->effectLigthings[0].Get();
  EXPECT_EQ(bolt->linePosList.size(), 17u);
  // A second strike within the cycle waits; the bolt hides when the cycle ends.
  Seconds(0.3f);
  lightning->BrickHit(nullptr, nullptr);
  Frames(2);
  EXPECT_EQ(engine::AudioLog::Count("electricity"), 1);
  Seconds(0.6f);
  EXPECT_FALSE(bolt->gameObject()->activeSelf());
  lightning->BrickHit(nullptr, nullptr);
  Frames(2);
  EXPECT_EQ(engine::AudioLog::Count("electricity"), 2);
}

TEST_F(SpecialBoardTest, HitLabelShowsOnePowerAtATime) {
  Lay({{1}}, 1, 20);
  EffectTextHit* label = EffectTextHit::Create(&Brick(0, 0)->transform(), Brick(0, 0)->transform().position());
  ASSERT_NE(label, nullptr);
  label->Show(0);
  Seconds(0.15f);
  // Sampled halfway through the fade in, so a restarted fade would show up below as a drop in
  // alpha.
  const float alpha = label->mTexts[0]->color().a;
  // The same power again while fading in: the running fade goes on.
  label->Show(0);
  Frames(1);
  EXPECT_GE(label->mTexts[0]->color().a, alpha);
  // Another power takes over at once and fades in from nothing.
  label->Show(2);
  EXPECT_EQ(label->currentIndex, 2);
  EXPECT_FALSE(label->mTexts[0]->gameObject()->activeSelf());
  EXPECT_TRUE(label->mTexts[2]->gameObject()->activeSelf());
  EXPECT_LT(label->mTexts[2]->color().a, 0.01f);
  Seconds(0.6f);
  EXPECT_FALSE(label->isShowing);
  EXPECT_LT(label->mTexts[2]->color().a, 0.01f);
}

// Every way a diamond brick leaves the board pays its diamond once.
struct Leave {
  const char* how;
  // A plain function pointer, so the table can hold lambdas without captures; each one uses just
  // the arguments its way of leaving needs.
  void (*leave)(UIBoardLevel* board, NewBrickParent* diamond, NewBrickParent* bomb);
};

const Leave kLeaves[] = {
    {"broken", [](UIBoardLevel*, NewBrickParent* d, NewBrickParent*) { SpecialBoardTest::Break(d); }},
    {"removed twice", [](UIBoardLevel*, NewBrickParent* d, NewBrickParent*) { d->Death(true); d->Death(true); }},
    {"row removed", [](UIBoardLevel* board, NewBrickParent*, NewBrickParent*) { board->RemoveRowBrick(1); }},
    {"blown up", [](UIBoardLevel* board, NewBrickParent*, NewBrickParent*) { board->BoomAllTableBricks(false); }},
    {"by a bomb", [](UIBoardLevel*, NewBrickParent*, NewBrickParent* bomb) { SpecialBoardTest::Break(bomb); }},
};

TEST_F(SpecialBoardTest, DiamondBrickPaysOneDiamondWheneverItLeaves) {
  for (const Leave& l : kLeaves) {
    SCOPED_TRACE(l.how);
    // The diamond brick (30) is a diagonal neighbour of the bomb (14), so in the last case the
    // blast has to reach it across the corner.
    Lay({{1, 1, 1}, {1, 14, 1}, {30, 1, 1}}, 3);
    // The screen outlives each Lay, so its count starts again from 0 for every entry.
    screen->diamonds = 0;
    // A Ref turns false when its object is destroyed, so it can still be tested after the brick
    // has gone.
    engine::Ref<NewBrickParent> diamond(Brick(2, 0));
    l.leave(board, diamond.Get(), Brick(1, 1));
    Seconds(1.5f);
    EXPECT_FALSE(diamond);
    EXPECT_EQ(screen->diamonds, 1);
  }
}

TEST_F(SpecialBoardTest, IronHoldsTheBricksAboveItUntilItBreaks) {
  Lay({{1, 1},
       {0, 0},
       {18, 0}},
      2);
  NewParent* iron = At(2, 0);
  NewParent* above = At(0, 0);
  NewParent* free = At(0, 1);
  // The iron stays in row 2. Both bricks start in row 4: the free one drops three rows to 1, the
  // one over the iron drops once and stops at 3.
  for (int step = 0; step < 3; ++step) {
    board->UpdateNextFloor();
    Frames(20);
  }
  EXPECT_EQ(iron->mGridRow, 2);
  EXPECT_EQ(above->mGridRow, 3);
  EXPECT_EQ(free->mGridRow, 1);
  Break(dynamic_cast<NewBrickParent*>(iron));
  board->UpdateNextFloor();
  Frames(20);
  EXPECT_EQ(above->mGridRow, 2);
}

// One lock brick: whether it is locked for the first shot, and whether floor steps move it.
struct Lock {
  int code;
  bool lockedFirst;
  bool moves;
};

TEST_F(SpecialBoardTest, LockBricksLockAndUnlockAtEveryFloorStep) {
  const Lock kLocks[] = {{19, true, false}, {20, false, false}, {21, true, true}, {22, false, true}};
  for (const Lock& l : kLocks) {
    SCOPED_TRACE(l.code);
    Lay({{0, 1}, {0, 0}, {0, 0}, {l.code, 0}}, 2, 20);
    screen->gameOverCalls = 0;
    screen->gameOver = false;
    auto* lock = Brick(3, 0);
    const int row = lock->mGridRow;
    for (int shot = 0; shot < 3; ++shot) {
      // The lock flips at each floor step, so the parity of the shot gives its state: 19 is
      // locked, open, locked, and its rank goes 20, 19, 19; 20 is the reverse and ends at 18.
      const bool locked = (shot % 2 == 0) == l.lockedFirst;
      const int rank = lock->mRank;
      const int hits = screen->hits;
      // Emptied before each shot so that the count below belongs to this shot alone.
      engine::AudioLog::Clear();
      lock->BrickHit(nullptr, nullptr);
      EXPECT_EQ(lock->mRank, locked ? rank : rank - 1) << shot;
      EXPECT_EQ(lock->CanHitByLaser(), !locked);
      EXPECT_EQ(screen->hits, locked ? hits : hits + 1);
      EXPECT_EQ(engine::AudioLog::Count("hit_brick"), locked ? 0 : 1);
      board->UpdateNextFloor();
      Frames(20);
    }
    // Three steps take a moving lock down three rows but not below row 0: from row 2 it ends at 0,
    // not -1. Such a lock is also expected to end the game, and a fixed one is not.
    EXPECT_EQ(lock->mGridRow, l.moves ? std::max(0, row - 3) : row);
    EXPECT_EQ(screen->gameOverCalls > 0, l.moves);
  }
}

TEST_F(SpecialBoardTest, IceMeltsOneLevelPerFloorStepAndLevelThreeCannotBeHit) {
  Lay({{601, 201, 1}, {0, 0, 0}}, 3, 10);
  NewBrickParent* frozen = Brick(0, 0);
  NewBrickParent* light = Brick(0, 1);
  const int row = frozen->mGridRow;
  frozen->BrickHit(nullptr, nullptr);
  light->BrickHit(nullptr, nullptr);
  EXPECT_EQ(frozen->mRank, 10);
  EXPECT_EQ(light->mRank, 9);
  // The ice pictures are indexed by level less one, so index 2 is level 3.
  EXPECT_TRUE(frozen->iceBarrier->mSaqureIces[2]->activeSelf());
  board->UpdateNextFloor();
  Frames(20);
  // Level 2 now: hit normally, still held in place. The level-1 ice is gone: it moves next time.
  EXPECT_EQ(frozen->GetIceState(), 2);
  EXPECT_EQ(frozen->mGridRow, row);
  EXPECT_FALSE(light->HasIce());
  EXPECT_EQ(light->mGridRow, row);
  frozen->BrickHit(nullptr, nullptr);
  EXPECT_EQ(frozen->mRank, 9);
  board->UpdateNextFloor();
  Frames(20);
  EXPECT_EQ(frozen->GetIceState(), 1);
  EXPECT_EQ(light->mGridRow, row - 1);
  board->UpdateNextFloor();
  Frames(20);
  EXPECT_FALSE(frozen->HasIce());
  // The levels went 3, 2, 1, none. The step that melts the last level still holds the brick, as it
  // did for the light one, so three steps have not moved it.
  EXPECT_EQ(frozen->mGridRow, row);
}

}  // namespace
}  // namespace special
