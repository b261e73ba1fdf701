/*
 * Checks easing functions and keyed animation curves as pure number mappings, with no scene, frame
 * clock or fixture. The eases are compared with a table of fixed points, then walked as an enum
 * range for their end values and for the trip from name to value and back. The curve tests
 * evaluate small curves whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// One sample of an ease. In-out eases are mostly sampled at 0.25, because a symmetric one gives
// 0.5 at the middle whatever its shape: InOutQuad at 0.25 is 2 * 0.0625 = 0.125.
struct EaseCase {
  Ease ease;
  float at;
  float expected;
};

// Hand-computed values of the standard formulas; Back and Elastic overshoot on purpose.
const EaseCase kMidpoints[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InElastic, 0.5f, -0.015625f},
};

}  // namespace

TEST(Ease, KnownMidpoints) {
  for (const EaseCase& c : kMidpoints) {
    EXPECT_NEAR(EaseValue(c.ease, c.at), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.at;
  }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // The casts rely on consecutive enum values from Linear to InOutBounce; an ease placed outside
  // that range is not visited.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << EaseName(e);
  }
}

TEST(Ease, NamesRoundTripAndIgnoreCase) {
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    // For Linear itself the comparison below would pass without any write, so the returned flag is
    // asserted first.
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(TryParseEase(EaseName(e), parsed)) << EaseName(e);
    EXPECT_EQ(parsed, e);
  }
  EXPECT_EQ(EaseByName("outback"), Ease::OutBack);
  EXPECT_EQ(EaseByName("INOUTSINE"), Ease::InOutSine);
}

TEST(Ease, UnknownNameLogsAndFallsBack) {
  std::vector<std::string> lines;
  Log::SetStderr(false);
  Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  Ease e = EaseByName("OutWobble", Ease::InCubic);
  // The sink refers to the local vector, so it is removed before the ASSERT, which can leave the
  // function early.
  Log::SetSink(nullptr);
  Log::SetStderr(true);
  EXPECT_EQ(e, Ease::InCubic);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("OutWobble"), std::string::npos);
}

TEST(AnimationCurve, HermiteSegmentsAndHeldEnds) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  // The slope is 4 / 2 = 2, so 0.5 gives 1; times outside 0 to 2 take the nearest end's value.
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(9.0f), 4.0f);

  // Flat ends make the classic smoothstep: 3s^2 - 2s^3.
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurve, AutomaticKeysPassThroughTheirValuesInAnyInsertionOrder) {
  AnimationCurve c;
  c.AddKey(1.0f, 0.0f);
  c.AddKey(0.0f, 0.0f);
  c.AddKey(0.5f, 1.0f);  // a hump, as a jump arc is drawn
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f);
  EXPECT_FLOAT_EQ(c.keys()[2].time, 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 0.0f);
  // Symmetric keys give a symmetric curve.
  EXPECT_NEAR(c.Evaluate(0.3f), c.Evaluate(0.7f), 1e-6f);
  // Rules out a curve that is symmetric only because it is flat.
  EXPECT_GT(c.Evaluate(0.3f), 0.0f);
}
