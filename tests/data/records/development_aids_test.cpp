/*
 * Applies the shortcuts that open levels or skins without play and checks which records they
 * rewrite and which they leave alone. The level tests for a seasoned player first overwrite the
 * live records through references, then run one shortcut and look on both sides of the boundary it
 * moves. The editor shortcut keeps play counts and spares level 1000, while the parameterised
 * unlocks reset the levels ahead up to the last one. The skin test goes on through a restart,
 * where the records are read again.
 */
#include <string>

#include "RecordsFixture.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataTheme.h"

using namespace records_test;

namespace {

class DevelopmentAidsTest : public RecordsTest {
 protected:
  static DataGameProgress* Progress() { return DataGameProgress::Instance(); }
  // The reference points into the manager's own list, so a write through it changes memory without
  // storing. The pointer is not checked, so n must be an existing level.
  static DataLevelSave& Level(int n) { return *Progress()->GetDataLevelSave(n); }
  // A player who has been around: every level played four times, the last one finished.
  static void Played() {
    for (int n = 1; n <= 1000; ++n) {
      Level(n).playTimes = 4;
      Level(n).winTimes = 2;
      Level(n).scoreNum = 70;
    }
    Level(1000).levelState = LevelState::isFinish;
    Level(1000).starNum = 2;
  }
};

TEST_F(DevelopmentAidsTest, EditorTestPlayOpensTheFirstChapterAndLeavesLevelThousand) {
  Played();
  // Taken after Played(), whose edits stay in memory. An equal text afterwards shows that the
  // shortcut did not save the list, which would have carried those edits along.
  const std::string stored = Stored("DataLevelSave");
  Progress()->TestForEditorMode();
  EXPECT_EQ(Stored("DataLevelSave"), stored);
  EXPECT_EQ(Level(100).levelState, LevelState::isFinish);
  EXPECT_EQ(Level(100).starNum, 3);
  EXPECT_EQ(Level(100).playTimes, 4);
  EXPECT_EQ(Level(101).levelState, LevelState::unLock);
  EXPECT_EQ(Level(999).levelState, LevelState::isLock);
  EXPECT_EQ(Level(999).starNum, 0);
  // Locking a level again clears its stars but keeps its four plays, unlike the unlocks tested
  // below.
  EXPECT_EQ(Level(999).playTimes, 4);
  EXPECT_EQ(Level(1000).levelState, LevelState::isFinish);
  EXPECT_EQ(Level(1000).starNum, 2);
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), 101);
}

struct UnlockCase {
  const char* name;
  // A lambda without captures converts to this plain function pointer, so a case carries its own
  // call and arguments.
  void (*apply)(DataGameProgress*);
  int current;  // the first unfinished level afterwards
};

class DevelopmentUnlockTest : public DevelopmentAidsTest, public ::testing::WithParamInterface<UnlockCase> {};

// Levels before the current one are won once with three stars; it and every later one are new.
TEST_P(DevelopmentUnlockTest, LevelsAheadStartOver) {
  Played();
  GetParam().apply(Progress());
  const int current = GetParam().current;
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), current);
  // Needs current > 1. For 37 this is level 36, whose four earlier plays are replaced by one, not
  // added to.
  const DataLevelSave& before = Level(current - 1);
  EXPECT_EQ(before.starNum, 3);
  EXPECT_EQ(before.playTimes, 1);
  EXPECT_EQ(before.winTimes, 1);
  EXPECT_EQ(Level(current).levelState, LevelState::unLock);
  for (int n : {current, current + 1, 1000}) {
    EXPECT_EQ(Level(n).starNum, 0) << n;
    EXPECT_EQ(Level(n).playTimes, 0) << n;
    EXPECT_EQ(Level(n).winTimes, 0) << n;
  }
  // Played() left level 1000 finished, so a lock here shows that the reset reaches the end of the
  // list.
  EXPECT_EQ(Level(1000).levelState, LevelState::isLock);
}

INSTANTIATE_TEST_SUITE_P(Cases, DevelopmentUnlockTest,
                         ::testing::Values(UnlockCase{"OptionsUnlock", [](DataGameProgress* p) { p->DebugToUnlockLevel(37); }, 37},
                                           UnlockCase{"Test", [](DataGameProgress* p) { p->Test(); }, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevelopmentAidsTest, OpenLevelFinishesOnlyAsFarAsAsked) {
  // Level 4 stays locked: unlike a real win, OpenLevel does not open the level after the last one
  // it finishes.
  Progress()->OpenLevel(3);
  EXPECT_EQ(Progress()->GetAllFinishLevelCount(), 3);
  EXPECT_EQ(Level(3).playTimes, 1);
  EXPECT_EQ(Level(4).levelState, LevelState::isLock);
  // A number past the end is cut to the 1000 levels that exist.
  Progress()->OpenLevel(5000);
  EXPECT_EQ(Progress()->GetAllFinishLevelCount(), 1000);
}

TEST_F(DevelopmentAidsTest, UnlockingEverySkinLeavesTheSkinsInUseAlone) {
  DataTheme* theme = DataTheme::Instance();
  theme->SetDataTheme(7, 3);  // skin 0 owned and remembered, 7 on trial
  theme->DebugToUnlockTheme();
  // The count includes skin 7 on trial. Once the restart locks it again, 39 becomes 38.
  EXPECT_EQ(theme->GetUnlockThemesCount(), 39);
  EXPECT_EQ(theme->GetDataThemeState(7), 3);
  EXPECT_EQ(theme->GetDataThemeState(38), 1);
  EXPECT_EQ(theme->GetAvailableTheme(), 0);
  Restart();
  // The start ends the trial: the skin tried on was never bought, so it is locked again.
  EXPECT_EQ(DataTheme::Instance()->GetDataThemeState(7), 0);
  EXPECT_EQ(DataTheme::Instance()->GetCurrentThemeId(), 0);
  EXPECT_EQ(DataTheme::Instance()->GetUnlockThemesCount(), 38);
}

}  // namespace
