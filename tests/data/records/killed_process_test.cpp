/*
 * Shows that a change is in storage as soon as the call that made it returns, with no orderly
 * shutdown needed. A child process changes one record after another and is killed, then the parent
 * opens the same managers and reads the values back. The parent must not use these managers before
 * the child has run, or it would hold records loaded before the changes.
 */
#include <gtest/gtest.h>

#include "RecordsBFixture.h"
#include "data/records/DataDailyRewardManager.h"
#include "data/records/DataGDPRConfirm.h"
#include "data/records/DataGameTracing.h"
#include "data/records/DataIAPManager.h"
#include "data/records/DataProps.h"
#include "data/records/DataQuest.h"
#include "data/records/QovDailyDrawMgr.h"
#include "data/records/QovDailyRewardMgr.h"

namespace records_b_test {
namespace {

class KilledProcessTest : public RecordsBTest {};

TEST_F(KilledProcessTest, EveryChangeIsKeptWhenTheProcessIsKilledRightAfterIt) {
  // The last check compares the stored time exactly, so the clock must not move between this line
  // and the child's reward call.
  const int64_t now = engine::WallClock::Now();
  RunInKilledChild([] {
    DataProps::Instance()->AddBricksSuperAim(4);
    DataProps::Instance()->DecreaseBrickCutRow(false);
    DataQuest::Instance()->AddQusetProgress(20, QuestType::finishedLevel);
    // Taking the gift moves the quest to phase 1 but keeps its progress at 20; the parent checks
    // both.
    DataQuest::Instance()->SetGetGift(QuestType::finishedLevel);
    DataQuest::Instance()->AddDailyQusetProgress(2, QuestType::dailyProp);
    DataGameTracing::Instance()->SetShowSkinPageTime();
    DataGDPRConfirm::Instance()->SetGDPRFirstShow(false);
    DataIAPManager::Instance()->SetIsVip(true);
    // The draw slots must be set up before a draw can complete, and the parent repeats this Init
    // before it reads.
    QovDailyDrawMgr::Instance()->Init(QovDailyDrawMgr::GameDrawSlots());
    QovDailyDrawMgr::Instance()->CompleteDraw();
    // The daily reward manager is started ahead of the login rewards on both sides.
    DataDailyRewardManager::Instance()->Init();
    QovDailyRewardMgr::Instance()->ReceivedDailyReward(nullptr);
    QovDailyRewardMgr::Instance()->ReceivedVipReward();
  });

  // Four of the six were added by the child, so a lost write would show a smaller number.
  EXPECT_EQ(DataProps::Instance()->GetSuperAim(), 6);
  EXPECT_EQ(DataProps::Instance()->GetBrickCutRow(), 1);
  const DataQuestItem* level = DataQuest::Instance()->GetQuestItem(QuestType::finishedLevel);
  // Stops here on a missing quest, since the next lines read through the pointer.
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->questPhase, 1);
  EXPECT_EQ(level->questProgress, 20);
  EXPECT_EQ(DataQuest::Instance()->GetDailyQuestItem(QuestType::dailyProp)->questProgress, 2);
  EXPECT_EQ(DataGameTracing::Instance()->GetShowSkinPageTime(), 1);
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRFirstShow());
  EXPECT_TRUE(DataIAPManager::Instance()->GetIsVip());
  QovDailyDrawMgr::Instance()->Init(QovDailyDrawMgr::GameDrawSlots());
  EXPECT_FALSE(QovDailyDrawMgr::Instance()->IsFreeDraw());
  EXPECT_EQ(QovDailyDrawMgr::Instance()->GetDailyTotalDrawCount(), 1);
  DataDailyRewardManager::Instance()->Init();
  QovDailyRewardMgr* login = QovDailyRewardMgr::Instance();
  EXPECT_FALSE(login->IsDailyRewardReady());
  EXPECT_FALSE(login->IsVipRewardReady());
  EXPECT_EQ(login->GetData()->rewardId, "day1");
  EXPECT_EQ(login->GetData()->dailyReceived, now);
}

}  // namespace
}  // namespace records_b_test
