// Stored values at the edges of their types pass the record checks; loading pulls them into the
// ranges the game uses, and the managers' sums saturate (the sanitizer build stops on overflow).
#include <cstdint>
#include <limits>
#include <string>

#include "RecordsFixture.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataLife.h"
#include "data/records/DataProps.h"
#include "data/records/DataQuest.h"
#include "data/records/DataStatistics.h"
#include "data/records/DataUser.h"
#include "data/records/RecordCounts.h"

using namespace records_test;

namespace {

class ExtremeValuesTest : public RecordsTest {};

constexpr int kMax = records::kMaxCount;
// Kept as text because the limits are spliced into the JSON of the stored records.
const std::string kIntMax = std::to_string(std::numeric_limits<int>::max());
const std::string kIntMin = std::to_string(std::numeric_limits<int>::min());

TEST_F(ExtremeValuesTest, CountsAtTheirLimitsLoadInRangeAndSaturate) {
  // The records are written before the first Instance() call of their managers, which read them
  // when they start.
  Store("UserData", R"({"coins":)" + kIntMax + R"(,"nowDay":14,"watchAdTimesInStore":)" + kIntMax + "}");
  Store("PropLevelBallData", R"({"cutValue":)" + kIntMax + R"(,"addBall":)" + kIntMin + "}");
  // A negative count loads as 0, so the single OpenApp() below gives 1 and not -4.
  Store("DataStatistics", R"({"playtimes":)" + kIntMax + R"(,"wintimes":)" + kIntMax + R"(,"apptimes":-5})");
  Store("DataLifeSave", R"({"life":)" + kIntMax + "}");

  DataUser* user = DataUser::Instance();
  // The coins were already cut to kMax while loading, so this sum would pass the int range if it
  // were added plainly.
  user->AddUserCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(user->GetUserData().coins, kMax);
  user->AddWatchAdTimesInStore();
  EXPECT_EQ(user->GetUserData().watchAdTimesInStore, kMax);
  // The first call takes the full balance to zero or below, and the second goes past the negative
  // limit. Coins may be negative but stop at -kMax.
  user->ReduceUserCoins(std::numeric_limits<int>::max());
  user->ReduceUserCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(user->GetUserData().coins, -kMax);

  DataProps* props = DataProps::Instance();
  props->AddBricksCutValue(std::numeric_limits<int>::max());
  EXPECT_EQ(props->GetBrickCutValue(), kMax);
  EXPECT_EQ(props->GetAddBalls(), 0);

  DataStatistics* statistics = DataStatistics::Instance();
  // Both counts loaded at the limit, so one more play and one more win must leave them there.
  statistics->StartBattle();
  statistics->WinBattle();
  statistics->OpenApp();
  EXPECT_EQ(statistics->playTimes(), kMax);
  EXPECT_EQ(statistics->winTimes(), kMax);
  EXPECT_EQ(statistics->appTimes(), 1);

  DataLife* life = DataLife::Instance();
  life->AddLife(std::numeric_limits<int>::max());
  EXPECT_EQ(life->GetLife(), kMax);
}

// A refill started at the far past, read at a clock near the 64-bit limit.
TEST_F(ExtremeValuesTest, LivesCatchUpAcrossAnyClockWithoutOverflow) {
  // The distance from the smallest 64-bit value to this clock does not fit in 64 bits, so a plain
  // subtraction of the start time would overflow. The record is also inconsistent: 17 missing
  // lives owe 17 * 600 = 10200 seconds, not the int maximum. The result must be full lives with no
  // countdown.
  engine::WallClock::Set(std::numeric_limits<int64_t>::max() - 5);
  Store("DataLifeSave", R"({"life":3,"isCountdownRecoverLife":true,"startCountdownRecoverTimeSpan":)" +
                            std::to_string(std::numeric_limits<int64_t>::min()) + R"(,"totalRecoverLifeTime":)" +
                            kIntMax + R"(,"countdownLifeTime":)" + kIntMax + "}");
  DataLife* life = DataLife::Instance();
  EXPECT_EQ(life->GetLife(), DataLifeSave::DefalutLife);
  EXPECT_FALSE(life->IsCountdownRecoverLife());
  // A new countdown must still be able to start this close to the end of the clock's range.
  EXPECT_TRUE(life->ReduceLife());
  EXPECT_TRUE(life->IsCountdownRecoverLife());
}

TEST_F(ExtremeValuesTest, QuestsAndLevelRecordsLoadInRange) {
  std::string quests = "[";
  // Covers quest types 0 to 7, with a comma before each entry except the first.
  for (int i = 0; i < 8; ++i)
    quests += std::string(i ? "," : "") + R"({"questType":)" + std::to_string(i) + R"(,"questState":)" + kIntMax +
              R"(,"questProgress":)" + kIntMax + R"(,"questPhase":)" + kIntMax + "}";
  Store("DataQuest", quests + "]");
  std::string levels = "[";
  for (int i = 1; i <= 1000; ++i)
    levels += std::string(i > 1 ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"levelState":2,"starNum":)" +
              kIntMax + R"(,"scoreNum":)" + kIntMax + R"(,"playTimes":)" + kIntMax + R"(,"winTimes":)" + kIntMax + "}";
  Store("DataLevelSave", levels + "]");

  DataQuest* quest = DataQuest::Instance();
  for (int t = 0; t < 8; ++t) {
    // Progress was cut to kMax on loading, and a further int maximum must not move it.
    quest->AddQusetProgress(std::numeric_limits<int>::max(), static_cast<QuestType>(t));
    const DataQuestItem* item = quest->GetQuestItem(static_cast<QuestType>(t));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->questProgress, kMax);
    EXPECT_LE(item->questState, DataQuestItem::StateDone);
    // A huge stored phase must not lead to a negative destination.
    EXPECT_GE(item->questDestination, 0);
  }

  DataGameProgress* progress = DataGameProgress::Instance();
  // Stars are cut to three per level on loading: 1000 * 3 = 3000.
  EXPECT_EQ(progress->GetAllGetStarCount(), 3000);
  // The start and the win each add to a count that is already full.
  progress->StartLevel(1, false);
  progress->FinishLevel(1, 10, 3, false);
  EXPECT_EQ(progress->GetLevelPlayTimes(1, false), kMax);
  EXPECT_EQ(progress->GetLevelWinTimes(1, false), kMax);
}

}  // namespace
