/*
 * Checks which level follows the current one when bonus levels are interleaved with the main ones,
 * and what a level record sets on the control. The sequence test first loads the level tables
 * through a coroutine, then points the control at a level and asks it for the next. The parameter
 * test hands its own records straight to the control and needs no load.
 */
#include <cmath>

#include "../../gameplay/board/BoardFixture.h"
#include "data/levels/DataLevelManager.h"
#include "data/records/DataGameProgress.h"
#include "engine/sequence/Sequence.h"

using namespace boardtest;

namespace {

// The second argument of InitData is true only for the tenth and last call. The counter rises only
// after every load has completed.
engine::Sequence LoadLevels(DataLevelManager* manager, int* done) {
  for (int c = 1; c <= 10; ++c) co_await manager->InitData(c, c == 10);
  co_await manager->InitColorfulData();
  ++*done;
}

class LevelSequenceTest : public BoardTest {
 protected:
  void Load() {
    int done = 0;
    engine::Sequences::StartGlobal(LoadLevels(DataLevelManager::Instance(), &done));
    // No frame is run in between, so the whole load has to finish inside StartGlobal.
    ASSERT_EQ(done, 1);
  }
  void Current(int id, bool bonus) {
    control->SetCurrentGameLevel(id, *DataLevelManager::Instance()->GetLevelInfo(id, bonus));
  }
};

TEST_F(LevelSequenceTest, NextEntryOfTheCombinedSequence) {
  Load();
  ASSERT_GE(DataGameProgress::Instance()->GetColorfulLevelList().size(), 2u);
  // Entry 0 being 10 places bonus level 1 just before main level 10: 9 leads to bonus 1, bonus 1
  // to 10, and 10 on to 11.
  ASSERT_EQ(DataGameProgress::Instance()->GetColorfulLevelList()[0], 10);
  struct Case {
    int id;
    bool bonus;
    int nextId;
    int nextColorful;
  };
  for (const Case& c : {Case{9, false, 1, 1}, Case{1, true, 10, 0}, Case{13, false, 2, 1}, Case{10, false, 11, 0}}) {
    Current(c.id, c.bonus);
    EXPECT_TRUE(control->SetNextGameLevel()) << c.id;
    EXPECT_EQ(control->mGameLevelId, c.nextId) << c.id;
    EXPECT_EQ(control->mGameColorful, c.nextColorful) << c.id;
  }
  // After bonus level 1, with level 10 already finished: level 10 all the same, no start dialog.
  DataGameProgress::Instance()->FinishLevel(10, 100, 3, false);
  Current(1, true);
  EXPECT_FALSE(control->SetNextGameLevel());
  EXPECT_EQ(control->mGameLevelId, 10);
}

TEST_F(LevelSequenceTest, LevelParametersAndTheBoardScale) {
  struct Case {
    const char* columns;
    float scale;
  };
  // The scale is 11 divided by the column count: 11 / 9 = 1.2222 and 11 / 13 = 0.84615.
  for (const Case& c : {Case{"11", 1.0f}, Case{"9", 1.2222222f}, Case{"13", 0.84615386f}}) {
    control->SetCurrentGameLevel(3, {"99", "0", c.columns, "9", "40", "300", "1;1", "2;2", ""});
    EXPECT_EQ(control->mGameLevelId, 3);  // the record's own number is not used
    EXPECT_FLOAT_EQ(control->mGameLevelScaleRate, c.scale) << c.columns;
    EXPECT_EQ(control->mGameLevelBallCount, 40);
    EXPECT_EQ(control->mGameLevelTargetScore, 300);
    EXPECT_EQ(control->mGameLevelBrickType, "1;1");
    EXPECT_EQ(control->mGameMode, 1);
  }
}

}  // namespace
