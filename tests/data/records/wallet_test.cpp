/*
 * Covers the player's balance, the daily reset, the granting of rewards, the settings and the play
 * statistics, mostly by comparing the exact JSON each record stores. Rewards enter through the
 * user record and spread from there to the life and prop records, while incoming diamonds also
 * move a quest counter and send a message. Dates come from a clock the tests set themselves; a
 * test that sets none runs on 15 March 2024. Restart() is used where a value has to come back from
 * storage instead of from memory.
 */
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "data/records/DataLife.h"
#include "data/records/DataProps.h"
#include "data/records/DataQuest.h"
#include "data/records/DataSetting.h"
#include "data/records/DataStatistics.h"
#include "data/records/DataUser.h"

using namespace records_test;

namespace {

class WalletTest : public RecordsTest {
 protected:
  static DataUser* User() { return DataUser::Instance(); }
  // Midday keeps the tests that only care about the date well away from midnight.
  static void SetLocalNoon(int year, int month, int day) {
    engine::WallClock::Set(engine::WallClock::FromLocal({year, month, day, 12, 0, 0}));
  }
  // The quest type doubles as the index into the quest list, so the list has to stay in the order
  // of the enum.
  static int CollectDiamondProgress() {
    return DataQuest::Instance()->dataQuestList[static_cast<size_t>(QuestType::collectDiamond)].questProgress;
  }
};

TEST_F(WalletTest, FreshWalletHas300DiamondsAndCountsTodayAsNew) {
  EXPECT_EQ(User()->GetUserData().coins, 300);
  // A fresh record stores the day before today, 15 - 1 = 14, so that today counts as new. A
  // nowDate of 0 means that no full date has been recorded yet.
  EXPECT_EQ(Stored("UserData"), R"({"coins":300,"nowDay":14,"watchAdTimesInStore":0,"nowDate":0})");
  EXPECT_TRUE(User()->isNewDay());
  User()->AddWatchAdTimesInStore();
  User()->SetNowDay();
  EXPECT_FALSE(User()->isNewDay());
  // The date is packed as year * 10000 + month * 100 + day, which gives 20240315. SetNowDay() also
  // put the count of watched ads back to 0.
  EXPECT_EQ(Stored("UserData"), R"({"coins":300,"nowDay":15,"watchAdTimesInStore":0,"nowDate":20240315})");
}

TEST_F(WalletTest, OnTheFirstOfAMonthAFreshRecordStoresDayZero) {
  SetLocalNoon(2024, 4, 1);
  // 1 - 1 gives 0 and not the last day of March. No day of a month is 0, so the record still
  // counts as new.
  EXPECT_EQ(User()->GetUserData().nowDay, 0);
  EXPECT_TRUE(User()->isNewDay());
}

// Dates are given as year, month, day.
struct DayCase {
  const char* name;
  int lastDate[3];  // the day of the last reset
  int now[3];
  bool newDay;
};

class NewDayTest : public WalletTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(NewDayTest, ComparesTheWholeLocalDate) {
  const DayCase& c = GetParam();
  SetLocalNoon(c.lastDate[0], c.lastDate[1], c.lastDate[2]);
  User()->SetNowDay();
  // The restart makes the comparison use the date read back from storage.
  Restart();
  SetLocalNoon(c.now[0], c.now[1], c.now[2]);
  EXPECT_EQ(User()->isNewDay(), c.newDay);
}

// The two cases that keep day 15 but change the month or the year would fail if only the day of
// the month were compared. ClockSetBackADay shows that a different date is enough; it need not be
// a later one.
INSTANTIATE_TEST_SUITE_P(Cases, NewDayTest,
                         ::testing::Values(DayCase{"SameDay", {2024, 3, 15}, {2024, 3, 15}, false},
                                           DayCase{"NextDay", {2024, 3, 15}, {2024, 3, 16}, true},
                                           DayCase{"SameDayNextMonth", {2024, 3, 15}, {2024, 4, 15}, true},
                                           DayCase{"SameDayNextYear", {2024, 3, 15}, {2025, 3, 15}, true},
                                           DayCase{"ThirtyFirstToFirst", {2024, 1, 31}, {2024, 2, 1}, true},
                                           DayCase{"ClockSetBackADay", {2024, 3, 15}, {2024, 3, 14}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, ANewDayFollowsLocalMidnightNotUtc) {
  // The offset is set before FromLocal() because the conversion depends on it. At five hours
  // behind UTC, 23:50 and 00:10 local are 04:50 and 05:10 on the same UTC day, so a comparison in
  // UTC would miss the change.
  engine::WallClock::SetUtcOffset(-5 * 3600);
  engine::WallClock::Set(engine::WallClock::FromLocal({2024, 3, 15, 23, 30, 0}));
  User()->SetNowDay();
  engine::WallClock::Set(engine::WallClock::Now() + 20 * 60);  // 23:50 local, already the 16th in UTC
  EXPECT_FALSE(User()->isNewDay());
  engine::WallClock::Set(engine::WallClock::Now() + 20 * 60);  // 00:10 local
  EXPECT_TRUE(User()->isNewDay());
}

TEST_F(WalletTest, RecordsWithoutTheDateFallBackToTheDayOfTheMonth) {
  Store("UserData", R"({"coins":120,"nowDay":15,"watchAdTimesInStore":2})");
  EXPECT_FALSE(User()->isNewDay());
  EXPECT_EQ(User()->GetUserData().coins, 120);
  // Reading the old record adds nowDate as 0 but does not fill in today; until SetNowDay() runs,
  // only day 15 is compared with day 15.
  EXPECT_EQ(Stored("UserData"), R"({"coins":120,"nowDay":15,"watchAdTimesInStore":2,"nowDate":0})");
  SetLocalNoon(2024, 3, 16);
  EXPECT_TRUE(User()->isNewDay());
  User()->SetNowDay();
  EXPECT_EQ(User()->GetUserData().watchAdTimesInStore, 0);
  // Same day of the month as the reset on 16 March, but that reset stored the full date, so April
  // is told apart.
  SetLocalNoon(2024, 4, 16);
  EXPECT_TRUE(User()->isNewDay());
}

TEST_F(WalletTest, DiamondsInAreAnnouncedAndCountTowardsTheQuest) {
  MessageCounter announced("UpdateDiamondQuestState");
  // Progress is compared with its value before the call, so the test does not depend on where the
  // quest starts.
  const int before = CollectDiamondProgress();
  User()->AddUserCoins(45);
  EXPECT_EQ(announced.count, 1);
  EXPECT_EQ(CollectDiamondProgress(), before + 45);
  EXPECT_EQ(Stored("UserData"), R"({"coins":345,"nowDay":14,"watchAdTimesInStore":0,"nowDate":0})");
  // Spending sends no message and takes nothing off the quest. The balance is not held at zero:
  // 345 - 400 = -55.
  User()->ReduceUserCoins(400);
  EXPECT_EQ(announced.count, 1);
  EXPECT_EQ(CollectDiamondProgress(), before + 45);
  EXPECT_EQ(Stored("UserData"), R"({"coins":-55,"nowDay":14,"watchAdTimesInStore":0,"nowDate":0})");
}

// Expected state after one grant. A balance of 300, 15 lives and default props mean that the code
// left that record alone.
struct RewardCase {
  const char* name;
  int type;
  int coins;  // balance after 7 of the code
  int lives;  // lives after 7 of the code, from 15
  PropLevelBallData props;
};

class RewardTest : public WalletTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, EachCodeReachesItsOwnRecord) {
  const RewardCase& c = GetParam();
  // Taking 5 first leaves 15, and 7 more make 22, which shows that a reward may go past the 20
  // lives of a fresh record. The counter is created afterwards so that it sees only messages sent
  // by the reward.
  ASSERT_TRUE(DataLife::Instance()->TryReduceLife(5));
  MessageCounter lifeRefresh("Msg_UILevel_LifeRefresh");
  User()->AddReward(QovReward(c.type, 7));
  EXPECT_TRUE(Logged("User Add Reward type :" + std::to_string(c.type) + " , count:7"));
  EXPECT_EQ(User()->GetUserData().coins, c.coins);
  EXPECT_EQ(DataLife::Instance()->GetLife(), c.lives);
  EXPECT_EQ(lifeRefresh.count, c.lives != 15 ? 1 : 0);
  EXPECT_EQ(DataProps::Instance()->GetPropLevelBallData(), c.props);
}

// Builds the expected props with one field raised. It adds to the default instead of setting the
// field, because a fresh record may already hold some props: addBall starts at 2, so it ends at 9.
PropLevelBallData With(int PropLevelBallData::*field) {
  PropLevelBallData p;
  p.*field += 7;
  return p;
}

// Codes 1 to 10 each change one of the values compared here. The pack, the skin, 0 and -1 change
// none of them, yet the log line is still expected.
INSTANTIATE_TEST_SUITE_P(
    Codes, RewardTest,
    ::testing::Values(RewardCase{"Diamond", 1, 307, 15, {}},
                      RewardCase{"BricksCut", 2, 300, 15, With(&PropLevelBallData::cutValue)},
                      RewardCase{"RowCut", 3, 300, 15, With(&PropLevelBallData::cutRow)},
                      RewardCase{"AddBall", 4, 300, 15, With(&PropLevelBallData::addBall)},
                      RewardCase{"BallLife", 5, 300, 15, With(&PropLevelBallData::doubleLife)},
                      RewardCase{"AddIron", 6, 300, 15, With(&PropLevelBallData::addIron)},
                      RewardCase{"RandomProp", 7, 300, 15, With(&PropLevelBallData::randomProp)},
                      RewardCase{"SuperAim", 8, 300, 15, With(&PropLevelBallData::superAim)},
                      RewardCase{"MoveUp", 9, 300, 15, With(&PropLevelBallData::moveUp)},
                      RewardCase{"Life", 10, 300, 22, {}}, RewardCase{"Pack", 11, 300, 15, {}},
                      RewardCase{"Skin", 16, 300, 15, {}}, RewardCase{"None", 0, 300, 15, {}},
                      RewardCase{"Negative", -1, 300, 15, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, RewardListsAreGrantedInOrder) {
  const std::vector<QovReward> rewards = {{1, 20}, {4, 1}, {1, 5}};
  User()->AddRewards(rewards);
  EXPECT_EQ(User()->GetUserData().coins, 325);
  // One ball on top of the 2 a fresh record holds.
  EXPECT_EQ(DataProps::Instance()->GetAddBalls(), 3);
  // An empty list is an ordinary call that grants nothing; only a null list is logged.
  User()->AddRewards(std::vector<QovReward>{});
  EXPECT_FALSE(Logged("rewards is null"));
  User()->AddRewards(nullptr);
  EXPECT_TRUE(Logged("rewards is null"));
  EXPECT_EQ(User()->GetUserData().coins, 325);
}

TEST_F(WalletTest, SettingsStoreEverySwitch) {
  DataSetting* setting = DataSetting::Instance();
  EXPECT_EQ(Stored("DataSettingSave"), R"({"sound":true,"music":true,"dragForward":true})");
  setting->SetGameSound(false);
  setting->SetGameDragMode(false);
  EXPECT_EQ(Stored("DataSettingSave"), R"({"sound":false,"music":true,"dragForward":false})");
  setting->SetGameMusic(false);
  Restart();
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
  EXPECT_FALSE(DataSetting::Instance()->GetGameDragMode());
}

TEST_F(WalletTest, StatisticsCountAndTellTheFirstWin) {
  DataStatistics* stats = DataStatistics::Instance();
  EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":false,"playtimes":0,"wintimes":0,"apptimes":0})");
  EXPECT_TRUE(stats->IsFirstPlay());
  stats->OpenApp();
  stats->StartBattle();
  stats->WinBattle();
  EXPECT_FALSE(stats->IsFirstPlay());
  // IsFirstWin() has to be asked after WinBattle(), as it is true while exactly one win is
  // counted. IsFirstPlay() differs: it is already false after one battle.
  EXPECT_TRUE(stats->IsFirstWin());
  stats->StartBattle();
  stats->WinBattle();
  EXPECT_FALSE(stats->IsFirstWin());
  stats->SetRated();
  EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":true,"playtimes":2,"wintimes":2,"apptimes":1})");
  Restart();
  EXPECT_EQ(DataStatistics::Instance()->playTimes(), 2);
  EXPECT_EQ(DataStatistics::Instance()->winTimes(), 2);
  EXPECT_EQ(DataStatistics::Instance()->appTimes(), 1);
  EXPECT_TRUE(DataStatistics::Instance()->isRated());
}

TEST_F(WalletTest, UnreadableRecordsAreKeptAsideAndStartOver) {
  // The play count of 9 is readable, but the wrong type of isRated discards the whole record, so
  // nothing is kept in part.
  Store("DataStatistics", R"({"isRated":"yes","playtimes":9})");
  Store("UserData", "[1,2");
  Store("DataSettingSave", R"({"sound":0})");
  // The first use of each record does the reading, so the unreadable text must be in storage
  // before this point. The original text then moves unchanged to the key with .bad added, and
  // defaults take its place.
  EXPECT_EQ(DataStatistics::Instance()->playTimes(), 0);
  EXPECT_EQ(User()->GetUserData().coins, 300);
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
  EXPECT_TRUE(Logged("InitData exception = "));
  EXPECT_EQ(Stored("DataStatistics.bad"), R"({"isRated":"yes","playtimes":9})");
  EXPECT_EQ(Stored("UserData.bad"), "[1,2");
  EXPECT_EQ(Stored("DataSettingSave.bad"), R"({"sound":0})");
  EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":false,"playtimes":0,"wintimes":0,"apptimes":0})");
}

}  // namespace
