// Collectable items on a real board: what the first ball takes, that later balls find nothing,
// and that an item leaves the board at once and gives nothing when it leaves any other way.
#include "gameplay/MemberManager.h"
#include "gameplay/NewPropParent.h"
#include "tests/pieces/PieceFixture.h"

namespace piecetest {
namespace {

using Link = GameLevelLink;

struct ItemCase {
  int code;
  int balls;
  int special;  // -1: none
};

const ItemCase kBallItems[] = {
    {6, 1, -1},  {58, 2, -1}, {59, 3, -1}, {60, 1, Link::mTwoPowerNum}, {61, 1, Link::mThreePowerNum},
    {62, 1, Link::mFourPowerNum}, {63, 1, Link::mLaserColumnNum}, {64, 1, Link::mLaserRowNum},
    {65, 1, Link::mLaserCrossNum}, {66, 1, Link::mBoomNum}, {67, 1, Link::mBoomThreeNum}, {68, 1, Link::mBoomPowerNum},
    {69, 1, Link::mAroundHitNum},
};

class Collectable : public BoardScene {};

TEST_F(Collectable, FirstBallTakesTheItemForTheNextShotsAndItLeavesAtOnce) {
  for (const ItemCase& c : kBallItems) {
    SCOPED_TRACE(c.code);
    screen->Clear();
    NewParent* item = Place(c.code, 5, 5);
    ASSERT_NE(item, nullptr);
    engine::Ref<NewParent> ref(item);
    NewBall* first = ShootUpThrough(5, 5);
    Frames(12);
    EXPECT_EQ(screen->balls, c.balls);
    for (int k = 0; k <= Link::mAroundHitNum; ++k) EXPECT_EQ(screen->specials[k], k == c.special ? 1 : 0) << "counter " << k;
    EXPECT_EQ(screen->idleResets, 1);
    EXPECT_EQ(board->AnchorAt(5, 5), nullptr) << "the item leaves the board in the same frame";
    EXPECT_FALSE(ref) << "and is destroyed";
    // The next ball through the same place finds nothing.
    ShootUpThrough(5, 5);
    Frames(12);
    EXPECT_EQ(screen->balls, c.balls);
    first->gameObject()->SetActive(false);
  }
}

TEST_F(Collectable, TwoBallsInOneFixedStepTakeOneItemOnce) {
  Place(58, 5, 5);
  ShootUpThrough(5, 5);
  ShootUpThrough(5, 5);
  Frames(12);
  EXPECT_EQ(screen->balls, 2);
  EXPECT_EQ(screen->idleResets, 1);
}

TEST_F(Collectable, DiamondAndGiftGiveTheirOwnThings) {
  Place(7, 5, 3);
  Place(37, 5, 7);
  ShootUpThrough(5, 3);
  ShootUpThrough(5, 7);
  Frames(12);
  EXPECT_EQ(screen->diamonds, 1);
  EXPECT_EQ(screen->balls, 0);
  ASSERT_EQ(board->animationGetGameGiftList.size(), 1u) << "the taken gift becomes a box in the board's queue";
  EXPECT_EQ(board->AnchorAt(5, 3), nullptr);
  EXPECT_EQ(board->AnchorAt(5, 7), nullptr);
}

TEST_F(Collectable, ItemLeavingWithoutABallGivesNothing) {
  // Stepping into row 0 takes it off; the dead line's death shows the burst and gives nothing.
  Place(7, 1, 2);
  NewParent* other = Place(6, 4, 4);
  board->UpdateNextFloor();
  EXPECT_EQ(board->AnchorAt(0, 2), nullptr);
  other->Death(true);
  Frames(2);
  EXPECT_EQ(screen->diamonds, 0);
  EXPECT_EQ(screen->balls, 0);
  EXPECT_EQ(board->AnchorAt(4, 4), nullptr);
}

TEST_F(Collectable, UndoneShotPutsTheTakenItemBack) {
  KeepPlaying();
  Place(60, 5, 5);
  board->RecordBoardInfo();
  ShootUpThrough(5, 5);
  Frames(12);
  ASSERT_EQ(board->AnchorAt(5, 5), nullptr);
  board->SetSavedBoardRecord();
  ASSERT_NE(board->AnchorAt(5, 5), nullptr);
  EXPECT_EQ(board->AnchorAt(5, 5)->mShapeType, 60);
}

TEST_F(Collectable, RecalledBallPassesThrough) {
  Place(6, 5, 5);
  NewBall* ball = ShootUpThrough(5, 5);
  ball->gameObject()->SetLayer(LayerManager::kLayerFallingBall);
  Frames(12);
  EXPECT_EQ(screen->balls, 0);
  EXPECT_NE(board->AnchorAt(5, 5), nullptr);
}

}  // namespace
}  // namespace piecetest
