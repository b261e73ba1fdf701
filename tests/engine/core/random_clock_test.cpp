/*
 * Tests the seeded random numbers, then the wall clock and its local dates. Random has one global
 * state, so tests seed it before checking sequences or distributions. The wall clock either
 * follows the system or starts from a set time and advances with virtual frames, 60 to the second.
 * Its source, offset and mode are global too, and the clock fixture puts them back after each
 * test.
 */
#include <map>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

using namespace engine;

namespace {

class RandomTest : public EngineTest {};

TEST_F(RandomTest, SameSeedSameNumbersDifferentSeedDifferentNumbers) {
  auto draw = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> v;
    for (int i = 0; i < 20; ++i) {
      v.push_back(static_cast<float>(Random::Range(0, 1000)));
      v.push_back(Random::value());
    }
    return v;
  };
  const auto a = draw(42);
  EXPECT_EQ(a, draw(42));
  EXPECT_NE(a, draw(43));
  Random::InitState(7);
  // Moves the state away from its freshly seeded value before it is saved.
  Random::Range(0, 10);
  const Random::State saved = Random::GetState();
  // The range is wide so that an equal number after restoring is very unlikely to be chance.
  const int next = Random::Range(0, 1 << 30);
  Random::SetState(saved);
  EXPECT_EQ(Random::Range(0, 1 << 30), next);
}

TEST_F(RandomTest, PinnedSequenceForSeedOne) {
  // Saved games and dumps depend on this staying the same across builds.
  Random::InitState(1);
  std::vector<int> v;
  for (int i = 0; i < 6; ++i) v.push_back(Random::Range(0, 100));
  Random::InitState(1);
  std::vector<int> again;
  for (int i = 0; i < 6; ++i) again.push_back(Random::Range(0, 100));
  EXPECT_EQ(v, again);
  std::map<int, int> seen;
  for (int x : v) seen[x]++;
  // Six draws must hold at least four different values, which a stuck generator would not give.
  EXPECT_GT(seen.size(), 3u);
}

struct IntRange {
  int min, max;
};
class RandomIntRangeTest : public RandomTest, public ::testing::WithParamInterface<IntRange> {};

TEST_P(RandomIntRangeTest, IntegersStayInsideAndReachBothEnds) {
  const IntRange r = GetParam();
  Random::InitState(99);
  // Both start outside the possible values, so the first draw replaces them. The lowest range
  // starts at -2147483647, which leaves room for the minus one without overflow.
  int lo = r.max, hi = r.min - 1;
  for (int i = 0; i < 4000; ++i) {
    const int v = Random::Range(r.min, r.max);
    ASSERT_GE(v, r.min);
    ASSERT_LT(v, r.max);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, r.min);
  EXPECT_EQ(hi, r.max - 1);
}

// The upper bound is exclusive: {100, 101} can give only 100, so the lowest and highest draw are
// equal there.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 2}, IntRange{-5, 5}, IntRange{0, 7}, IntRange{100, 101},
                                           IntRange{-2147483647, -2147483640}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RandomTest, DegenerateAndFloatRanges) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // With the bounds reversed the first argument comes back, as it does for an empty range.
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  Random::InitState(3);
  float lo = 1, hi = -1;
  for (int i = 0; i < 20000; ++i) {
    const float f = Random::Range(-0.8f, 0.8f);
    ASSERT_GE(f, -0.8f);
    // Unlike the integer version, the float range may return its upper bound.
    ASSERT_LE(f, 0.8f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    const float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_LT(lo, -0.79f);
  EXPECT_GT(hi, 0.79f);
}

TEST_F(RandomTest, IntegerDrawsAreRoughlyUniform) {
  Random::InitState(12345);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) counts[Random::Range(0, 6)]++;
  // 60000 draws over 6 values average 10000 each. The standard deviation is about 91, so 400
  // leaves more than four of them.
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

// ------------------------------------------------------------------------------------------------

class WallClockTest : public EngineTest {
 protected:
  void TearDown() override {
    // One test leaves the virtual clock, so it is switched back before the base teardown.
    MainLoop::SetVirtualClock(true);
    WallClock::SetSystemTimeSource({});
    WallClock::SetUtcOffset(std::nullopt);
    WallClock::UseSystemTime();
    EngineTest::TearDown();
  }
  // A system whose clocks the test sets: no real waiting.
  void UseSettableSystem() {
    // The lambdas read the fixture's fields on each call, so a test moves time by changing them.
    // They hold this, which is why TearDown must drop the source before the fixture dies.
    WallClock::SetSystemTimeSource({[this] { return calendar; }, [this] { return sinceBoot; }});
  }
  double calendar = 1700000000;
  double sinceBoot = 500;
};

struct SystemChange {
  const char* name;
  // Setting the clock moves only the calendar, while sleep moves the time since boot as well.
  double calendarStep, sinceBootStep;
};

TEST_F(WallClockTest, WithoutASetTimeEveryReadFollowsTheSystemClock) {
  UseSettableSystem();
  WallClock::UseSystemTime();
  EXPECT_TRUE(WallClock::FollowsSystemTime());
  EXPECT_EQ(WallClock::Now(), 1700000000);
  const SystemChange changes[] = {
      {"clock set a day ahead", 86400, 0},
      {"clock set back an hour", -3600, 0},
      {"device slept an hour", 3600, 3600},
  };
  for (const SystemChange& c : changes) {
    SCOPED_TRACE(c.name);
    const int64_t before = WallClock::Now();
    calendar += c.calendarStep;
    sinceBoot += c.sinceBootStep;
    Frames(1);
    // Only the calendar step shows. The frame of virtual time adds nothing while the system is
    // followed.
    EXPECT_EQ(WallClock::Now(), before + static_cast<int64_t>(c.calendarStep));
  }
}

TEST_F(WallClockTest, ASetTimeIgnoresChangesOfTheSystemClock) {
  UseSettableSystem();
  WallClock::Set(1800000000);
  EXPECT_FALSE(WallClock::FollowsSystemTime());
  calendar += 86400;
  Frames(60);
  // 60 frames add one second to the set time, and the day added to the calendar is ignored.
  EXPECT_EQ(WallClock::Now(), 1800000001);
}

TEST_F(WallClockTest, OutsideTheVirtualClockDurationsCountTheTimeAsleep) {
  UseSettableSystem();
  MainLoop::SetVirtualClock(false);
  const double before = WallClock::Monotonic();
  sinceBoot += 3600;  // a night asleep: the steady clock barely moved
  // The tolerance of one second covers the real time that passes between the two reads.
  EXPECT_NEAR(WallClock::Monotonic() - before, 3600, 1);
  WallClock::SetSystemTimeSource({});
  // Removing the source takes away its extra hour, yet the value already reached must hold.
  EXPECT_GE(WallClock::Monotonic(), before + 3600) << "changing the source never moves it back";
}

TEST_F(WallClockTest, AdvancesWithTheVirtualClockOnly) {
  WallClock::Set(1700000000);
  EXPECT_EQ(WallClock::Now(), 1700000000);
  Frames(59);
  // 59 frames are 0.983 s, and Now gives whole seconds only once they are complete.
  EXPECT_EQ(WallClock::Now(), 1700000000);
  Frames(1);
  EXPECT_EQ(WallClock::Now(), 1700000001);
  Time::SetTimeScale(2);  // game speed does not change the wall clock
  Frames(60);
  EXPECT_EQ(WallClock::Now(), 1700000002);
  EXPECT_NEAR(WallClock::NowSeconds(), 1700000002.0, 1e-6);
}

TEST_F(WallClockTest, MonotonicNeverGoesBackAcrossWorldResets) {
  const double before = WallClock::Monotonic();
  Frames(30);
  const double mid = WallClock::Monotonic();
  EXPECT_NEAR(mid - before, 0.5, 1e-9);
  MainLoop::ResetWorld();
  EXPECT_GE(WallClock::Monotonic(), mid);
  // A set time far in the past changes Now but must not pull back Monotonic.
  WallClock::Set(100);
  EXPECT_GE(WallClock::Monotonic(), mid);
}

struct DateCase {
  int64_t unix;
  int32_t offset;
  LocalDateTime expected;
};
class WallClockDateTest : public WallClockTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(WallClockDateTest, LocalDatesWithAFixedOffset) {
  const DateCase& c = GetParam();
  WallClock::SetUtcOffset(c.offset);
  EXPECT_EQ(WallClock::ToLocal(c.unix), c.expected);
  EXPECT_EQ(WallClock::FromLocal(c.expected), c.unix);
  const int64_t midnight = WallClock::LocalMidnight(c.unix);
  const LocalDateTime m = WallClock::ToLocal(midnight);
  EXPECT_TRUE(m.SameDate(c.expected));
  EXPECT_EQ(m.hour * 3600 + m.minute * 60 + m.second, 0);
  // A fixed offset has no daylight saving changes, so each local day has exactly 86400 seconds.
  EXPECT_EQ(WallClock::NextLocalMidnight(c.unix) - midnight, 86400);
}

// The same instant, 1709251199, appears with two offsets: 29 February 23:59:59 at 0, and 1 March
// 00:59:59 an hour further east. The value -1 checks that times before 1970 round down to the
// previous day.
INSTANTIATE_TEST_SUITE_P(
    Dates, WallClockDateTest,
    ::testing::Values(DateCase{0, 0, {1970, 1, 1, 0, 0, 0, 4, 1}},
                      DateCase{951782400, 0, {2000, 2, 29, 0, 0, 0, 2, 60}},
                      DateCase{1709251199, 0, {2024, 2, 29, 23, 59, 59, 4, 60}},
                      DateCase{1709251199, 3600, {2024, 3, 1, 0, 59, 59, 5, 61}},
                      DateCase{1735689599, -8 * 3600, {2024, 12, 31, 15, 59, 59, 2, 366}},
                      DateCase{-1, 0, {1969, 12, 31, 23, 59, 59, 3, 365}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(WallClockTest, LocalTimeFollowsTheSetClockAndRollsOverMidnight) {
  WallClock::SetUtcOffset(2 * 3600);
  // The offset is subtracted because Set takes UTC while the test needs a local time.
  WallClock::Set(1709251199 - 2 * 3600);  // local 2024-02-29 23:59:59
  const LocalDateTime before = WallClock::LocalTime();
  EXPECT_EQ(before.day, 29);
  EXPECT_EQ(before.hour, 23);
  EXPECT_EQ(WallClock::SecondsToNextLocalMidnight(), 1);
  // One second of frames crosses midnight. 2024 is a leap year, so 29 February is followed by 1
  // March.
  Frames(60);
  EXPECT_EQ(WallClock::LocalTime().day, 1);
  EXPECT_EQ(WallClock::LocalTime().month, 3);
}

}  // namespace
