/*
 * Checks that the record managers put their data in the preference store when they are first
 * created and again as changes are made, without waiting for an orderly shutdown. One test creates
 * the managers and looks for their keys. The other makes a run of changes in a child process that
 * is killed, then reads them back through the parent's own Instance() calls, so the store is what
 * links the two halves.
 */
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "data/records/DataBoardRecord.h"
#include "data/records/DataGameDiamond.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataLife.h"
#include "data/records/DataSetting.h"
#include "data/records/DataStatistics.h"
#include "data/records/DataTheme.h"
#include "data/records/DataUser.h"

using namespace records_test;

namespace {

class PersistenceTest : public RecordsTest {};

// Eleven keys belong to the eight managers created below, so at least one manager stores more than
// one record. Renaming a key in a manager without changing this list makes the first test fail.
const char* const kKeys[] = {"UserData",          "DataSettingSave",     "DataStatistics",      "DataThemeName",
                             "DataSelectThemeName", "DataLevelSave",     "DataColorfulLevelSave", "DataGameProgressSave",
                             "DataBoardRecordSave", "DataGameDiamondSave", "DataLifeSave"};

TEST_F(PersistenceTest, AFirstStartWritesEveryRecord) {
  DataUser::Instance();
  DataSetting::Instance();
  DataStatistics::Instance();
  DataTheme::Instance();
  DataGameProgress::Instance();
  DataBoardRecord::Instance();
  DataGameDiamond::Instance();
  DataLife::Instance();
  for (const char* key : kKeys) EXPECT_TRUE(engine::Prefs::HasKey(key)) << key;
}

// Each change is the last thing the process did before it was killed.
TEST_F(PersistenceTest, AKilledProcessKeepsEverySavedChange) {
  RunInKilledChild([] {
    DataUser::Instance()->ReduceUserCoins(120);
    DataUser::Instance()->SetNowDay();
    DataSetting::Instance()->SetGameSound(false);
    DataStatistics::Instance()->StartBattle();
    DataTheme::Instance()->SetDataTheme(13, 2);
    // Starting and finishing the level counts as one play: playTimes reads 1 below, and the
    // absolute progress moves on to 2.
    DataGameProgress::Instance()->StartLevel(1, false);
    DataGameProgress::Instance()->FinishLevel(1, 880, 3, false);
    DataBoardRecord::Instance()->SaveLevelInfo(2, false, true);
    // The board score 640 differs from the level score 880 above, so a value taken from the wrong
    // record would show.
    DataBoardRecord::Instance()->SetBoardInfo(55, 640, 1, {4, 4}, {{BrickInfo(1, 9, "0"), BrickInfo(0, 0, "0")}});
    DataBoardRecord::Instance()->SetShootPosition(1.25f, -4.0f, 0.0f);
    DataGameDiamond::Instance()->AddGameDiamond(2, {0}, {1});
    DataLife::Instance()->ReduceLife();
  });
  // The child's lambda captures nothing and the parent has made no Instance() call in this test
  // yet, so these values have to come from storage.
  const UserData& user = DataUser::Instance()->GetUserData();
  EXPECT_EQ(user.coins, 180);
  EXPECT_EQ(user.nowDate, 20240315);
  EXPECT_FALSE(DataUser::Instance()->isNewDay());
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  EXPECT_EQ(DataStatistics::Instance()->playTimes(), 1);
  EXPECT_EQ(DataTheme::Instance()->GetCurrentThemeId(), 13);
  EXPECT_EQ(DataTheme::Instance()->GetLastSelectTheme(), 13);
  const DataLevelSave* one = DataGameProgress::Instance()->GetDataLevelSave(1);
  EXPECT_EQ(one->levelState, LevelState::isFinish);
  EXPECT_EQ(one->scoreNum, 880);
  EXPECT_EQ(one->playTimes, 1);
  EXPECT_EQ(DataGameProgress::Instance()->GetNowAbsoluteProgress(), 2);
  EXPECT_TRUE(DataBoardRecord::Instance()->IsResumableBoard());
  EXPECT_EQ(DataBoardRecord::Instance()->dataBoardRecordSave.score, 640);
  EXPECT_EQ(DataBoardRecord::Instance()->GetShootPosition(), engine::Vec3(1.25f, -4.0f, 0.0f));
  ASSERT_NE(DataGameDiamond::Instance()->GetDataGameDiamond(2), nullptr);
  // One life off a full 20 leaves 19, which also starts the recovery countdown at 600.
  EXPECT_EQ(DataLife::Instance()->GetLife(), 19);
  EXPECT_TRUE(DataLife::Instance()->IsCountdownRecoverLife());
  EXPECT_EQ(DataLife::Instance()->dataLifeSave.totalRecoverLifeTime, 600);
}

}  // namespace
