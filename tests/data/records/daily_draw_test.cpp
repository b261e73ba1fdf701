/*
 * Checks the daily draw wheel: which slot a random target gives, how many draws a day allows, and
 * the larger reward after 100 draws in total. StartDraw() picks a slot without counting it;
 * CompleteDraw() counts the draw and writes the record under Prefs_DailyDraw. The daily count
 * starts again when the local date moves forward, while the total runs on until its reward is
 * received. The tests move the wall clock and restart the managers to tell stored state from state
 * in memory.
 */
#include "data/records/QovDailyDrawMgr.h"

#include <gtest/gtest.h>

#include <map>

#include "RecordsBFixture.h"

namespace records_b_test {
namespace {

class DailyDrawTest : public RecordsBTest {
 protected:
  static QovDailyDrawMgr* Draws() {
    QovDailyDrawMgr* draws = QovDailyDrawMgr::Instance();
    // Installs the slots when the manager has none, as on first use or after Restart(), so
    // repeated calls do not install them again.
    if (draws->GetDailyDrawItems().empty()) draws->Init(QovDailyDrawMgr::GameDrawSlots());
    return draws;
  }
  // Builds the exact stored text, so the member order is checked along with the values.
  static std::string DrawText(int64_t last, int daily, int total) {
    return "{\"lastTimeSpan\":" + std::to_string(last) + ",\"dailyDrawCount\":" + std::to_string(daily) +
           ",\"totalDrawCount\":" + std::to_string(total) + "}";
  }
};

// The slot each target of the installed wheel must give.
int SlotForTarget(int target) {
  // Each pair is the upper limit of a band, not included, and its slot id. The limits are running
  // sums of the weights, largest first: 1100 for slot 4, then 1000 for slot 1 up to 2100, and so
  // on down to 5 for slot 7. Target 1099 gives slot 4 and 1100 gives slot 1.
  const std::pair<int, int> bands[] = {{1100, 4}, {2100, 1}, {2700, 2}, {3100, 3},
                                       {3300, 8}, {3380, 5}, {3390, 6}, {3395, 7}};
  for (const auto& [below, slot] : bands)
    if (target < below) return slot;
  // Targets from 3395 up lie outside the wheel, and -1 matches no slot id.
  return -1;
}

TEST_F(DailyDrawTest, PicksBySortedWeightForEveryTarget) {
  QovDailyDrawMgr* draws = Draws();
  // Leaves out the debug and info lines during the 6000 draws.
  QovLog::SetLogType(QovLog::Enable_Warning | QovLog::Enable_Error);
  std::map<int, int> seen;
  for (int i = 0; i < 6000; ++i) {
    // The same seeded source tells which target the draw takes.
    const engine::Random::State before = engine::Random::GetState();
    const int target = engine::Random::Range(0, 3395);
    // Puts the source back so that StartDraw() takes the same number. This holds as long as the
    // draw asks for its target first and with the same range.
    engine::Random::SetState(before);
    std::optional<QovDailyDraw> slot = draws->StartDraw();
    ASSERT_TRUE(slot.has_value());
    ASSERT_EQ(slot->id, SlotForTarget(target)) << "target " << target;
    ++seen[slot->id];
  }
  // Slot 7 has 5 chances in 3395, about 9 hits in 6000 draws, which is why the loop is so long.
  // The fixed seed makes the result repeatable.
  EXPECT_EQ(seen.size(), 8u);
  // Starting a draw counts nothing.
  EXPECT_TRUE(draws->IsFreeDraw());
  EXPECT_EQ(draws->GetDailyTotalDrawCount(), 0);
}

TEST_F(DailyDrawTest, DrawWritesItsDebugLines) {
  engine::Random::InitState(7);
  const engine::Random::State before = engine::Random::GetState();
  const int target = engine::Random::Range(0, 3395);
  engine::Random::SetState(before);
  std::optional<QovDailyDraw> slot = Draws()->StartDraw();
  ASSERT_TRUE(slot.has_value());
  EXPECT_TRUE(Logged("[Qov] draw : 4"));
  EXPECT_TRUE(Logged("[Qov] weight : 1100"));
  EXPECT_TRUE(Logged("[Qov] target : " + std::to_string(target)));
  EXPECT_TRUE(Logged("[Qov] StartDraw : " + std::to_string(slot->id)));
}

// With no slots there is nothing to pick, so the result is empty.
TEST_F(DailyDrawTest, EmptyWheelGivesNothing) {
  QovDailyDrawMgr* draws = QovDailyDrawMgr::Instance();
  draws->Init({});
  EXPECT_FALSE(draws->StartDraw().has_value());
}

TEST_F(DailyDrawTest, FirstDrawOfTheDayIsFreeAndFiveAreAllowed) {
  QovDailyDrawMgr* draws = Draws();
  EXPECT_EQ(Stored("Prefs_DailyDraw"), DrawText(0, 0, 0));
  EXPECT_TRUE(draws->IsFreeDraw());
  EXPECT_EQ(draws->GetRemainDailyDraw(), 5);

  const int64_t now = engine::WallClock::Now();
  draws->CompleteDraw();
  EXPECT_EQ(Stored("Prefs_DailyDraw"), DrawText(now, 1, 1));
  EXPECT_FALSE(draws->IsFreeDraw());
  EXPECT_EQ(draws->GetRemainDailyDraw(), 4);
  for (int i = 0; i < 4; ++i) draws->CompleteDraw();
  EXPECT_EQ(draws->GetRemainDailyDraw(), 0);
  // A sixth draw is still counted, in the day and in the total. The limit shows in the remaining
  // draws, which stop at 0 and do not become -1.
  draws->CompleteDraw();
  EXPECT_EQ(draws->GetRemainDailyDraw(), 0);
  EXPECT_EQ(Stored("Prefs_DailyDraw"), DrawText(now, 6, 6));
}

TEST_F(DailyDrawTest, NextLocalDateStartsTheDailyCountAgainButKeepsTheTotal) {
  // 23:59 and 00:01 local are 21:59 and 22:01 UTC on the same day, so a day test done in UTC would
  // miss the change.
  SetLocal(2024, 3, 15, 23, 59, 0);
  QovDailyDrawMgr* draws = Draws();
  for (int i = 0; i < 3; ++i) draws->CompleteDraw();

  // A new start on the next local date.
  SetLocal(2024, 3, 16, 0, 1, 0);
  Restart();
  draws = Draws();
  EXPECT_TRUE(draws->IsFreeDraw());
  EXPECT_EQ(draws->GetRemainDailyDraw(), 5);
  EXPECT_EQ(draws->GetDailyTotalDrawCount(), 3);

  // A run left open past midnight also sees the new day before its next draw.
  draws->CompleteDraw();
  SetLocal(2024, 3, 17, 0, 0, 5);
  EXPECT_TRUE(draws->IsFreeDraw());
  // The old daily count of 1 is dropped before this draw is added, giving 1 again, while the total
  // goes from 4 to 5.
  draws->CompleteDraw();
  EXPECT_EQ(draws->GetRemainDailyDraw(), 4);
  EXPECT_EQ(Stored("Prefs_DailyDraw"), DrawText(engine::WallClock::Now(), 1, 5));
}

TEST_F(DailyDrawTest, SameLocalDateInAnotherUtcDayOrAClockSetBackKeepsTheCount) {
  // 01:00 local is still the previous day in UTC.
  SetLocal(2024, 3, 15, 1, 0, 0);
  QovDailyDrawMgr* draws = Draws();
  draws->CompleteDraw();
  SetLocal(2024, 3, 15, 23, 0, 0);
  Restart();
  EXPECT_FALSE(Draws()->IsFreeDraw());

  // An earlier date is not a new day. Otherwise setting the clock back would give the free draw
  // again.
  SetLocal(2024, 3, 14, 12, 0, 0);
  Restart();
  EXPECT_EQ(Draws()->GetRemainDailyDraw(), 4);
}

TEST_F(DailyDrawTest, BigRewardAfterOneHundredDraws) {
  QovDailyDrawMgr* draws = Draws();
  for (int i = 0; i < 99; ++i) draws->CompleteDraw();
  EXPECT_FALSE(draws->CheckMaxTotalDraw());
  // Asking for the reward one draw too early must not take anything from the total.
  draws->ReceiveMaxTotalDrawReward();
  EXPECT_EQ(draws->GetDailyTotalDrawCount(), 99);

  draws->CompleteDraw();
  EXPECT_TRUE(draws->CheckMaxTotalDraw());
  Restart();
  draws = Draws();
  EXPECT_TRUE(draws->CheckMaxTotalDraw());
  draws->ReceiveMaxTotalDrawReward();
  EXPECT_EQ(draws->GetDailyTotalDrawCount(), 0);
  EXPECT_FALSE(draws->CheckMaxTotalDraw());
  EXPECT_EQ(Stored("Prefs_DailyDraw"), DrawText(engine::WallClock::Now(), 100, 0));

  // Below 100 nothing changes, but the record is written.
  engine::Prefs::DeleteKey("Prefs_DailyDraw");
  // The deleted key makes the write visible, and the text comes from the record in memory: 100
  // draws today, total 0.
  draws->ReceiveMaxTotalDrawReward();
  EXPECT_EQ(Stored("Prefs_DailyDraw"), DrawText(engine::WallClock::Now(), 100, 0));
}

TEST_F(DailyDrawTest, SlotLookups) {
  QovDailyDrawMgr* draws = Draws();
  ASSERT_EQ(draws->GetDailyDrawItems().size(), 8u);
  EXPECT_EQ(draws->GetDailyDrawIndex(4), 3);
  EXPECT_EQ(draws->GetDailyDrawIndex(8), 7);
  // An unknown id gives index 0, the same as the first slot, whereas GetDailyDraw() tells it apart
  // with a null pointer.
  EXPECT_EQ(draws->GetDailyDrawIndex(99), 0);
  ASSERT_NE(draws->GetDailyDraw(7), nullptr);
  EXPECT_EQ(draws->GetDailyDraw(7)->reward, QovReward(10, 10));
  EXPECT_EQ(draws->GetDailyDraw(99), nullptr);
}

TEST_F(DailyDrawTest, UnreadableRecordStartsOver) {
  // The text breaks off after the colon, so it cannot be parsed. It is kept under the .bad key and
  // a zero record takes its place.
  Store("Prefs_DailyDraw", "{\"dailyDrawCount\":");
  QovDailyDrawMgr* draws = Draws();
  EXPECT_TRUE(draws->IsFreeDraw());
  EXPECT_EQ(Stored("Prefs_DailyDraw.bad"), "{\"dailyDrawCount\":");
  EXPECT_EQ(Stored("Prefs_DailyDraw"), DrawText(0, 0, 0));
}

}  // namespace
}  // namespace records_b_test
