/*
 * Checks the milestones that the game's analytics derives from play: first start, completed games
 * and days of login. A test boots the catalogue, plays levels or moves the clock, then compares
 * the service calls, the attribution events and the stored preferences. Restart begins a new run
 * while preferences stay, which tells once per run apart from once per install. Boot already reads
 * the stored records and runs the login-day check, so preferences and clock are set before it.
 */
#include <string>
#include <vector>

#include "data/records/DataStatistics.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"
#include "framework/core/QovPlayerPrefs.h"
#include "services/analytics/PlinkoraAnalysis.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace analyticstest {
namespace {

using MilestoneTest = CatalogueTest;

// The level start as the in-game screen does it: the games-started counter, then analytics.
void PlayLevel(int level) {
  DataStatistics::Instance()->StartBattle();
  PlinkoraAnalysis::Instance()->StartLevel(level, false);
}

TEST_F(MilestoneTest, FirstGameStartIsSentOnceAndNeverInALaterRun) {
  Boot();
  EXPECT_TRUE(Catalogue().isFirstPlayer);
  EXPECT_TRUE(Logged("isFirstPlayer : True"));
  PlayLevel(1);
  PlayLevel(2);
  PlayLevel(2);
  // Counts one name, because the design list also holds a level start for each PlayLevel call.
  auto count = [](const Names_& names, const std::string& name) { return std::count(names.begin(), names.end(), name); };
  EXPECT_EQ(count(Design(), "First_Game_Start"), 1);
  EXPECT_EQ(FirebaseEvents(), (Names_{"First_Game_Start"}));
  EXPECT_EQ(FacebookEvents(), (Names_{"First_Game_Start"}));
  EXPECT_EQ(attribution, (Names_{"First_Game_Start"}));
  EXPECT_EQ(engine::Prefs::GetInt("First_Game_Start"), 1);
  // The first start is stored as seconds in text form. The login-day tests below write the same
  // key to choose how long ago it was.
  EXPECT_EQ(engine::Prefs::GetString("FirstGameLogin"), std::to_string(kNow));
  // The first-player flag itself changes only at the next start.
  EXPECT_EQ(engine::Prefs::GetInt("IsFirstPlayer", 1), 1);

  Restart();
  Boot();
  EXPECT_FALSE(Catalogue().isFirstPlayer);
  EXPECT_EQ(engine::Prefs::GetInt("IsFirstPlayer", 1), 0);
  PlayLevel(3);
  EXPECT_EQ(count(Design(), "First_Game_Start"), 0);
  EXPECT_TRUE(FirebaseEvents().empty());
  EXPECT_TRUE(attribution.empty());
}

// Launching the app does not use up first-player status. Only a started game does, so the second
// run still sends First_Game_Start.
TEST_F(MilestoneTest, PlayerWhoStartedNothingStaysAFirstPlayer) {
  Boot();
  Restart();
  Boot();
  EXPECT_TRUE(Catalogue().isFirstPlayer);
  PlayLevel(1);
  EXPECT_EQ(attribution, (Names_{"First_Game_Start"}));
}

TEST_F(MilestoneTest, CompletedGamesSendTheirCountsOnceAcrossRestarts) {
  Boot();
  PlayLevel(1);
  for (int i = 0; i < 4; ++i) Catalogue().FinishLevel(1 + i, 3, i % 2 == 1);  // bonus wins count too
  // Each win sends its level event first, then the milestone for the running count. Wins 1, 2 and
  // 3 have one and win 4 has none. The odd values of i are bonus wins, reported as
  // Color_Level_Complete.
  EXPECT_EQ(Design(), (Names_{"Level_Start:MainLevel_01:L00001", "First_Game_Start",
                              "Level_Complete:MainLevel_01:L00001", "First_Game_Complete",
                              "Color_Level_Complete:MainLevel_01:L00002", "Game_Complete_2",
                              "Level_Complete:MainLevel_01:L00003", "Game_Complete_3",
                              "Color_Level_Complete:MainLevel_01:L00004"}));
  EXPECT_EQ(attribution, (Names_{"First_Game_Start", "First_Game_Complete"}));
  EXPECT_TRUE(Logged("FinishLevel complete:4"));

  Restart();
  Boot();
  std::vector<std::string> milestones;
  // The count goes on from the stored 4, so level 5 is also the fifth completed game, and the loop
  // ends at 31.
  for (int game = 5; game <= 31; ++game) {
    Catalogue().FinishLevel(game, 1, false);
    for (const std::string& name : Design())
      if (name.rfind("Game_Complete", 0) == 0 || name.rfind("First_", 0) == 0) milestones.push_back(name);
    // Cleared after each win so that the next Design() holds one game's events and no milestone is
    // collected twice. Firebase's log is left alone and gathers the whole run.
    standins::CallLog::Clear(GA);
  }
  // There is no milestone at 25 or 31: the steps after 20 are wider.
  EXPECT_EQ(milestones, (Names_{"Game_Complete_5", "Game_Complete_10", "Game_Complete_15", "Game_Complete_20",
                                "Game_Complete_30"}));
  EXPECT_EQ(FirebaseEvents(), milestones);
  EXPECT_TRUE(attribution.empty());
  EXPECT_EQ(engine::Prefs::GetInt("LastGameComplete"), 31);
  // Custom dimensions begin with the fifth game. Completions 2 and 3 sent events but left nothing
  // in this record.
  EXPECT_EQ(QovPlayerPrefs::GetString("Qov_CustomDimension"),
            R"({"customDimension01":["Game_Complete_5","Game_Complete_10","Game_Complete_15","Game_Complete_20","Game_Complete_30"]})");

  // A milestone's own flag holds even if the count were to come round again.
  Restart();
  // Winds the count back before Boot, so the next win is the fifth again.
  engine::Prefs::SetInt("LastGameComplete", 4);
  Boot();
  Catalogue().FinishLevel(6, 1, false);
  EXPECT_EQ(Design(), (Names_{"Level_Complete:MainLevel_01:L00006"}));
  // The dimension is set again all the same.
  const Names_ dimensions = Names(GA, "custom_dimension01");
  ASSERT_FALSE(dimensions.empty());
  // Boot replays the stored list, which ends with Game_Complete_30. Finding Game_Complete_5 last
  // therefore shows a fresh call made by the win.
  EXPECT_EQ(dimensions.back(), "Game_Complete_5");
}

TEST_F(MilestoneTest, WithoutAFirstGameStartNothingIsCounted) {
  // Marks the player as not new although no first start was recorded, so the counting has nothing
  // to build on.
  QovPlayerPrefs::SetInt("IsFirstPlayer", 0);
  Boot();
  for (int i = 1; i <= 6; ++i) Catalogue().FinishLevel(i, 2, false);
  // The default of -1 tells a key that was not written from a stored 0.
  EXPECT_EQ(engine::Prefs::GetInt("LastGameComplete", -1), -1);
  EXPECT_EQ(Catalogue().qovGameAnalytics->GetLastGameComplete(), 0);
  for (const std::string& name : Design()) EXPECT_EQ(name.rfind("Level_Complete:", 0), 0u) << name;
  EXPECT_TRUE(FirebaseEvents().empty());
  EXPECT_TRUE(attribution.empty());
}

TEST_F(MilestoneTest, DayOfLoginCountsCalendarDaysFromTheFirstStart) {
  struct Case {
    int daysAgo;
    const char* key;  // nullptr: nothing
  };
  // The day number is daysAgo + 1, and the event is the highest step reached. A start 12 days ago
  // means day 13, which is past 7 but short of 14, so day7_login is sent. The first day and a
  // start in the future send nothing.
  const Case cases[] = {{0, nullptr},          {-3, nullptr},          {1, "day2_login"},    {2, "day3_login"},
                        {5, "day6_login"},     {6, "day7_login"},      {12, "day7_login"},   {13, "day14_login"},
                        {28, "day14_login"},   {29, "day30_login"},    {58, "day30_login"},  {59, "day60_login"},
                        {88, "day60_login"},   {89, "day90_login"},    {100, "day90_login"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysAgo);
    // Wipes the sent marks of the previous case, which would otherwise suppress a repeated key
    // such as day7_login. Restart follows, so the new run sees just this case's record.
    engine::Prefs::DeleteAll();
    QovPlayerPrefs::SetString("FirstGameLogin", std::to_string(kNow - int64_t{c.daysAgo} * 86400));
    Restart();
    Boot();  // analytics becoming ready runs the check
    if (!c.key) {
      EXPECT_TRUE(Design().empty());
      continue;
    }
    const std::vector<Call> ga = Calls(GA, "design");
    ASSERT_EQ(ga.size(), 1u);
    EXPECT_EQ(ga[0].name, c.key);
    // The value is the true day, not the number in the name: day7_login carries 13 for a start 12
    // days ago.
    EXPECT_EQ(ga[0].value, c.daysAgo + 1.0);
    const std::vector<Call> fire = Calls(FIREBASE, "event");
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0].parameters, (engine::OrderedJson{{c.key, c.daysAgo + 1.0}}));
    EXPECT_EQ(Calls(FB, "app_event").at(0).value, c.daysAgo + 1.0);

    // The next return on the same day sends nothing.
    Catalogue().OnApplicationPause(false);
    EXPECT_EQ(Design().size(), 1u);
  }
}

TEST_F(MilestoneTest, DayOfLoginGoesByLocalDates) {
  // 23:30 local on the first day, then 00:30 local: one calendar day apart.
  engine::WallClock::SetUtcOffset(3 * 3600);
  const int64_t lateEvening = engine::WallClock::FromLocal({2024, 3, 5, 23, 30, 0});
  QovPlayerPrefs::SetString("FirstGameLogin", std::to_string(lateEvening));
  engine::WallClock::Set(lateEvening + 3600);
  Boot();
  EXPECT_EQ(Design(), (Names_{"day2_login"}));
}

TEST_F(MilestoneTest, WithoutARecordedStartTheReferenceIsTheTrackersCreation) {
  // None of these is accepted as a time. Reading "12.5" as 12 would put the start in 1970 and send
  // day90_login at boot.
  for (const char* stored : {"", "not a number", "12.5"}) {
    SCOPED_TRACE(stored);
    engine::Prefs::DeleteAll();
    // The previous pass moved the clock on by a day, so it is set back before the tracker is
    // created and takes its reference time.
    engine::WallClock::Set(kNow);
    if (*stored) QovPlayerPrefs::SetString("FirstGameLogin", stored);
    Restart();
    Boot();
    EXPECT_TRUE(Design().empty());
    // The run crosses midnight.
    engine::WallClock::Set(kNow + 86400);
    // Same run, one day later: coming back to the foreground repeats the check against the
    // creation time and finds day 2.
    Catalogue().OnApplicationPause(false);
    ASSERT_EQ(Calls(GA, "design").size(), 1u);
    EXPECT_EQ(Calls(GA, "design")[0].name, "day2_login");
    EXPECT_EQ(Calls(GA, "design")[0].value, 2.0);
  }
}

}  // namespace
}  // namespace analyticstest
