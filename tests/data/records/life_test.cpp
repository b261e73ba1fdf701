/*
 * Exercises lives that refill over time: 20 is full, and each life taken below that owes 600
 * seconds. Time reaches the record in two ways, as seconds counted while the loop runs and as
 * wall-clock time after a pause, a new start or missed frames. Each refilled life takes 600 off
 * the owed total, and the countdown keeps the seconds already spent on the next one. The tests
 * move time by running seconds or by setting the clock, then compare lives, owed time and
 * countdown.
 */
#include <string>

#include "RecordsFixture.h"
#include "data/records/DataLife.h"

using namespace records_test;

namespace {

class LifeTest : public RecordsTest {
 protected:
  static DataLife* Life() { return DataLife::Instance(); }
  // Asks for the instance on each call, so it is still right after a restart has replaced the
  // manager.
  static const DataLifeSave& Record() { return DataLife::Instance()->dataLifeSave; }
  // Leaves the app for `seconds` of wall time and comes back.
  static void AwayFor(int64_t seconds) {
    // The pause must come before the clock moves and the return after it, because coming back is
    // what triggers the catch-up. No frames run in between.
    Life()->SetApplicationPause(true);
    engine::WallClock::Set(engine::WallClock::Now() + seconds);
    Life()->SetApplicationPause(false);
  }
};

TEST_F(LifeTest, FreshRecordIsFullWithoutCountdown) {
  EXPECT_EQ(Life()->GetLife(), 20);
  EXPECT_FALSE(Life()->IsCountdownRecoverLife());
  EXPECT_EQ(Life()->GetCountdownRecoverLifeTime(), 600);
  EXPECT_EQ(Stored("DataLifeSave"),
            R"({"life":20,"lastDateTime":1710504000,"isCountdownRecoverLife":false,"startCountdownRecoverTimeSpan":0,)"
            R"("totalRecoverLifeTime":0,"countdownLifeTime":0})");
}

TEST_F(LifeTest, TakingALifeStoresTheCountdownAtOnce) {
  // Moving the clock first makes the stored times differ from those of the record's creation, so
  // the new stamps can be told apart.
  engine::WallClock::Set(kMarch15Noon + 100);
  ASSERT_TRUE(Life()->ReduceLife());
  EXPECT_TRUE(Logged("ReduceLife : 1"));
  EXPECT_TRUE(Logged("SetCountDownRecoverLife : True"));
  EXPECT_EQ(Stored("DataLifeSave"),
            R"({"life":19,"lastDateTime":1710504100,"isCountdownRecoverLife":true,)"
            R"("startCountdownRecoverTimeSpan":1710504100,"totalRecoverLifeTime":600,"countdownLifeTime":0})");
}

// The refill runs on real time: a life takes 600 s whatever the game speed.
class LifeRefillSpeedTest : public LifeTest, public ::testing::WithParamInterface<float> {};

TEST_P(LifeRefillSpeedTest, ALifeComesBackAfter600RealSeconds) {
  // If the refill followed game time, speed 2 would bring the life back after 300 seconds and
  // speed 0 would never do so.
  engine::Time::SetTimeScale(GetParam());
  MessageCounter refresh("Msg_UILevel_LifeRefresh");
  ASSERT_TRUE(Life()->ReduceLife());
  RunSeconds(599);
  EXPECT_EQ(Life()->GetLife(), 19);
  EXPECT_EQ(Life()->GetCountdownRecoverLifeTime(), 1);
  EXPECT_EQ(refresh.count, 0);
  RunSeconds(1);
  EXPECT_EQ(Life()->GetLife(), 20);
  EXPECT_FALSE(Life()->IsCountdownRecoverLife());
  EXPECT_EQ(refresh.count, 1);
  EXPECT_EQ(Record().totalRecoverLifeTime, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LifeRefillSpeedTest, ::testing::Values(1.0f, 2.0f, 0.0f));

TEST_F(LifeTest, EveryLifeTakenAddsOwedTimeWithoutRestartingTheCount) {
  ASSERT_TRUE(Life()->ReduceLife());
  RunSeconds(100);
  ASSERT_TRUE(Life()->ReduceLife());
  ASSERT_TRUE(Life()->ReduceLife());
  EXPECT_EQ(Life()->GetLife(), 17);
  // Three lives owe 3 * 600 = 1800, while the 100 seconds already counted stay. The 500 seconds
  // that follow therefore complete the first life.
  EXPECT_EQ(Record().totalRecoverLifeTime, 1800);
  EXPECT_EQ(Record().countdownLifeTime, 100);
  RunSeconds(500);
  EXPECT_EQ(Life()->GetLife(), 18);
  RunSeconds(1200);
  EXPECT_EQ(Life()->GetLife(), 20);
  EXPECT_FALSE(Life()->IsCountdownRecoverLife());
}

TEST_F(LifeTest, TakingSeveralAtOnceOwesForEachOneShort) {
  ASSERT_TRUE(Life()->TryReduceLife(3));
  EXPECT_EQ(Record().totalRecoverLifeTime, 1800);
  // 17 + 5 = 22 ends the countdown. Taking three then leaves 19, one below full, so 600 seconds
  // are owed and not 1800.
  Life()->AddLife(5);  // 22: full again
  ASSERT_TRUE(Life()->TryReduceLife(3));
  EXPECT_EQ(Life()->GetLife(), 19);
  EXPECT_EQ(Record().totalRecoverLifeTime, 600);
}

TEST_F(LifeTest, WithoutLivesNothingIsTaken) {
  ASSERT_TRUE(Life()->TryReduceLife(20));
  const std::string before = Stored("DataLifeSave");
  EXPECT_FALSE(Life()->IsEnoughLife());
  EXPECT_FALSE(Life()->ReduceLife());
  // With no lives left, even a request for zero is refused.
  EXPECT_FALSE(Life()->TryReduceLife(0));
  EXPECT_EQ(Life()->GetLife(), 0);
  EXPECT_EQ(Stored("DataLifeSave"), before);
}

TEST_F(LifeTest, GiftBelowFullKeepsTheOwedTimeGoing) {
  ASSERT_TRUE(Life()->TryReduceLife(5));  // 15 lives, 3000 s owed
  MessageCounter refresh("Msg_UILevel_LifeRefresh");
  Life()->AddLife(3);
  EXPECT_EQ(refresh.count, 1);
  EXPECT_EQ(Life()->GetLife(), 18);
  EXPECT_TRUE(Life()->IsCountdownRecoverLife());
  EXPECT_EQ(Record().totalRecoverLifeTime, 3000);
  RunSeconds(3000);
  // The gift does not shorten the debt: 3000 seconds still bring five lives, 18 + 5 = 23, above
  // full. The refresh message came once for the gift and once for each of those lives, six in all.
  EXPECT_EQ(Life()->GetLife(), 23);
  EXPECT_FALSE(Life()->IsCountdownRecoverLife());
  EXPECT_EQ(refresh.count, 6);
}

TEST_F(LifeTest, GiftToFullStopsTheCountdownAndStoresIt) {
  ASSERT_TRUE(Life()->TryReduceLife(2));
  RunSeconds(30);
  Life()->AddLife(2);
  EXPECT_FALSE(Life()->IsCountdownRecoverLife());
  EXPECT_EQ(Stored("DataLifeSave"),
            R"({"life":20,"lastDateTime":1710504000,"isCountdownRecoverLife":false,"startCountdownRecoverTimeSpan":0,)"
            R"("totalRecoverLifeTime":0,"countdownLifeTime":0})");
  // The 30 seconds counted before the gift are gone and nothing more is owed, so a full refill
  // period adds no life.
  RunSeconds(600);
  EXPECT_EQ(Life()->GetLife(), 20);
}

struct AwayCase {
  const char* name;
  int taken;         // lives taken at the start, one by one
  int gift;          // lives added afterwards
  int64_t counted;   // seconds counted in the app before leaving
  int64_t away;      // wall-clock seconds away (negative: the clock was set back)
  int life;
  // Expected totalRecoverLifeTime after the return; the next field is the expected
  // countdownLifeTime.
  int owed;
  int countdown;
  bool running;
};

class LifeAwayTest : public LifeTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(LifeAwayTest, ComingBackCatchesUp) {
  const AwayCase& c = GetParam();
  // Lives are taken one by one before the gift, so each of them owes 600 seconds whatever is added
  // later.
  for (int i = 0; i < c.taken; ++i) ASSERT_TRUE(Life()->ReduceLife());
  if (c.gift) Life()->AddLife(c.gift);
  RunSeconds(static_cast<double>(c.counted));
  AwayFor(c.away);
  EXPECT_EQ(Life()->GetLife(), c.life);
  EXPECT_EQ(Record().totalRecoverLifeTime, c.owed);
  EXPECT_EQ(Record().countdownLifeTime, c.countdown);
  EXPECT_EQ(Life()->IsCountdownRecoverLife(), c.running);
  // The caught-up state is what a killed app would find.
  Restart();
  EXPECT_EQ(Life()->GetLife(), c.life);
  EXPECT_EQ(Record().totalRecoverLifeTime, c.owed);
}

// TwoOfThree owes 1800; 1300 seconds away are two lives and 100 left over, so 19 lives and 600
// owed. CountedSecondsAddUp joins 250 and 1000 into 1250, two lives and 50.
// RefilledAboveFullIsKept goes 20 - 5 + 4 = 19, then 1200 seconds make 21; being above full, it
// gains nothing while away and its remaining debt is dropped. ClockSetBack neither takes nor gives
// time: the 30 counted seconds stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifeAwayTest,
    ::testing::Values(AwayCase{"TwoOfThree", 3, 0, 0, 1300, 19, 600, 100, true},
                      AwayCase{"CountedSecondsAddUp", 3, 0, 250, 1000, 19, 600, 50, true},
                      AwayCase{"ExactlyOwed", 3, 0, 0, 1800, 20, 0, 0, false},
                      AwayCase{"LongAway", 5, 0, 10, 86400, 20, 0, 0, false},
                      AwayCase{"RefilledAboveFullIsKept", 5, 4, 1200, 90000, 21, 0, 0, false},
                      AwayCase{"ClockSetBack", 2, 0, 30, -3600, 18, 1200, 30, true},
                      AwayCase{"UnderOneSecond", 1, 0, 0, 0, 19, 600, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeTest, AwayAcrossMidnightAndAZoneChangeCountsUnixSeconds) {
  // 23:50 local at UTC+8; the player flies to UTC+9 and opens the game 22 minutes later.
  engine::WallClock::SetUtcOffset(8 * 3600);
  // FromLocal uses the offset set just before, so the order of these two lines matters.
  const int64_t lateEvening = engine::WallClock::FromLocal({2024, 3, 15, 23, 50, 0});
  engine::WallClock::Set(lateEvening);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Life()->ReduceLife());
  Life()->SetApplicationPause(true);
  engine::WallClock::SetUtcOffset(9 * 3600);
  // 22 minutes are 1320 seconds: two lives and 120 left over. Local time reads 01:12 on the next
  // day, 82 minutes later by the wall, and counting by that would have refilled all three lives.
  engine::WallClock::Set(lateEvening + 22 * 60);
  ASSERT_EQ(engine::WallClock::LocalTime().day, 16);
  ASSERT_EQ(engine::WallClock::LocalTime().hour, 1);
  MessageCounter refresh("Msg_UILevel_LifeRefresh");
  Life()->SetApplicationPause(false);
  EXPECT_EQ(Life()->GetLife(), 19);
  EXPECT_EQ(Record().totalRecoverLifeTime, 600);
  EXPECT_EQ(Record().countdownLifeTime, 120);
  EXPECT_EQ(refresh.count, 1);
  // Counting goes on from there in the app.
  RunSeconds(480);
  EXPECT_EQ(Life()->GetLife(), 20);
}

TEST_F(LifeTest, ANewStartCatchesUpWithTheTimeTheAppWasGone) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Life()->ReduceLife());
  RunSeconds(200);
  Restart();
  engine::WallClock::Set(engine::WallClock::Now() + 1000);
  // This first use after the restart loads the record and catches up: 200 counted and 1000 gone
  // are 1200 seconds, two of the four lives with nothing left over. The result is stored at once.
  EXPECT_EQ(Life()->GetLife(), 18);
  EXPECT_EQ(Record().countdownLifeTime, 0);
  EXPECT_EQ(Record().totalRecoverLifeTime, 1200);
  EXPECT_NE(Stored("DataLifeSave").find(R"("life":18)"), std::string::npos);
}

TEST_F(LifeTest, SecondsTheLoopDidNotCountComeFromTheClock) {
  ASSERT_TRUE(Life()->ReduceLife());
  ASSERT_TRUE(Life()->ReduceLife());
  RunSeconds(10);
  // The manager misses 700 s of frames (as when the process was frozen) while both clocks move on.
  Life()->gameObject()->SetActive(false);
  RunSeconds(700);
  Life()->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Life()->GetLife(), 19);
  EXPECT_EQ(Record().totalRecoverLifeTime, 600);
  // 10 + 700 seconds are one life and 110 left over. The margin of one second allows for the clock
  // and the frames not meeting exactly.
  EXPECT_NEAR(Record().countdownLifeTime, 110, 1);
  // 491 seconds are enough even if the countdown stands at 109.
  RunSeconds(491);
  EXPECT_EQ(Life()->GetLife(), 20);
}

// A device the test puts to sleep: settable system clocks, the real (not virtual) loop clock.
class SleepingDevice {
 public:
  SleepingDevice() {
    // Both lambdas read this object's members, so the clock must not use them after the object is
    // gone. The destructor therefore removes the source, then sets a fixed time for later tests.
    engine::WallClock::SetSystemTimeSource({[this] { return calendar; }, [this] { return sinceBoot; }});
    engine::WallClock::UseSystemTime();
    engine::MainLoop::SetVirtualClock(false);
  }
  ~SleepingDevice() {
    engine::MainLoop::SetVirtualClock(true);
    engine::WallClock::SetSystemTimeSource({});
    engine::WallClock::Set(kMarch15Noon);
  }
  void Sleep(double seconds) {
    // Calendar and time since boot advance together, as they do on a sleeping device, while the
    // loop's own clock is left alone.
    calendar += seconds;
    sinceBoot += seconds;
  }
  double calendar = static_cast<double>(kMarch15Noon);
  double sinceBoot = 1000;
};

TEST_F(LifeTest, LivesRefillForTheTimeTheDeviceSlept) {
  SleepingDevice device;
  ASSERT_TRUE(Life()->ReduceLife());
  ASSERT_TRUE(Life()->ReduceLife());
  // Update is called by hand before and after the sleep, so no loop frame adds time of its own.
  // The 1300 seconds slept cover the 1200 owed.
  Life()->Update();
  device.Sleep(1300);  // the process was suspended: no frame ran, the steady clock stood still
  Life()->Update();
  EXPECT_EQ(Life()->GetLife(), 20);
  EXPECT_FALSE(Life()->IsCountdownRecoverLife());
}

struct RepairCase {
  const char* name;
  const char* stored;
  int life;
};

class LifeRepairTest : public LifeTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(LifeRepairTest, InconsistentRecordsComeBackFullAndStopCounting) {
  Store("DataLifeSave", GetParam().stored);
  EXPECT_EQ(Life()->GetLife(), GetParam().life);
  EXPECT_FALSE(Life()->IsCountdownRecoverLife());
  // Long enough for two refills, so a countdown still running would show up as extra lives.
  RunSeconds(1300);
  EXPECT_EQ(Life()->GetLife(), GetParam().life);
}

// Twelve lives without a countdown would never fill up. Fifteen lives owe 5 * 600 = 3000, and 3100
// is not a whole number of refills. The last record has text where a number belongs. All three end
// at 20 lives.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifeRepairTest,
    ::testing::Values(
        RepairCase{"ShortWithoutCountdown", R"({"life":12,"isCountdownRecoverLife":false})", 20},
        RepairCase{"OwedNotAMultiple",
                   R"({"life":15,"isCountdownRecoverLife":true,"startCountdownRecoverTimeSpan":1710504000,)"
                   R"("totalRecoverLifeTime":3100,"countdownLifeTime":0})",
                   20},
        RepairCase{"Unreadable", R"({"life":"many"})", 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeTest, UnreadableRecordIsKeptAside) {
  Store("DataLifeSave", "{not json");
  EXPECT_EQ(Life()->GetLife(), 20);
  EXPECT_EQ(Stored("DataLifeSave.bad"), "{not json");
  EXPECT_TRUE(Logged("InitData exception = "));
}

TEST_F(LifeTest, AKilledAppKeepsTheLastCountedSecond) {
  RunInKilledChild([] {
    DataLife::Instance()->ReduceLife();
    DataLife::Instance()->ReduceLife();
    RunSeconds(125);
  });
  // The parent's clock is put where the child's stood, so no time away is added and the countdown
  // shows just what was stored: 125 seconds, with both lives still owed.
  engine::WallClock::Set(kMarch15Noon + 125);  // back at once
  EXPECT_EQ(Life()->GetLife(), 18);
  EXPECT_EQ(Record().countdownLifeTime, 125);
  EXPECT_EQ(Record().totalRecoverLifeTime, 1200);
}

}  // namespace
