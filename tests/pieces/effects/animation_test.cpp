// Prop and gift animations on a real board: when each runs its callback and goes, the row
// sweep, the gift box's jump and opening, and the moving gift that only a ball in a shot catches.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ui/QovView.h"
#include "gameplay/NewBrickParent.h"
#include "pieces/AnimationCutRow.h"
#include "pieces/AnimationGetGameGift.h"
#include "pieces/AnimationGiftMove.h"
#include "pieces/AnimationMoveUp.h"
#include "pieces/AnimationPlaneProp.h"
#include "pieces/AnimationRocketMaxProp.h"
#include "pieces/AnimationRocketProp.h"
#include "tests/pieces/PieceFixture.h"

namespace piecetest {
namespace {

// Starts prop and gift animations on a real board, lets time run, and checks when their effect
// lands and when the object goes. The helpers measure this from outside, by counting live objects
// of a type and bricks still standing. Most tests check both sides of a moment, once shortly
// before it and once after. The gift tests also follow the board's list of gift boxes, which a
// caught gift joins and from which boxes are opened in turn.
class Animations : public BoardScene {
 protected:
  template <class T>
  static int Count() {
    return static_cast<int>(engine::FindObjectsOfType<T>(true).size());
  }
  int BricksLeft() const {
    int n = 0;
    // Row kRows itself is scanned too. The cast drops empty cells and pieces that are not bricks.
    for (int r = 0; r <= kRows; ++r)
      for (int c = 0; c < kColumns; ++c) n += dynamic_cast<NewBrickParent*>(board->AnchorAt(r, c)) ? 1 : 0;
    return n;
  }
  // Fills the row with one-cell bricks, so it adds kColumns, which is 12, to BricksLeft.
  void FillRow(int row) {
    for (int c = 0; c < kColumns; ++c) Place(1, row, c, 5);
  }
};

TEST_F(Animations, PropAnimationsRunTheirCallbackOnceAtTheirMomentThenGo) {
  struct Case {
    const char* name;
    // Returns the common base, so that three unrelated animation types fit in one table.
    std::function<engine::Component*(Callback<>)> make;
    float callbackBy;  // seconds
  };
  engine::Transform* layer = &board->transform();
  const Case cases[] = {
      {"rocket", [&](Callback<> cb) { return AnimationRocketProp::Create(layer, cb); }, 1.3f},
      {"move up", [&](Callback<> cb) { return AnimationMoveUp::Create(layer, cb); }, 1.0f},
      {"plane", [&](Callback<> cb) { return AnimationPlaneProp::Create(layer, cb); }, 1.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ran = 0;
    engine::Ref<engine::Component> ani(c.make([&ran] { ++ran; }));
    ASSERT_TRUE(ani);
    Seconds(0.5f);
    EXPECT_EQ(ran, 0) << "not before its moment";
    // For the rocket this makes 0.5 + 0.8 = 1.3 s in total. The extra second after it would reveal
    // a second call, and the animation must be gone by then because its callback refers to the
    // local counter.
    Seconds(c.callbackBy - 0.5f);
    EXPECT_EQ(ran, 1);
    Seconds(1.0f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(ani) << "gone once done";
  }
  // Counted over the three cases together: each of these lines is logged by one animation, once.
  EXPECT_EQ(CountLogged("startPosition ("), 1);
  EXPECT_EQ(CountLogged("endPostion ("), 1);
}

TEST_F(Animations, RowCutGiftSweepsTheLowestRowAndBreaksItAMomentLater) {
  KeepPlaying();
  FillRow(2);
  FillRow(3);
  FillRow(6);
  board->BoomCutRow();
  ASSERT_EQ(Count<AnimationCutRow>(), 1);
  AnimationCutRow* ani = engine::FindObjectOfType<AnimationCutRow>(true);
  EXPECT_TRUE(ani->mLeftTail->activeSelf());
  // Measured while the brick in row 2 still stands; after the sweep there is nothing left there to
  // compare with.
  EXPECT_NEAR(ani->mRightTail->transform().position().y, board->AnchorAt(2, 5)->GetBottomWorldPosition().y, 1e-4f);
  // Three rows of 12 make 36, and two bricks are already gone when the call returns. The other 22
  // of the two lowest rows follow within 0.15 s, which leaves the 12 of row 6.
  EXPECT_EQ(BricksLeft(), 34);
  Seconds(0.15f);
  EXPECT_EQ(BricksLeft(), 12) << "the two lowest rows broke";
  EXPECT_GT(ani->mRightTail->transform().localPosition().x, 0);
  EXPECT_LT(ani->mLeftTail->transform().localPosition().x, 0);
  Seconds(0.5f);
  EXPECT_EQ(Count<AnimationCutRow>(), 0);
}

TEST_F(Animations, ClearAllGiftWaitsForTheBigRocket) {
  KeepPlaying();
  FillRow(4);
  board->BoomAllTableBricks(true);
  EXPECT_EQ(Count<AnimationRocketMaxProp>(), 1);
  // With true the bricks wait for the rocket: the full row still stands after 1 s, and both are
  // gone by 4 s.
  Seconds(1.0f);
  EXPECT_EQ(BricksLeft(), 12);
  Seconds(3.0f);
  EXPECT_EQ(BricksLeft(), 0);
  EXPECT_EQ(Count<AnimationRocketMaxProp>(), 0);
}

TEST_F(Animations, GiftBoxJumpLastsAtLeastASecondAndRisesWithTheHeight) {
  struct Case {
    engine::Vec3 from;
    float seconds, power;
  };
  const engine::Vec3 slot = AnimationGetGameGift::kSlot;
  // The time is the distance at 528 units a second, but at least 1 s: 300 units still take 1 s,
  // and the offset (-600, -800) is 1000 long and takes 1000 / 528. The power is 200 plus half the
  // height difference, whatever its sign: 528 gives 464, and -800 gives 600.
  const Case cases[] = {
      {slot + engine::Vec3{300, 0, 0}, 1.0f, 200},
      {slot + engine::Vec3{0, 528, 0}, 1.0f, 464},
      {slot + engine::Vec3{0, 1056, 0}, 2.0f, 728},
      {slot + engine::Vec3{-600, -800, 0}, 1000.0f / 528, 600},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AnimationGetGameGift::JumpSeconds(c.from), c.seconds, 1e-4f);
    EXPECT_NEAR(AnimationGetGameGift::JumpPower(c.from), c.power, 1e-3f);
  }
}

TEST_F(Animations, TwoGiftsJumpToTheSlotAndOpenOneAfterTheOther) {
  board->ShowGetGameGiftAnimation(Cell(8, 2));
  board->ShowGetGameGiftAnimation(Cell(9, 9));
  ASSERT_EQ(board->animationGetGameGiftList.size(), 2u);
  Seconds(2.5f);
  for (auto& box : board->animationGetGameGiftList) {
    const engine::Vec3 at = box->transform().localPosition();
    EXPECT_NEAR(at.x, AnimationGetGameGift::kSlot.x, 0.5f);
    EXPECT_NEAR(at.y, AnimationGetGameGift::kSlot.y, 0.5f);
  }
  KeepPlaying();
  board->ShowOpenGameGiftAnimation();
  auto* first = board->animationGetGameGiftList[0]->GetComponent<AnimationGetGameGift>();
  // Checked before any time passes, so the light seen later must come from the opening.
  EXPECT_FALSE(first->mLight1->activeSelf());
  Seconds(1.0f + 0.7f);
  EXPECT_NEAR(first->transform().localPosition().Length(), 0, 0.5f) << "flew to the middle";
  EXPECT_TRUE(first->mLight1->activeSelf());
  ASSERT_TRUE(control->uiTipGetGameGift) << "its opening brought up the gift pop-up";
  engine::Ref<QovView> shown = control->uiTipGetGameGift;
  shown->Close(false);
  Seconds(0.5f);
  // The first pop-up has to be gone here, or the last check could be met by it and not by the
  // second box.
  ASSERT_FALSE(control->uiTipGetGameGift);
  // The opened box leaves the list before the next opening, so that the second box gets its turn.
  board->RemoveOneGameGiftAnimation();
  board->ShowOpenGameGiftAnimation();
  Seconds(1.8f);
  EXPECT_TRUE(control->uiTipGetGameGift) << "the second box opened a pop-up of its own";
}

TEST_F(Animations, MovingGiftIsCaughtOnlyByABallDuringAShot) {
  struct Case {
    const char* name;
    bool shooting, ball;
    bool caught;
  };
  // The last entry has to be an uncaught one, because the check after the loop waits for its gift
  // to leave.
  for (Case c : {Case{"ball in a shot", true, true, true}, Case{"no shot", false, true, false},
                 Case{"not a ball", true, false, false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Reset());
    screen->shooting = c.shooting;
    engine::Ref<AnimationGiftMove> gift(AnimationGiftMove::Create(&board->transform()));
    ASSERT_TRUE(gift);
    Frames(2);
    engine::Transform* box = gift->transform().Find("Gift");
    // The gift is moving, so its place is read just before something is sent at it. The ball
    // starts 0.6 below and flies straight up.
    const engine::Vec3 at = box->position();
    if (c.ball) {
      Shoot(at - engine::Vec3{0, 0.6f, 0}, 90);
    } else {
      // A plain collider is put right on the gift during a shot, so touching it is not enough to
      // catch it.
      engine::SceneObject* stray = engine::SceneObject::Create("Stray");
      stray->SetLayer(LayerManager::kLayerBrick);
      auto* body = stray->AddComponent<engine::Rigidbody2D>();
      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
      stray->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
      body->SetPosition(at.xy());
    }
    Frames(6);
    // A catch swaps the moving gift for one box in the board's list; otherwise the gift stays and
    // the list is empty.
    EXPECT_EQ(static_cast<bool>(gift), !c.caught);
    EXPECT_EQ(board->animationGetGameGiftList.size(), c.caught ? 1u : 0u);
  }
  // Uncaught, it leaves at the end of its crossing.
  Seconds(6.5f);
  EXPECT_EQ(Count<AnimationGiftMove>(), 0);
}

}  // namespace
}  // namespace piecetest
