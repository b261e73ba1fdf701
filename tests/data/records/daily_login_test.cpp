/*
 * Checks the daily login cycle together with its video, double and VIP rewards, the countdown to
 * the next day and the parsing of reward lists. Start() loads the table and the stored record;
 * receiving a reward then stamps the time into Prefs_DailyRewardSave and hands the item to a
 * callback, which does the paying. Readiness compares local calendar dates, not elapsed hours, and
 * a clock set back does not open a new day. The stored id of the last item decides which one comes
 * next. Video results come from RecordsHooks, which the fixture resets around each test.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "RecordsBFixture.h"
#include "data/records/DataDailyRewardManager.h"
#include "data/records/DataUser.h"
#include "data/records/QovDailyRewardMgr.h"

namespace records_b_test {
namespace {

using State = QovDailyReward::State;

class DailyLoginTest : public RecordsBTest {
 protected:
  // Init() has to run before the rewards are used, and again after Restart(), since the managers
  // and their items are dropped there.
  static QovDailyRewardMgr* Start() {
    DataDailyRewardManager::Instance()->Init();
    return QovDailyRewardMgr::Instance();
  }
  static std::vector<State> States() {
    std::vector<State> states;
    for (const QovDailyReward& item : QovDailyRewardMgr::Instance()->GetRewardItems()) states.push_back(item.CurrentState());
    return states;
  }
  // The state of a cycle of n items at its start; n must be at least 1.
  static std::vector<State> FirstAvailable(size_t n) {
    std::vector<State> s(n, State::Unavailable);
    s[0] = State::Available;
    return s;
  }
  // Receives the next item; its id, or empty when nothing was granted.
  static std::string Receive() {
    // Stays empty when the callback does not run, so an empty result means the reward was refused.
    std::string got;
    QovDailyRewardMgr::Instance()->ReceivedDailyReward([&](const QovDailyReward& item) { got = item.id; });
    return got;
  }
  // Builds the exact stored text, with 0 for a stamp not yet set and an empty id before the first
  // reward.
  static std::string SaveText(int64_t first, int64_t daily, int64_t video, int64_t vip, const std::string& id) {
    return "{\"firstOpen\":" + std::to_string(first) + ",\"dailyReceived\":" + std::to_string(daily) +
           ",\"videoReceived\":" + std::to_string(video) + ",\"vipReceived\":" + std::to_string(vip) +
           ",\"rewardId\":\"" + id + "\"}";
  }
};

TEST_F(DailyLoginTest, FirstRunOffersTheFirstItemOfTheShippedCycle) {
  const int64_t now = engine::WallClock::Now();
  QovDailyRewardMgr* mgr = Start();
  // Starting up already stores the time of the first opening; the other stamps wait for their
  // rewards.
  EXPECT_EQ(Stored("Prefs_DailyRewardSave"), SaveText(now, 0, 0, 0, ""));
  ASSERT_EQ(mgr->GetRewardItems().size(), 7u);
  const QovDailyReward& day7 = mgr->GetRewardItems()[6];
  EXPECT_EQ(day7.id, "day7");
  EXPECT_EQ(day7.dailyId, 7);
  EXPECT_EQ(day7.count, 300);
  EXPECT_EQ(day7.icon, "icon_diamond_medium");
  EXPECT_EQ(day7.rewards, (std::vector<QovReward>{{1, 300}, {8, 1}, {9, 1}}));
  ASSERT_TRUE(mgr->GetVideoItem().has_value());
  EXPECT_EQ(mgr->GetVideoItem()->id, "100");
  EXPECT_EQ(mgr->GetVideoItem()->rewards, std::vector<QovReward>{QovReward(1, 100)});

  EXPECT_EQ(States(), FirstAvailable(7));
  EXPECT_TRUE(DataDailyRewardManager::Instance()->ShowDailyLogin());
  EXPECT_EQ(mgr->NextRewardId(), "day1");
  // Nothing received yet gives index -1, so the next item is the one at index 0.
  EXPECT_EQ(mgr->GetDailyRewardIndex(), -1);
  EXPECT_FALSE(mgr->countdownNextReceive);
}

TEST_F(DailyLoginTest, CalendarDatesNotTwentyFourHours) {
  const int64_t first = SetLocal(2024, 3, 15, 23, 59, 0);
  QovDailyRewardMgr* mgr = Start();
  EXPECT_EQ(Receive(), "day1");
  EXPECT_EQ(Stored("Prefs_DailyRewardSave"), SaveText(first, first, 0, 0, "day1"));
  // A second try on the same date grants nothing.
  EXPECT_EQ(Receive(), "");
  EXPECT_FALSE(mgr->IsDailyRewardReady());
  EXPECT_TRUE(mgr->IsDailyReceivedToday());

  // Two minutes later, but on a new local date, the next item opens without a restart. A rule of
  // 24 hours would refuse it.
  const int64_t next = SetLocal(2024, 3, 16, 0, 1, 0);
  EXPECT_TRUE(mgr->IsDailyRewardReady());
  EXPECT_EQ(mgr->GetRewardItems()[1].CurrentState(), State::Available);
  EXPECT_EQ(Receive(), "day2");
  EXPECT_EQ(Stored("Prefs_DailyRewardSave"), SaveText(first, next, 0, 0, "day2"));
}

TEST_F(DailyLoginTest, TheCycleBeginsAgainAfterItsLastItem) {
  QovDailyRewardMgr* mgr = Start();
  for (int day = 0; day < 7; ++day) {
    SetLocal(2024, 3, 15 + day, 9, 0, 0);
    EXPECT_EQ(Receive(), "day" + std::to_string(day + 1));
  }
  // On the day of the last item the whole row stays received. The cycle goes back to its start on
  // the next date, not at once.
  EXPECT_EQ(States(), std::vector<State>(7, State::Received));
  EXPECT_FALSE(DataDailyRewardManager::Instance()->ShowDailyLogin());

  SetLocal(2024, 3, 22, 9, 0, 0);
  Restart();
  mgr = Start();
  EXPECT_EQ(States(), FirstAvailable(7));
  EXPECT_EQ(mgr->NextRewardId(), "day1");
  EXPECT_EQ(Receive(), "day1");
  std::vector<State> afterFirst(7, State::Unavailable);
  afterFirst[0] = State::Received;
  EXPECT_EQ(States(), afterFirst);
}

TEST_F(DailyLoginTest, MidCycleStates) {
  // Received at 20:00 yesterday and looked at by noon today, 16 hours later: day1 to day3 are done
  // and day4 is open.
  Store("Prefs_DailyRewardSave", SaveText(1, Local(2024, 3, 14, 20, 0, 0), 0, 0, "day3"));
  Start();
  EXPECT_EQ(States(), (std::vector<State>{State::Received, State::Received, State::Received, State::Available,
                                          State::Unavailable, State::Unavailable, State::Unavailable}));
  EXPECT_EQ(QovDailyRewardMgr::Instance()->GetDailyState("day99"), State::Unavailable);
}

// A stored id that is not in the table, as after a table change, counts as no progress. The player
// gets the first item and is not left without a next one.
TEST_F(DailyLoginTest, UnknownStoredItemMakesTheFirstOneNext) {
  Store("Prefs_DailyRewardSave", SaveText(1, Local(2024, 3, 14, 8, 0, 0), 0, 0, "gone"));
  QovDailyRewardMgr* mgr = Start();
  EXPECT_EQ(mgr->GetDailyRewardIndex(), -1);
  EXPECT_EQ(mgr->NextRewardId(), "day1");
  EXPECT_EQ(States(), FirstAvailable(7));
  EXPECT_EQ(Receive(), "day1");
}

TEST_F(DailyLoginTest, ACallbackThatCallsBackInIsPaidOnce) {
  QovDailyRewardMgr* mgr = Start();
  int paid = 0;
  // Declared with its full callback type because it hands itself on; a lambda held in an auto
  // variable could not name itself.
  QovDailyRewardReceivedCallback grant = [&](const QovDailyReward& item) {
    ++paid;
    DataUser::Instance()->AddRewards(item.rewards);
    // The inner call has to find the day already taken, so the manager must mark it before it runs
    // the callback. The limit of 3 ends the recursion if that order is ever lost, and the test
    // then fails on the count.
    if (paid < 3) mgr->ReceivedDailyReward(grant);  // a second press handled inside the first
  };
  mgr->ReceivedDailyReward(grant);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(mgr->GetData()->rewardId, mgr->GetRewardItems().front().id);
  EXPECT_FALSE(mgr->IsDailyRewardReady());
}

TEST_F(DailyLoginTest, AKillBetweenTheStampAndTheGrantPaysNeitherAndTheDayStaysOpen) {
  Start();
  // Creates the user record too, so both records are stored before their texts are taken for
  // comparison.
  DataUser::Instance();
  Restart();
  const std::string user = Stored(DataUser::UserDataName);
  const std::string daily = Stored(QovDailyRewardMgr::Prefs_DailyRewardSave);
  // The stamp and the payment must reach storage together or not at all. A stamp alone would cost
  // the player the reward, and a payment alone would let it be received twice.
  RunInKilledChild([] {
    Start()->ReceivedDailyReward([](const QovDailyReward& item) {
      DataUser::Instance()->AddRewards(item.rewards);
      // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything
      // afterwards.
      raise(SIGKILL);  // the app dies right after granting
    });
  });
  EXPECT_EQ(Stored(DataUser::UserDataName), user) << "nothing was paid";
  EXPECT_EQ(Stored(QovDailyRewardMgr::Prefs_DailyRewardSave), daily);
  EXPECT_TRUE(Start()->IsDailyRewardReady()) << "so the day's reward can still be received, once";
  int paid = 0;
  Start()->ReceivedDailyReward([&](const QovDailyReward& item) {
    ++paid;
    DataUser::Instance()->AddRewards(item.rewards);
  });
  EXPECT_EQ(paid, 1);
  EXPECT_NE(Stored(DataUser::UserDataName), user);
}

TEST_F(DailyLoginTest, NotReadyGrantsAndStoresNothingEvenWithTheClockSetBack) {
  QovDailyRewardMgr* mgr = Start();
  ASSERT_EQ(Receive(), "day1");
  const std::string stored = Stored("Prefs_DailyRewardSave");
  SetLocal(2024, 3, 14, 12, 0, 0);
  EXPECT_FALSE(mgr->IsDailyRewardReady());
  EXPECT_EQ(Receive(), "");
  bool ran = false;
  // The form that names an item must refuse as well, even though day2 is the next one in the
  // cycle.
  mgr->ReceivedDailyReward("day2", [&](const QovDailyReward&) { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(Stored("Prefs_DailyRewardSave"), stored);
}

TEST_F(DailyLoginTest, CountdownRunsOnRealTimeToLocalMidnightAndEndsOnce) {
  SetLocal(2024, 3, 15, 23, 59, 0);
  QovDailyRewardMgr* mgr = Start();
  std::vector<std::pair<bool, int>> heard;
  mgr->nextTimeCallback = [&](bool end, int seconds) { heard.emplace_back(end, seconds); };
  ASSERT_EQ(Receive(), "day1");
  ASSERT_EQ(heard.size(), 1u);
  // The callback hears the remaining time at once on receiving: 23:59:00 to midnight is 60
  // seconds.
  EXPECT_EQ(heard[0], std::make_pair(false, 60));
  EXPECT_TRUE(mgr->countdownNextReceive);

  // Double game speed does not make the countdown run faster.
  engine::Time::SetTimeScale(2);
  // 1800 frames at 60 a second are 30 seconds, which leaves 30. If the countdown followed the game
  // speed of 2, it would already be at 0.
  Frames(30 * 60);
  EXPECT_EQ(heard.back(), std::make_pair(false, 30));
  // The other 30 seconds and three frames more, so that the end is surely passed.
  Frames(30 * 60 + 3);
  int ends = 0;
  for (const auto& [end, seconds] : heard) {
    if (end) {
      ++ends;
      EXPECT_EQ(seconds, 0);
    }
  }
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(heard.back().first);
  EXPECT_FALSE(mgr->countdownNextReceive);
  EXPECT_TRUE(mgr->IsDailyRewardReady());
  const size_t count = heard.size();
  // After its end the countdown is silent, so further frames add no calls.
  Frames(10);
  EXPECT_EQ(heard.size(), count);
}

TEST_F(DailyLoginTest, StartUpAndReturnToTheFrontRestartTheCountdownFromTheClock) {
  SetLocal(2024, 3, 15, 22, 0, 0);
  Start();
  ASSERT_EQ(Receive(), "day1");
  Restart();
  SetLocal(2024, 3, 15, 23, 0, 0);
  QovDailyRewardMgr* mgr = Start();
  EXPECT_TRUE(mgr->countdownNextReceive);
  // One hour from 23:00 to midnight. Continuing from the time of the reward at 22:00 would give
  // 7200.
  EXPECT_NEAR(mgr->countdownTime, 3600, 1);

  SetLocal(2024, 3, 15, 23, 50, 0);
  // Frames do not run while the app is in the background, so the return has to work the time out
  // again: 23:50 leaves 600 seconds.
  engine::MainLoop::SendApplicationPause(true);
  engine::MainLoop::SendApplicationPause(false);
  EXPECT_NEAR(mgr->countdownTime, 600, 1);
}

TEST_F(DailyLoginTest, VideoRewardOncePerDayAndOnlyForAWatchedVideo) {
  QovDailyRewardMgr* mgr = Start();
  bool watched = false;
  int shown = 0;
  RecordsHooks::IsVideoReady = [] { return true; };
  // Stands in for the video and answers at once. It reads watched by reference, so the test can
  // change the outcome between calls.
  RecordsHooks::ShowRewardedVideo = [&](Callback<bool> done) {
    ++shown;
    done(watched);
  };
  std::vector<std::string> granted;
  auto grant = [&](const QovDailyReward& item) { granted.push_back(item.id); };

  EXPECT_TRUE(mgr->IsVideoRewardReady());
  // A video broken off grants nothing and leaves no stamp, so the player can try again the same
  // day.
  mgr->ReceivedVideoReward(grant);
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(mgr->GetData()->videoReceived, 0);

  watched = true;
  const int64_t now = engine::WallClock::Now();
  mgr->ReceivedVideoReward(grant);
  EXPECT_EQ(granted, std::vector<std::string>{"100"});
  // The video has its own stamp; the daily stamp and the id of the last item stay untouched.
  EXPECT_EQ(Stored("Prefs_DailyRewardSave"), SaveText(now, 0, now, 0, ""));
  EXPECT_FALSE(mgr->IsVideoRewardReady());
  mgr->ReceivedVideoReward(grant);
  // Two videos for three calls: the last call is refused before a video is shown.
  EXPECT_EQ(shown, 2);

  SetLocal(2024, 3, 16, 0, 0, 1);
  EXPECT_TRUE(mgr->IsVideoRewardReady());
}

TEST_F(DailyLoginTest, DoubleRewardRepeatsTheLastItemWithoutStoringAnything) {
  QovDailyRewardMgr* mgr = Start();
  RecordsHooks::IsVideoReady = [] { return true; };
  RecordsHooks::ShowRewardedVideo = [](Callback<bool> done) { done(true); };
  std::vector<std::string> granted;
  auto grant = [&](const QovDailyReward& item) { granted.push_back(item.id); };
  mgr->ReceivedDoubleDailyReward(grant);  // nothing received yet
  EXPECT_TRUE(granted.empty());
  ASSERT_EQ(Receive(), "day1");
  const std::string stored = Stored("Prefs_DailyRewardSave");
  EXPECT_TRUE(mgr->IsDailyRewardDoubleReady());
  mgr->ReceivedDoubleDailyReward(grant);
  EXPECT_EQ(granted, std::vector<std::string>{"day1"});
  // The repeat leaves the record as it was, so the cycle does not move on to day2.
  EXPECT_EQ(Stored("Prefs_DailyRewardSave"), stored);

  // With no hook installed there is no video to offer, and the double reward is not ready.
  RecordsHooks::IsVideoReady = nullptr;
  EXPECT_FALSE(mgr->IsDailyRewardDoubleReady());
}

TEST_F(DailyLoginTest, VipGiftOncePerLocalDate) {
  QovDailyRewardMgr* mgr = Start();
  EXPECT_TRUE(mgr->IsVipRewardReady());
  // 00:30 local is 22:30 UTC on the 14th and 23:59:59 local is still the 15th in UTC, so a day
  // test done in UTC would open the gift a second time.
  SetLocal(2024, 3, 15, 0, 30, 0);
  mgr->ReceivedVipReward();
  EXPECT_FALSE(mgr->IsVipRewardReady());
  SetLocal(2024, 3, 15, 23, 59, 59);
  EXPECT_FALSE(mgr->IsVipRewardReady());
  SetLocal(2024, 3, 16, 0, 0, 0);
  EXPECT_TRUE(mgr->IsVipRewardReady());
  Restart();
  // After a restart the gift is judged by the stored stamp, which is from the day before.
  EXPECT_TRUE(Start()->IsVipRewardReady());
}

TEST_F(DailyLoginTest, StampsReadBackAsLocalDateAndTime) {
  const int64_t first = SetLocal(2024, 3, 15, 23, 59, 30);
  QovDailyRewardMgr* mgr = Start();
  ASSERT_EQ(Receive(), "day1");
  // The VIP gift is taken on another date, so its stamp cannot be confused with the other two.
  SetLocal(2024, 3, 16, 0, 30, 15);
  mgr->ReceivedVipReward();
  const QovDailyRewardSave& save = *mgr->GetData();
  EXPECT_EQ(save.firstOpen, first);
  // 23:59:30 local on the 15th is 21:59:30 UTC, so a reading in UTC or cut to the date shows.
  const std::pair<const char*, Qov::DateTime> cases[] = {
      {"first", save.FirstOpenDateTime()},
      {"daily", save.DailyReceivedDate()},
  };
  for (const auto& [name, dt] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dt.day, 15);
    EXPECT_EQ(dt.hour, 23);
    EXPECT_EQ(dt.minute, 59);
    EXPECT_EQ(dt.second, 30);
  }
  const Qov::DateTime vip = save.VipReceivedDate();
  EXPECT_EQ(vip.day, 16);
  EXPECT_EQ(vip.hour, 0);
  EXPECT_EQ(vip.minute, 30);
  EXPECT_EQ(vip.second, 15);
  // A reward not yet received has stamp 0, which reads as the start of 1970 and not as an error.
  EXPECT_EQ(save.VideoReceivedDate().year, 1970);
}

TEST_F(DailyLoginTest, UnreadableRecordIsKeptAsideAndTheCycleStartsOver) {
  // The closing brace is missing, so the text does not parse.
  Store("Prefs_DailyRewardSave", R"({"rewardId":7)");
  const int64_t now = engine::WallClock::Now();
  QovDailyRewardMgr* mgr = Start();
  EXPECT_EQ(Stored("Prefs_DailyRewardSave.bad"), R"({"rewardId":7)");
  EXPECT_TRUE(Logged("InitData exception = "));
  EXPECT_EQ(Stored("Prefs_DailyRewardSave"), SaveText(now, 0, 0, 0, ""));
  EXPECT_EQ(States(), FirstAvailable(7));
  // No reward counts as received after the fresh start, so there is nothing to count down to.
  EXPECT_FALSE(mgr->countdownNextReceive);
}

// Init() may run more than once in one session; it must replace the items and not append them, or
// there would be 14.
TEST_F(DailyLoginTest, SecondStartUpDoesNotDoubleTheCycle) {
  Start();
  Start();
  EXPECT_EQ(QovDailyRewardMgr::Instance()->GetRewardItems().size(), 7u);
}

TEST_F(DailyLoginTest, RowsWithoutRewardsStillTakeTheirPlace) {
  // The table has to be in place before Start() loads it. In d2 the x and the empty count both
  // read as 0; in d3 the reward has id 0 and is dropped.
  UseTables({{"dailylogin", "id,dailyId,count,icon,rewards\nd1,1,5,i1,1_5\nd2,x,,i2,\nd3,3,7,i3,0_4\n"}});
  QovDailyRewardMgr* mgr = Start();
  // Rows left without rewards keep their place, so the items after them do not move to an earlier
  // day.
  ASSERT_EQ(mgr->GetRewardItems().size(), 3u);
  EXPECT_EQ(mgr->GetRewardItems()[1].dailyId, 0);
  EXPECT_EQ(mgr->GetRewardItems()[1].count, 0);
  EXPECT_TRUE(mgr->GetRewardItems()[1].rewards.empty());
  EXPECT_TRUE(mgr->GetRewardItems()[2].rewards.empty());
}

TEST(QovRewardText, Parsing) {
  struct Case {
    const char* text;
    std::optional<std::vector<QovReward>> rewards;
  };
  // An entry needs exactly two parts and an id other than 0. So 1_2_3 is dropped, abc_5 is dropped
  // because abc reads as 0, and 10_x stays with a count of 0. A text with no usable entry gives an
  // empty list, while an empty text gives no list at all.
  const Case cases[] = {
      {"1_50|4_1", std::vector<QovReward>{{1, 50}, {4, 1}}},
      {"|", std::vector<QovReward>{}},
      {"0_5|0_1", std::vector<QovReward>{}},
      {"1_2_3|2_5", std::vector<QovReward>{{2, 5}}},
      {"abc_5|10_x", std::vector<QovReward>{{10, 0}}},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QovReward::ParseRewardList(c.text), c.rewards) << c.text;
}

// Needs the fixture for Logged(), unlike the plain table of cases above. An empty text and a list
// without valid entries each have their own message.
TEST_F(DailyLoginTest, ParserWarnings) {
  EXPECT_FALSE(QovReward::ParseRewardList("").has_value());
  EXPECT_TRUE(Logged("ParseRewards error ! rewards is null or empty!"));
  EXPECT_TRUE(QovReward::ParseRewardList("|")->empty());
  EXPECT_TRUE(Logged("ParseRewards error! rewards fromat error!"));
}

}  // namespace
}  // namespace records_b_test
