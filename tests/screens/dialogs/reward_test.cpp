// Reward codes, the reward animation and the rolling score text.
#include "data/records/DataLife.h"
#include "data/records/DataProps.h"
#include "data/records/DataUser.h"
#include "engine/core/Time.h"
#include "screens/MyReward.h"
#include "screens/PopupKit.h"
#include "screens/RewardAnimation.h"
#include "screens/TextScore.h"
#include "tests/screens/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

// Checks how a reward code becomes an icon, a flight of icon copies, a counted number and finally
// a change in the player's records. The code table and the delay formula are tested as plain
// functions, while the animation and the score text run on a live canvas and are measured in game
// time or frames. RewardTest finds the flying copies by their clone name, and TextScoreTest reads
// the counter's own fields after each frame. The last test grants every listed kind through
// DataUser and reads the amount back from the record that holds it.
TEST(RewardCodes, EachKindHasItsIconAndOnlyTheFirstFourPropsCountAsProps) {
  struct Case { int code; const char* icon; bool prop; };
  // Codes 2 to 5 count as props. Codes 1 and 6 to 10 have an icon but do not, and the others, zero
  // and negatives included, give an empty name.
  const Case cases[] = {{1, "icon_diamond_medium", false}, {2, "Icon_plane_small", true}, {3, "Icon_flat_small", true},
                        {4, "icon_addball_small", true},   {5, "icon_bouncex2_small", true}, {6, "Icon_iron_small", false},
                        {7, "img_dice_small", false},      {8, "Img_AimProp_small", false}, {9, "Icon_time_small", false},
                        {10, "Icon_Physic_small", false},  {11, "", false}, {16, "", false}, {0, "", false}, {-3, "", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(MyReward::RewardSprite(c.code), c.icon) << c.code;
    EXPECT_EQ(MyReward::IsProp(c.code), c.prop) << c.code;
  }
}

TEST(RewardAnimationTiming, ThePerCopyDelayShrinksWithTheCountDownToAFloor) {
  struct Case { int n; float d; };
  // The values fit 0.2 - 0.008 * n: 10 copies give 0.12 and 23 give 0.016. For 24 the line would
  // fall to 0.008, so the floor of 0.01 takes over and holds for 200 as well.
  for (const Case c : {Case{1, 0.192f}, Case{10, 0.12f}, Case{23, 0.016f}, Case{24, 0.01f}, Case{200, 0.01f}})
    EXPECT_NEAR(RewardAnimation::PerCopyDelay(c.n), c.d, 1e-5f) << c.n;
}

class RewardTest : public DialogTest {
 protected:
  engine::RectTransform* Icon() {
    // The name matters: Copies looks for \"Counter(Clone)\", the name an instantiated copy of this
    // icon gets.
    engine::RectTransform* icon = popupkit::Rect("Counter", &canvas->transform(), {1, 1}, {-60, -60}, {56, 56});
    popupkit::Picture(icon, "Textures/UI/icon_diamond_medium");
    return icon;
  }
  int Copies() const {
    int n = 0;
    // Looks at direct children of the canvas only, so copies must be parented there to be counted.
    // The comparison adds 1 or 0.
    for (engine::Transform* c : canvas->transform().Children()) n += c->gameObject()->name() == "Counter(Clone)";
    return n;
  }
};

TEST_F(RewardTest, TenCopiesArriveOneByOneAndTheDoneStepRunsOnceAtTheLastArrival) {
  PlayLevel(7);
  engine::RectTransform* icon = Icon();
  std::vector<double> arrivals;
  int done = 0;
  double doneAt = 0;
  const double start = engine::Time::time();
  // Shorter than the copies: the done step still runs, once.
  std::vector<Callback<>> each;
  // Four callbacks for ten copies: the first four arrivals use them and the other six have none to
  // run.
  for (int i = 0; i < 4; ++i) each.push_back([&] { arrivals.push_back(engine::Time::time() - start); });
  RewardAnimation::Make()
      ->SetBeginAnimation(RewardAnimation::BeginAnimationType::disperse, 0.2f)
      .SetMainAnimation(0.5f, 0.5f, "", RewardAnimation::MainAnimationType::straight)
      .SetEndAnimation(RewardAnimation::EndAnimationType::shine, 0.2f)
      .SetOneFinishCallback(each)
      .SetAniDoneCallback([&] {
        ++done;
        doneAt = engine::Time::time() - start;
      })
      .PlayAnimaition(icon, &canvas->transform(), {1, 1, 1}, {0, 0, 0}, 10);
  EXPECT_EQ(Copies(), 11);  // ten and the faint pulse copy
  Seconds(3);
  EXPECT_EQ(done, 1);
  // The first copy lands after 0.2 + 0.5 + 0.5 = 1.2 seconds. The tenth starts nine delays of 0.12
  // later, which gives 1.2 + 1.08 = 2.28.
  EXPECT_NEAR(doneAt, 2.28, 0.04);
  ASSERT_EQ(arrivals.size(), 4u);
  EXPECT_NEAR(arrivals[0], 1.2, 0.04);
  for (size_t i = 1; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.12, 0.04);
  // The flown copies and the pulse copy must both be gone, or each reward would leave icons on the
  // canvas.
  EXPECT_EQ(Copies(), 0);
}

TEST_F(RewardTest, NoCopiesFlyNothingAndRunNothing) {
  PlayLevel(7);
  int done = 0;
  // With a count of zero even the done callback stays silent, so a caller that waits for it must
  // handle zero itself.
  RewardAnimation::Make()->SetAniDoneCallback([&] { ++done; }).PlayAnimaition(Icon(), &canvas->transform(), {1, 1, 1},
                                                                             {0, 0, 0}, 0);
  Seconds(2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Copies(), 0);
}

class TextScoreTest : public DialogTest {
 protected:
  TextScore* Make() {
    TextScore* t = engine::Instantiate<TextScore>(TextScore::kTemplate, &canvas->transform());
    return t;
  }
  static std::string Shown(TextScore* t) {
    std::string s;
    // A missing digit shows as a question mark, so a gap fails the comparison instead of crashing.
    for (auto& d : t->_activeNumbers) s += d ? d->text() : "?";
    return s;
  }
  // Shown values, one per change, until the count has stopped.
  // The count has taken its first step inside Change.
  static std::vector<int> Count(TextScore* t, int from) {
    // Starting with both values keeps the first step, which would otherwise be lost because it
    // happens before the first frame is sampled.
    std::vector<int> seen{from, t->_currentNumber};
    // At most 600 frames, so a count that never stops ends in a failed check and not an endless
    // loop.
    for (int i = 0; i < 600 && t->_isRolling; ++i) {
      Frames(1);
      if (seen.back() != t->_currentNumber) seen.push_back(t->_currentNumber);
    }
    Frames(10);
    return seen;
  }
};

TEST_F(TextScoreTest, CountsInEvenStepsToTheTargetAndShowsLeadingZeros) {
  PlayLevel(7);
  TextScore* t = Make();
  ASSERT_NE(t, nullptr);
  int completed = 0;
  t->OnCompleteCallback = [&] { ++completed; };
  struct Case { int from, to, speed; size_t steps; };
  // From 20 to 150 is 130, or 26 steps of 5; from 150 to 140 is 10 steps of -1. The case ending on
  // 7 has to stay last, because the padded text is checked after the loop.
  for (const Case c : {Case{20, 150, 5, 26}, Case{150, 140, -1, 10}, Case{0, 7, 1, 7}}) {
    t->Change(c.from, c.to);
    EXPECT_EQ(t->_numSpeed, c.speed) << c.from << "->" << c.to;
    const std::vector<int> seen = Count(t, c.from);
    // One more than the steps, since the starting value is in the list too.
    EXPECT_EQ(seen.size(), c.steps + 1) << c.from << "->" << c.to;
    EXPECT_EQ(seen.back(), c.to);
    EXPECT_EQ(t->number(), c.to);
    EXPECT_FALSE(t->_isRolling);
  }
  // One completion for each Change, whichever way it counts.
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(Shown(t), "000007");
}

TEST_F(TextScoreTest, ASecondChangeTheSameWayContinuesFromWhatIsShown) {
  PlayLevel(7);
  TextScore* t = Make();
  t->Change(0, 300);
  Frames(12);
  const int shown = t->_currentNumber;
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 300);
  // The given start of 300 is ignored because a count in the same direction is still running.
  // Jumping to it would make the shown number skip.
  t->Change(300, 600);
  EXPECT_EQ(t->_currentNumber, shown + t->_numSpeed);
  EXPECT_EQ(t->_fromNumber, 0);
  const std::vector<int> seen = Count(t, shown);
  EXPECT_EQ(seen.back(), 600);
  // The other way starts over from the given value.
  t->Change(600, 100);
  // 500 is not a multiple of 16: 31 steps cover 496 and leave 4, so the count has to stop at 100
  // and not run past it.
  EXPECT_EQ(t->_numSpeed, -16);
  EXPECT_EQ(t->_currentNumber, 600 - 16);
  EXPECT_EQ(Count(t, 600).back(), 100);
}

TEST_F(RewardTest, TheRecordsGrantEachKindByItsCodeAndTheUndeclaredOnesGrantNothing) {
  DataUser* user = DataUser::Instance();
  DataProps* props = DataProps::Instance();
  struct Case { int code; std::function<int()> held; };
  const Case cases[] = {
      {MyReward::RewardType_Diamond, [] { return DataUser::Instance()->GetUserData().coins; }},
      {MyReward::RewardType_Prop_BricksCut, [props] { return props->GetBrickCutValue(); }},
      {MyReward::RewardType_Prop_RowCut, [props] { return props->GetBrickCutRow(); }},
      {MyReward::RewardType_Prop_AddBall, [props] { return props->GetAddBalls(); }},
      {MyReward::RewardType_Prop_BallLife, [props] { return props->GetDoubleLife(); }},
      {MyReward::RewardType_Prop_AddIron, [props] { return props->GetAddIron(); }},
      {MyReward::RewardType_Prop_RandomProp, [props] { return props->GetRandomProp(); }},
      {MyReward::RewardType_Prop_SuperAim, [props] { return props->GetSuperAim(); }},
      {MyReward::RewardType_Prop_MoveUp, [props] { return props->GetMoveUp(); }},
      {MyReward::RewardType_Life, [] { return DataLife::Instance()->GetLife(); }},
  };
  for (const Case& c : cases) {
    // Comparing with the amount held before keeps the check independent of what the records start
    // with.
    const int before = c.held();
    user->AddReward(QovReward(c.code, 3));
    EXPECT_EQ(c.held(), before + 3) << c.code;
  }
  const int coins = Coins();
  // These codes must be accepted quietly and leave the coins as they were.
  for (int code : {MyReward::RewardType_Prop_Package_1, 12, 15, MyReward::RewardType_Skin}) user->AddReward(QovReward(code, 3));
  EXPECT_EQ(Coins(), coins);
}

}  // namespace
}  // namespace dialogtest
