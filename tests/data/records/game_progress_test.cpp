/*
 * Follows a player along the map: which main and bonus levels are open, what a win records, how
 * the map grows past level 1000 and what a restart reads back. StartLevel counts a play and
 * FinishLevel records a win, and both store the level list they change. FinishFirst writes to
 * memory alone, so a test that needs its levels in storage follows it with a call that saves.
 * Current level and totals come from the unbroken run of finished levels that begins at level 1.
 */
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "data/records/DataGameProgress.h"

using namespace records_test;

namespace {

class GameProgressTest : public RecordsTest {
 protected:
  static DataGameProgress* Progress() { return DataGameProgress::Instance(); }
  // Entry `index` of a stored list, as compact text.
  static std::string StoredEntry(std::string_view key, size_t index) {
    // The ordered JSON type keeps the keys as stored, while the default one would sort them and
    // break the text comparisons. The index counts from zero, so level n is entry n - 1.
    const auto list = nlohmann::ordered_json::parse(Stored(key));
    return index < list.size() ? list[index].dump() : "<none>";
  }
  static size_t StoredCount(std::string_view key) { return nlohmann::ordered_json::parse(Stored(key)).size(); }
  static int UnlockedBonusCount() {
    int n = 0;
    // Counts open and finished bonus levels alike.
    for (const auto& s : Progress()->dataColorfulLevelSave) n += s.levelState != LevelState::isLock;
    return n;
  }
  // Levels 1..count finished as if played, without touching the bonus levels.
  static void FinishFirst(int count) {
    for (int n = 1; n <= count; ++n) {
      // The write goes straight into the manager's list: nothing is stored, level count + 1 is not
      // opened, and play and win counts stay as they were.
      DataLevelSave* save = Progress()->GetDataLevelSave(n);
      save->levelState = LevelState::isFinish;
      // Stars cycle through 2, 3, 1, so totals depend on which levels are counted.
      save->starNum = n % 3 + 1;
    }
  }
};

TEST_F(GameProgressTest, FirstRunStoresEveryLevelWithOnlyLevelOneOpen) {
  // Creating the manager is enough to store the first records.
  Progress();
  EXPECT_EQ(Stored("DataGameProgressSave"), R"({"addLevelCount":0})");
  ASSERT_EQ(StoredCount("DataLevelSave"), 1000u);
  EXPECT_EQ(StoredEntry("DataLevelSave", 0), R"({"id":1,"levelState":1,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  EXPECT_EQ(StoredEntry("DataLevelSave", 1), R"({"id":2,"levelState":0,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  EXPECT_EQ(StoredEntry("DataLevelSave", 999), R"({"id":1000,"levelState":0,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  ASSERT_EQ(StoredCount("DataColorfulLevelSave"), 100u);
  EXPECT_EQ(StoredEntry("DataColorfulLevelSave", 99),
            R"({"id":100,"levelState":0,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  EXPECT_EQ(UnlockedBonusCount(), 0);
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), 1);
  EXPECT_EQ(Progress()->GetAllFinishLevelCount(), 0);
  EXPECT_EQ(Progress()->GetLevelCount(), 1000);
  EXPECT_EQ(Progress()->GetColorfulLevelCount(), 100);
  EXPECT_EQ(Progress()->GetAllLevelCount(), 1100);
}

TEST_F(GameProgressTest, BonusLevelsSitAtTheirPlacesOnTheMap) {
  // The first 20 places are 5 * i + 5, from 10 to 105. After that they come in pairs six apart,
  // each pair 20 after the last: 110 and 116, 130 and 136, up to 890 and 896.
  const std::vector<int32_t> expected = {
      10,  15,  20,  25,  30,  35,  40,  45,  50,  55,  60,  65,  70,  75,  80,  85,  90,  95,  100, 105,
      110, 116, 130, 136, 150, 156, 170, 176, 190, 196, 210, 216, 230, 236, 250, 256, 270, 276, 290, 296,
      310, 316, 330, 336, 350, 356, 370, 376, 390, 396, 410, 416, 430, 436, 450, 456, 470, 476, 490, 496,
      510, 516, 530, 536, 550, 556, 570, 576, 590, 596, 610, 616, 630, 636, 650, 656, 670, 676, 690, 696,
      710, 716, 730, 736, 750, 756, 770, 776, 790, 796, 810, 816, 830, 836, 850, 856, 870, 876, 890, 896};
  EXPECT_EQ(Progress()->GetColorfulLevelList(), expected);
  // The result is the place minus the bonus number: 10 - 1 = 9, 110 - 21 = 89, 116 - 22 = 94, 896
  // - 100 = 796. A number past the last bonus level gives 0.
  EXPECT_EQ(Progress()->GetColorfulLevelProgressInAllLevel(1), 9);
  EXPECT_EQ(Progress()->GetColorfulLevelProgressInAllLevel(21), 89);
  EXPECT_EQ(Progress()->GetColorfulLevelProgressInAllLevel(22), 94);
  EXPECT_EQ(Progress()->GetColorfulLevelProgressInAllLevel(100), 796);
  EXPECT_EQ(Progress()->GetColorfulLevelProgressInAllLevel(101), 0);
}

struct UnlockCase {
  int finished;
  int unlocked;
};

class BonusUnlockTest : public GameProgressTest, public ::testing::WithParamInterface<UnlockCase> {};

// Bonus level i opens once at least (its place - i) main levels are finished.
TEST_P(BonusUnlockTest, OpensTheBonusLevelsEarnedSoFar) {
  FinishFirst(GetParam().finished);
  // FinishFirst leaves the bonus levels alone, so this call does all the opening that is checked
  // below.
  Progress()->CheckUpdateColorfulLevel(Progress()->GetAllFinishLevelCount());
  EXPECT_EQ(UnlockedBonusCount(), GetParam().unlocked);
  for (int i = 1; i <= 100; ++i) {
    const bool open = Progress()->GetDataColorfulLevelSave(i)->levelState != LevelState::isLock;
    // Besides the count, the open levels must be the first ones without a gap. The assertion ends
    // the test at the first mismatch instead of reporting up to 100.
    ASSERT_EQ(open, i <= GetParam().unlocked) << "bonus level " << i;
  }
}

// The counts sit on both sides of a threshold: bonus 2 at place 15 needs 15 - 2 = 13 wins, so 12
// leaves one open and 13 opens two. Bonus 23 at place 130 needs 107, so 106 still gives 22. The
// last one opens at 796, and further wins add nothing.
INSTANTIATE_TEST_SUITE_P(Counts, BonusUnlockTest,
                         ::testing::Values(UnlockCase{0, 0}, UnlockCase{8, 0}, UnlockCase{9, 1}, UnlockCase{12, 1},
                                           UnlockCase{13, 2}, UnlockCase{85, 20}, UnlockCase{88, 20},
                                           UnlockCase{89, 21}, UnlockCase{93, 21}, UnlockCase{94, 22},
                                           UnlockCase{106, 22}, UnlockCase{107, 23}, UnlockCase{795, 99},
                                           UnlockCase{796, 100}, UnlockCase{1000, 100}));

TEST_F(GameProgressTest, WinningLevelNineOpensLevelTenAndTheFirstBonusLevel) {
  FinishFirst(8);
  Progress()->StartLevel(9, false);
  // This is the ninth finished level, exactly what bonus level 1 needs, so one win changes both
  // stored lists.
  Progress()->FinishLevel(9, 350, 2, false);
  EXPECT_EQ(StoredEntry("DataLevelSave", 8), R"({"id":9,"levelState":2,"starNum":2,"scoreNum":350,"playTimes":1,"winTimes":1})");
  EXPECT_EQ(StoredEntry("DataLevelSave", 9), R"({"id":10,"levelState":1,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  EXPECT_EQ(StoredEntry("DataColorfulLevelSave", 0), R"({"id":1,"levelState":1,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  EXPECT_EQ(StoredEntry("DataColorfulLevelSave", 1), R"({"id":2,"levelState":0,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  FinishFirst(12);
  // Thirteen wins meet the need of bonus level 2, while bonus level 3 at place 20 needs 20 - 3 =
  // 17.
  Progress()->FinishLevel(13, 100, 1, false);
  EXPECT_EQ(Progress()->GetDataColorfulLevelSave(2)->levelState, LevelState::unLock);
  EXPECT_EQ(Progress()->GetDataColorfulLevelSave(3)->levelState, LevelState::isLock);
}

TEST_F(GameProgressTest, AWorseWinKeepsTheBestAndStillCounts) {
  Progress()->FinishLevel(1, 500, 3, false);
  Progress()->FinishLevel(1, 200, 1, false);
  // Stars and score keep their best separately: three stars stay from the first win and 700 points
  // come from this one. No StartLevel ran, so the play count remains 0 beside three wins.
  Progress()->FinishLevel(1, 700, 2, false);
  EXPECT_EQ(StoredEntry("DataLevelSave", 0), R"({"id":1,"levelState":2,"starNum":3,"scoreNum":700,"playTimes":0,"winTimes":3})");
  // A bonus win finishes only that bonus level.
  Progress()->FinishLevel(4, 90, 2, true);
  // Starting a finished level again adds a play without taking back its state, stars or score.
  Progress()->StartLevel(4, true);
  EXPECT_EQ(StoredEntry("DataColorfulLevelSave", 3), R"({"id":4,"levelState":2,"starNum":2,"scoreNum":90,"playTimes":1,"winTimes":1})");
  // Just bonus level 4 itself counts: its win did not open bonus level 5.
  EXPECT_EQ(UnlockedBonusCount(), 1);
  EXPECT_EQ(Progress()->GetLevelWinTimes(4, true), 1);
  EXPECT_EQ(Progress()->GetLevelWinTimes(4, false), 0);
  EXPECT_EQ(Progress()->GetLevelPlayTimes(4, true), 1);
}

TEST_F(GameProgressTest, CurrentLevelIsTheFirstUnfinishedOne) {
  FinishFirst(5);
  // Levels 6 and 7 are still unfinished, so this win lies beyond the gap and moves neither the
  // current level nor the totals.
  Progress()->FinishLevel(8, 10, 3, false);
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), 6);
  EXPECT_EQ(Progress()->GetAllFinishLevelCount(), 5);
  // Stars 2, 3, 1, 2, 3 over levels 1..5; level 8 is outside the run.
  EXPECT_EQ(Progress()->GetAllGetStarCount(), 11);
  // Levels 2 and 5 hold three stars; level 8 also does but is not counted.
  EXPECT_EQ(Progress()->GetAllThreeStarsFinishLevelCount(), 2);
  FinishFirst(1000);
  // With the whole map finished there is no unfinished level, and the last one, 1000, is returned
  // instead of 1001.
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), 1000);
}

TEST_F(GameProgressTest, TheEndOfTheMapAddsFiveEndlessLevels) {
  FinishFirst(1000);
  // The argument is the level after the last finished one, here 1001. As it does not exist yet,
  // levels 1001 to 1005 are appended and the first of them is opened.
  Progress()->AddDataLevelSave(Progress()->GetAllFinishLevelCount() + 1);
  EXPECT_EQ(Progress()->GetLevelCount(), 1005);
  EXPECT_EQ(Stored("DataGameProgressSave"), R"({"addLevelCount":5})");
  ASSERT_EQ(StoredCount("DataLevelSave"), 1005u);
  EXPECT_EQ(StoredEntry("DataLevelSave", 1000), R"({"id":1001,"levelState":1,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  EXPECT_EQ(StoredEntry("DataLevelSave", 1004), R"({"id":1005,"levelState":0,"starNum":0,"scoreNum":0,"playTimes":0,"winTimes":0})");
  Progress()->AddDataLevelSave(1001);  // shown again before level 1001 is won
  EXPECT_EQ(Progress()->GetLevelCount(), 1005);
  Restart();
  EXPECT_EQ(Progress()->dataLevelSave.size(), 1005u);
  EXPECT_EQ(Progress()->GetLevelCount(), 1005);
  // The 1000 finished levels were set in memory, and the call that added levels stored them too,
  // so the restart still finds 1001 as current.
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), 1001);
}

TEST_F(GameProgressTest, TheAddedLevelCountComesFromTheStoredLevelList) {
  FinishFirst(1000);
  Progress()->AddDataLevelSave(1001);
  ASSERT_EQ(StoredCount("DataLevelSave"), 1005u);
  // An unreadable, a too small, a negative and a too large count must all give way to the length
  // of the stored list: 1005 - 1000 = 5. The corrected count is stored again.
  for (const char* count : {"{not json", R"({"addLevelCount":0})", R"({"addLevelCount":-7})",
                            R"({"addLevelCount":400})"}) {
    SCOPED_TRACE(count);
    Store("DataGameProgressSave", count);
    Restart();
    EXPECT_EQ(Progress()->GetLevelCount(), 1005);
    EXPECT_EQ(Stored("DataGameProgressSave"), R"({"addLevelCount":5})");
  }
  // Progress goes on past the added levels.
  for (int n = 1001; n <= 1005; ++n) Progress()->FinishLevel(n, 10, 3, false);
  // The next level is now 1006, which is missing again, so five more are added and the map reaches
  // 1010.
  Progress()->AddDataLevelSave(Progress()->GetAllFinishLevelCount() + 1);
  EXPECT_EQ(Progress()->GetLevelCount(), 1010);
}

TEST_F(GameProgressTest, AStartReadsTheStoredProgressAndOpensEarnedBonusLevels) {
  FinishFirst(13);
  Progress()->StartLevel(14, false);  // stores the list; bonus levels untouched
  // A null list counts as no list: the restart builds all 100 bonus levels anew, then opens the
  // two that 13 finished levels have earned.
  Store("DataColorfulLevelSave", "null");
  Restart();
  EXPECT_EQ(Progress()->GetAllFinishLevelCount(), 13);
  EXPECT_EQ(UnlockedBonusCount(), 2);
  EXPECT_EQ(StoredCount("DataColorfulLevelSave"), 100u);
}

TEST_F(GameProgressTest, AShortStoredListIsCompletedAndAnUnreadableOneKeptAside) {
  // Two entries are kept as they are, and levels 3 to 1000 are filled in as locked with their own
  // ids.
  Store("DataLevelSave", R"([{"id":1,"levelState":2,"starNum":3},{"id":2,"levelState":1}])");
  EXPECT_EQ(Progress()->GetAllFinishLevelCount(), 1);
  EXPECT_EQ(Progress()->dataLevelSave.size(), 1000u);
  EXPECT_EQ(Progress()->GetDataLevelSave(3)->levelState, LevelState::isLock);
  EXPECT_EQ(Progress()->GetDataLevelSave(3)->id, 3);

  Restart();
  // One field of the wrong type rejects the whole list. The player starts at level 1, and the old
  // text stays under the .bad key.
  Store("DataLevelSave", R"([{"id":1,"levelState":"done"}])");
  EXPECT_EQ(Progress()->GetAllFinishLevelCount(), 0);
  EXPECT_EQ(Progress()->GetDataLevelSave(1)->levelState, LevelState::unLock);
  EXPECT_EQ(Stored("DataLevelSave.bad"), R"([{"id":1,"levelState":"done"}])");
  EXPECT_TRUE(Logged("InitData exception = "));
}

TEST_F(GameProgressTest, ChaptersTranslateToLevelNumbers) {
  // Chapters 0 and 1 both begin at level 1. Later ones add 100 per chapter before them: chapter 3,
  // level 5 is 2 * 100 + 5 = 205.
  EXPECT_EQ(Progress()->ProgressTranslateToId(0, 7), 7);
  EXPECT_EQ(Progress()->ProgressTranslateToId(1, 7), 7);
  EXPECT_EQ(Progress()->ProgressTranslateToId(3, 5), 205);
  EXPECT_EQ(Progress()->ProgressTranslateToId(10, 100), 1000);
  EXPECT_EQ(Progress()->GetOneMenuMaxLevels(1), 100);
  EXPECT_EQ(Progress()->menuLevelsCount, std::vector<int32_t>(10, 100));
}

TEST_F(GameProgressTest, DevelopmentUnlockChangesMemoryUntilTheNextSave) {
  Progress();
  const std::string before = Stored("DataLevelSave");
  Progress()->DebugToUnlockLevel(5);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 1000 levels.
  EXPECT_TRUE(Stored("DataLevelSave") == before);
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), 5);
  // Levels 1 to 4 count three stars each, 4 * 3 = 12; level 5 is open but not won.
  EXPECT_EQ(Progress()->GetAllGetStarCount(), 12);
  EXPECT_EQ(Progress()->GetDataLevelSave(6)->levelState, LevelState::isLock);
  // Starting one level stores the whole list, so the unlocked levels before it reach storage as
  // well.
  Progress()->StartLevel(5, false);
  EXPECT_EQ(StoredEntry("DataLevelSave", 3), R"({"id":4,"levelState":2,"starNum":3,"scoreNum":0,"playTimes":1,"winTimes":1})");

  Progress()->TestForEditorMode();
  EXPECT_EQ(Progress()->GetNowAbsoluteProgress(), 101);
  EXPECT_EQ(Progress()->GetDataLevelSave(101)->levelState, LevelState::unLock);
  EXPECT_EQ(Progress()->GetDataLevelSave(102)->levelState, LevelState::isLock);
}

}  // namespace
