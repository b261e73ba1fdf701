/*
 * Tests the normal and daily quest lists: how progress reports turn into ready gifts, how claims
 * move a quest on, and what is stored and sent to analytics. State 0 is in progress, 1 is ready to
 * claim and 2 is done. Normal quests run through several phases, whereas daily ones are claimed
 * once and start over at a reset. Analytics calls are caught by hooks and kept as strings in call
 * order. Tables must be chosen before the first DataQuest::Instance() call, since the lists are
 * filled from them then.
 */
#include "data/records/DataQuest.h"

#include <gtest/gtest.h>

#include <iterator>

#include "RecordsBFixture.h"
#include "data/records/DataStatistics.h"

namespace records_b_test {
namespace {

// Small targets keep the arithmetic short. QuestPhaseGap is the step between targets and
// QuestPhaseMax the number of phases, so row 0 has targets 10 and 20. Row 1 has a step of 0 to
// test a target that is met from the start, and the quoted title in row 0 contains a comma.
const char* kQuestTable =
    "QuestType,QuestTitle,QuestDesc,QuestPhaseMax,QuestPhaseGap,RewardType,RewardValue\n"
    "0,\"Climb, climb\",Finish {0} levels,2,10,1,50\n"
    "1,Perfect,Three stars {0} times,3,0,1,60\n"
    "2,Stars,Collect {0} stars,3,5,4,1\n"
    "3,Spin,Spin {0} times,20,10,7,1\n"
    "4,Use,Use {0} props,30,10,2,1\n"
    "5,Buy,Buy {0} props,20,5,1,40\n"
    "6,Skins,Own {0} skins,19,2,1,80\n"
    "7,Diamonds,Collect {0} diamonds,40,500,8,1\n";

class QuestTest : public RecordsBTest {
 protected:
  // The base SetUp runs first and the hooks are installed after it. They capture this, so they may
  // only be called while the fixture is alive.
  void SetUp() override {
    RecordsBTest::SetUp();
    RecordsHooks::LogQuestNomal = [this](const std::string& action, const std::string& questId) {
      events.push_back("Quest_Normal:" + questId + ":" + action);
    };
    RecordsHooks::LogQuestDaily = [this](const std::string& action, const std::string& value, const std::string& questId) {
      events.push_back("Quest_Daily:" + questId + ":" + action + ":" + value);
    };
  }

  // Only the normal quests get the small table. The daily ones keep their shipped text, so daily
  // targets in these tests follow the shipped file.
  void UseQuestTable() {
    UseTables({{"Quest", kQuestTable}, {"dailyQuest", ReadShipped("dailyQuest")}});
  }

  // Reads the file as raw bytes. A file that can't be opened gives an empty string and no error
  // here.
  static std::string ReadShipped(const std::string& name) {
    std::ifstream in(std::string(PLINKORA_BINARY_DIR) + "/assets/Table/" + name + ".csv", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static const DataQuestItem& Normal(QuestType t) { return DataQuest::Instance()->GetQuestList()[static_cast<size_t>(t)]; }
  // Daily types are numbered from 20, so the list index is the type minus 20: dailyLevel is 21 and
  // sits at index 1. Normal types are used as the index directly.
  static const DataQuestItem& Daily(QuestType t) {
    return DataQuest::Instance()->GetDailyQuestList()[static_cast<size_t>(static_cast<int>(t) - 20)];
  }

  std::vector<std::string> events;
};

TEST_F(QuestTest, FreshInstallFillsEveryQuestFromTheShippedTables) {
  DataQuest* quests = DataQuest::Instance();
  ASSERT_EQ(quests->GetQuestList().size(), 8u);
  ASSERT_EQ(quests->GetDailyQuestList().size(), 5u);
  for (int i = 0; i < 8; ++i) {
    const DataQuestItem& q = quests->GetQuestList()[static_cast<size_t>(i)];
    EXPECT_EQ(static_cast<int>(q.questType), i);
    EXPECT_EQ(q.questState, 0);
    EXPECT_EQ(q.questProgress, 0);
    EXPECT_EQ(q.questPhase, 0);
    // In phase 0 the first target equals one step.
    EXPECT_EQ(q.questDestination, q.questPhaseGap);
    EXPECT_FALSE(q.questTitle.empty());
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(static_cast<int>(quests->GetDailyQuestList()[static_cast<size_t>(i)].questType), 20 + i);
  }
  const std::string stored = Stored("DataQuest");
  // rfind with position 0 can only match at the start, so a result of 0 means the stored text
  // begins with this item. It also fixes the member order of the JSON.
  EXPECT_EQ(stored.rfind(R"([{"questType":0,"questTitle":"Level Climber","questDesc":"Finish {0} levels",)"
                         R"("questState":0,"questProgress":0,"questDestination":20,"questPhase":0,)"
                         R"("questPhaseMax":50,"questPhaseGap":20,"rewardType":1,"rewardValue":50},)",
                         0),
            0u)
      << stored;
  EXPECT_EQ(Stored("DataDailyQuest").rfind(R"([{"questType":20,"questTitle":"Daily Player",)", 0), 0u);
  EXPECT_FALSE(quests->CanGetGift());
  ASSERT_NE(quests->GetDailyQuestItem(QuestType::dailyRevive), nullptr);
  EXPECT_EQ(quests->GetDailyQuestItem(QuestType::dailyRevive)->questPhaseGap, 2);
  // The two lookups don't overlap: a daily type asked of the normal list gives nullptr.
  EXPECT_EQ(quests->GetQuestItem(QuestType::dailyRevive), nullptr);
}

TEST_F(QuestTest, PhasesCountUpAndEachGiftIsPaidOnce) {
  UseQuestTable();
  DataQuest* quests = DataQuest::Instance();
  EXPECT_EQ(Normal(QuestType::finishedLevel).questTitle, "Climb, climb");

  quests->SetQusetProgress(9, QuestType::finishedLevel);
  EXPECT_EQ(Normal(QuestType::finishedLevel).questState, 0);
  // Reaching the target exactly is enough: 9 of 10 is still in progress, 10 is ready.
  quests->SetQusetProgress(10, QuestType::finishedLevel);
  EXPECT_EQ(Normal(QuestType::finishedLevel).questState, 1);
  // Already ready: only the progress moves, no second completion.
  quests->SetQusetProgress(15, QuestType::finishedLevel);
  EXPECT_EQ(Normal(QuestType::finishedLevel).questProgress, 15);
  EXPECT_TRUE(quests->CanGetGift());
  EXPECT_TRUE(quests->CanGetGift(false));
  EXPECT_FALSE(quests->CanGetGift(true));
  EXPECT_EQ(events, std::vector<std::string>{"Quest_Normal:finishedLevel_0:Complete"});

  EXPECT_TRUE(quests->SetGetGift(QuestType::finishedLevel));
  EXPECT_FALSE(quests->SetGetGift(QuestType::finishedLevel));
  // This is a reference into the manager's list, so the later checks on q see the current values
  // without fetching it again.
  const DataQuestItem& q = Normal(QuestType::finishedLevel);
  EXPECT_EQ(q.questPhase, 1);
  // The target is (phase + 1) * step, here 2 * 10 = 20. Progress isn't reset by a claim, so 15
  // carries over and the quest goes back to state 0.
  EXPECT_EQ(q.questDestination, 20);
  EXPECT_EQ(q.questState, 0);
  EXPECT_NE(Stored("DataQuest").find(R"("questState":0,"questProgress":15,"questDestination":20,"questPhase":1,)"),
            std::string::npos);

  // 15 + 10 = 25 passes the target of 20.
  quests->AddQusetProgress(10, QuestType::finishedLevel);
  EXPECT_EQ(q.questState, 1);
  EXPECT_TRUE(quests->SetGetGift(QuestType::finishedLevel));
  // The last phase: done for good, and the target stays where it was.
  EXPECT_EQ(q.questState, 2);
  EXPECT_EQ(q.questPhase, 2);
  EXPECT_EQ(q.questDestination, 20);
  EXPECT_FALSE(quests->SetGetGift(QuestType::finishedLevel));

  // The number in the id is the phase at the time of the event. Complete is sent before the claim
  // raises the phase and GetGift after it, so one phase shows up as _0 and then _1.
  EXPECT_EQ(events, (std::vector<std::string>{"Quest_Normal:finishedLevel_0:Complete", "Quest_Normal:finishedLevel_1:GetGift",
                                              "Quest_Normal:finishedLevel_1:Complete", "Quest_Normal:finishedLevel_2:GetGift"}));

  // Reports to a done quest change nothing and write nothing.
  Store("DataQuest", "sentinel");
  quests->AddQusetProgress(100, QuestType::finishedLevel);
  EXPECT_EQ(q.questProgress, 25);
  EXPECT_EQ(Stored("DataQuest"), "sentinel");
}

TEST_F(QuestTest, ClaimThatCoversTheNextTargetIsReadyAgainAndAZeroStepIsReadyAtOnce) {
  UseQuestTable();
  DataQuest* quests = DataQuest::Instance();
  // With a step of 5, progress 12 already covers the first two targets. The first claim moves the
  // target to 10 and the quest is ready again at once; the second moves it to 15, which 12 doesn't
  // reach.
  quests->SetQusetProgress(12, QuestType::collectStar);
  ASSERT_EQ(Normal(QuestType::collectStar).questState, 1);
  EXPECT_TRUE(quests->SetGetGift(QuestType::collectStar));
  EXPECT_EQ(Normal(QuestType::collectStar).questDestination, 10);
  EXPECT_EQ(Normal(QuestType::collectStar).questState, 1);
  EXPECT_TRUE(quests->SetGetGift(QuestType::collectStar));
  EXPECT_EQ(Normal(QuestType::collectStar).questState, 0);

  // A report of 0 is still enough to trigger the check, and progress 0 meets a target of 0.
  quests->AddQusetProgress(0, QuestType::ThreeStarLevel);
  EXPECT_EQ(Normal(QuestType::ThreeStarLevel).questState, 1);

  // Diamonds add up; a type outside the list is refused.
  quests->AddQusetProgress(300, QuestType::collectDiamond);
  quests->AddQusetProgress(250, QuestType::collectDiamond);
  EXPECT_EQ(Normal(QuestType::collectDiamond).questProgress, 550);
  EXPECT_EQ(Normal(QuestType::collectDiamond).questState, 1);
  quests->AddQusetProgress(1, QuestType::dailyLevel);
  EXPECT_TRUE(Logged("no normal quest at 21"));
}

TEST_F(QuestTest, DailyQuestsClaimOnceAndStartOverAtTheReset) {
  DataQuest* quests = DataQuest::Instance();
  for (int i = 0; i < 5; ++i) quests->AddDailyQusetProgress(1, QuestType::dailyLevel);
  EXPECT_EQ(Daily(QuestType::dailyLevel).questState, 1);
  EXPECT_TRUE(quests->CanGetGift(true));
  EXPECT_TRUE(quests->SetDailyGetGift(QuestType::dailyLevel));
  EXPECT_FALSE(quests->SetDailyGetGift(QuestType::dailyLevel));
  // The gift has been claimed, so this report is ignored and progress stays at 5.
  quests->AddDailyQusetProgress(1, QuestType::dailyLevel);
  EXPECT_EQ(Daily(QuestType::dailyLevel).questProgress, 5);
  EXPECT_EQ(Daily(QuestType::dailyLevel).questState, 2);
  EXPECT_TRUE(events.empty());  // daily quests report only at the reset

  // No game started yet: cleared without analytics.
  quests->ResetDailyQuest();
  EXPECT_TRUE(events.empty());
  for (const DataQuestItem& q : quests->GetDailyQuestList()) {
    EXPECT_EQ(q.questState, 0);
    EXPECT_EQ(q.questProgress, 0);
  }
  EXPECT_EQ(Stored("DataDailyQuest").find(R"("questState":1)"), std::string::npos);

  // A started game is what makes the next reset send analytics.
  DataStatistics::Instance()->StartBattle();
  quests->SetDailyQusetProgress(300, QuestType::dailyDuration);  // 50 % of 600
  for (int i = 0; i < 5; ++i) quests->AddDailyQusetProgress(1, QuestType::dailyLevel);
  quests->SetDailyGetGift(QuestType::dailyLevel);
  quests->AddDailyQusetProgress(3, QuestType::dailyLottery);
  quests->AddDailyQusetProgress(1, QuestType::dailyRevive);  // 50 % of 2
  quests->ResetDailyQuest();
  // One event is sent per daily quest, in list order. Only unfinished quests carry a progress
  // band; finished ones send 0. The lottery was complete but never claimed, so it reports
  // Complete, and the reset then discards that gift.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "Quest_Daily:dailyDuration:UnComplete:(40,50]",
                        "Quest_Daily:dailyLevel:GetGift:0",
                        "Quest_Daily:dailyLottery:Complete:0",
                        "Quest_Daily:dailyProp:UnComplete:(0,10]",
                        "Quest_Daily:dailyRevive:UnComplete:(40,50]",
                    }));
  EXPECT_FALSE(quests->CanGetGift(true));
}

TEST_F(QuestTest, ProgressBands) {
  // A band excludes its lower bound and includes its upper one, so 10 and 11 fall in different
  // bands. 0 joins the first band, and anything above 90 lands in the last, even 100 and 250.
  const std::pair<int, const char*> cases[] = {{0, "(0,10]"},    {1, "(0,10]"},     {10, "(0,10]"},
                                               {11, "(10,20]"},  {50, "(40,50]"},   {90, "(80,90]"},
                                               {91, "(90,100)"}, {100, "(90,100)"}, {250, "(90,100)"}};
  for (const auto& [percent, label] : cases) EXPECT_EQ(DataQuest::ProgressBand(percent), label) << percent;
}

TEST_F(QuestTest, PlayTimeCountsOnlyInFrontAndRoundsHalvesToEven) {
  DataQuest* quests = DataQuest::Instance();
  quests->OnGameStart();
  // 150 frames at 60 per second make 2.5 s, which rounds to the even 2.
  Frames(150);  // 2.5 s
  quests->OnGamePause();
  EXPECT_EQ(Daily(QuestType::dailyDuration).questProgress, 2);

  // These 10 s and the second pause must add nothing. Counting starts again only when the
  // application resumes.
  Frames(600);  // in the background
  quests->OnGamePause();
  quests->SetApplicationPause(false);
  // 3.5 s rounds to 4, giving 2 + 4 = 6. Rounding halves up would give 7, and cutting them off
  // would give 5.
  Frames(210);  // 3.5 s
  quests->UpdateOnlineTimeDailyQuest();
  EXPECT_EQ(Daily(QuestType::dailyDuration).questProgress, 6);
  EXPECT_TRUE(Logged("daily duration progress = 6"));

  // The stretch restarts at every update.
  Frames(60);
  quests->SetApplicationPause(true);
  EXPECT_EQ(Daily(QuestType::dailyDuration).questProgress, 7);
  EXPECT_NE(Stored("DataDailyQuest").find(R"("questProgress":7)"), std::string::npos);
}

TEST_F(QuestTest, StoredProgressSurvivesWhileTableTextsAreRefreshed) {
  // The stored list has a single row with outdated table values. Loading must keep its state,
  // progress and phase, take everything else from the table, and add the seven quests that are
  // missing.
  Store("DataQuest",
        R"([{"questType":0,"questTitle":"Old","questDesc":"old","questState":1,"questProgress":33,)"
        R"("questDestination":999,"questPhase":1,"questPhaseMax":1,"questPhaseGap":1,"rewardType":0,"rewardValue":0}])");
  // A stored JSON null must still lead to a full daily list.
  Store("DataDailyQuest", "null");
  DataQuest* quests = DataQuest::Instance();
  ASSERT_EQ(quests->GetQuestList().size(), 8u);
  ASSERT_EQ(quests->GetDailyQuestList().size(), 5u);
  const DataQuestItem& q = Normal(QuestType::finishedLevel);
  EXPECT_EQ(q.questTitle, "Level Climber");
  EXPECT_EQ(q.questProgress, 33);
  EXPECT_EQ(q.questState, 1);
  EXPECT_EQ(q.questPhase, 1);
  EXPECT_EQ(q.questPhaseMax, 50);
  // The stored 999 is dropped and the target is worked out again from phase 1 and the shipped step
  // of 20: 2 * 20 = 40.
  EXPECT_EQ(q.questDestination, 40);

  quests->AddQusetProgress(2, QuestType::useProp);
  Restart();
  EXPECT_EQ(Normal(QuestType::useProp).questProgress, 2);
  EXPECT_EQ(Normal(QuestType::finishedLevel).questProgress, 33);
}

}  // namespace
}  // namespace records_b_test
