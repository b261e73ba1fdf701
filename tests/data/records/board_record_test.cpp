/*
 * Checks how the board of an unfinished game is stored under DataBoardRecordSave, read back and
 * offered for resuming. The tests write through the setters of DataBoardRecord, then compare the
 * stored JSON text or the loaded record. Where Restart() stands between the two, the objects are
 * dropped and the next read comes from storage, not from memory. A game can be resumed when it has
 * saved cells, was started by a shot or a prop, and belongs to the player's current main level; a
 * separate shape check compares the saved cells with a level's size.
 */
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "data/records/DataBoardRecord.h"
#include "data/records/DataGameProgress.h"

using namespace records_test;

namespace {

class BoardRecordTest : public RecordsTest {
 protected:
  // Fetches the instance on each call, because Restart() drops the object and a pointer kept
  // across it would dangle.
  static DataBoardRecord* Board() { return DataBoardRecord::Instance(); }
  // Gives a reference into the live record, so a comparison across Restart() has to take a copy
  // first.
  static const DataBoardRecordSave& Record() { return DataBoardRecord::Instance()->dataBoardRecordSave; }
  // A board of `columns` x (rows + 1) cells with a colour brick and a prop in the bottom row.
  static std::vector<std::vector<BrickInfo>> Grid(int columns, int rows) {
    // Row 0 is the bottom row. A level of 11 rows is stored as 12 rows of cells, hence the one
    // extra row.
    std::vector<std::vector<BrickInfo>> grid(static_cast<size_t>(rows) + 1,
                                             std::vector<BrickInfo>(static_cast<size_t>(columns), BrickInfo(0, 0, "0")));
    grid[0][0] = BrickInfo(1, 12, "FF8800");
    if (columns > 1) grid[0][1] = BrickInfo(41, 0, "0");
    return grid;
  }
  // A game of level `level` after its first shot.
  static void PlayedGame(int level, bool colorful, int columns = 11, int rows = 11) {
    // The shot comes last and marks the game as in progress; saving the level and its cells alone
    // does not make it resumable.
    Board()->SaveLevelInfo(level, colorful, false);
    Board()->SetBoardInfo(30, 0, 0, std::vector<int32_t>(static_cast<size_t>(columns), 8), Grid(columns, rows));
    Board()->SetShootPosition(0.5f, -3.25f, 0);
  }
};

// The first access alone writes the full default record, so the key exists before any setter has
// run.
TEST_F(BoardRecordTest, FreshRecordIsEmptyAndStored) {
  Board();
  EXPECT_EQ(Stored("DataBoardRecordSave"),
            R"({"isPlayingGame":false,"currentLevel":0,"isColorful":false,"ballCount":0,"addBallCount":0,)"
            R"("isAddBall":false,"isDoubleLife":false,"isAddIron":false,"isMoveUp":false,"isSuperAim":false,)"
            R"("isAddCrossWall":false,"score":0,"obtainedDiamondCount":0,"isAddedBallOnStart":false,)"
            R"("fourPowerNum":0,"addFourPowerNum":0,"threePowerNum":0,"addThreePowerNum":0,"twoPowerNum":0,)"
            R"("addTwoPowerNum":0,"laserColumnNum":0,"addLaserColumnNum":0,"laserRowNum":0,"addLaserRowNum":0,)"
            R"("laserCrossNum":0,"addLaserCrossNum":0,"boomNum":0,"addBoomNum":0,"snowNum":0,"addSnowNum":0,)"
            R"("boomThreeNum":0,"addBoomThreeNum":0,"boomPowerNum":0,"addBoomPowerNum":0,"aroundHitNum":0,)"
            R"("addAroundHitNum":0,"boardInfo":[],"rowIndexList":[],"shootPosition":{"x":0.0,"y":0.0,"z":0.0}})");
  EXPECT_FALSE(Board()->IsExictBoardData());
}

TEST_F(BoardRecordTest, ATurnIsStoredWholeInMemberOrder) {
  // The third argument comes back as isAddedBallOnStart, the second as isColorful.
  Board()->SaveLevelInfo(37, false, true);
  Board()->SetIsSuperAim(true);
  Board()->SetBoardInfo(62, 1450, 3, {2, 3}, {{BrickInfo(201, 7, "0"), BrickInfo(30, 4, "00FF7F")}, {BrickInfo(0, 0, "0"), BrickInfo(45, 0, "0")}});
  // The two calls number the special ball counts 1 to 22 in member order, so two swapped arguments
  // would show in the text. The leading 5 is addBallCount.
  Board()->SetSpecialBallNum1(5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  Board()->SetSpecialBallNum2(13, 14, 15, 16, 17, 18, 19, 20, 21, 22);
  // These fractions are exact in binary floating point, so both the stored text and the comparison
  // after loading can be exact.
  Board()->SetShootPosition(-1.5f, -4.25f, 0.0f);
  EXPECT_EQ(Stored("DataBoardRecordSave"),
            R"({"isPlayingGame":true,"currentLevel":37,"isColorful":false,"ballCount":62,"addBallCount":5,)"
            R"("isAddBall":false,"isDoubleLife":false,"isAddIron":false,"isMoveUp":false,"isSuperAim":true,)"
            R"("isAddCrossWall":false,"score":1450,"obtainedDiamondCount":3,"isAddedBallOnStart":true,)"
            R"("fourPowerNum":1,"addFourPowerNum":2,"threePowerNum":3,"addThreePowerNum":4,"twoPowerNum":5,)"
            R"("addTwoPowerNum":6,"laserColumnNum":7,"addLaserColumnNum":8,"laserRowNum":9,"addLaserRowNum":10,)"
            R"("laserCrossNum":11,"addLaserCrossNum":12,"boomNum":13,"addBoomNum":14,"snowNum":15,"addSnowNum":16,)"
            R"("boomThreeNum":17,"addBoomThreeNum":18,"boomPowerNum":19,"addBoomPowerNum":20,"aroundHitNum":21,)"
            R"("addAroundHitNum":22,"boardInfo":[[{"type":201,"rank":7,"color":"0"},{"type":30,"rank":4,"color":"00FF7F"}],)"
            R"([{"type":0,"rank":0,"color":"0"},{"type":45,"rank":0,"color":"0"}]],"rowIndexList":[2,3],)"
            R"("shootPosition":{"x":-1.5,"y":-4.25,"z":0.0}})");
  // A copy by value, since the object behind Record() is gone after Restart().
  const DataBoardRecordSave saved = Record();
  Restart();
  EXPECT_EQ(Record(), saved);
  EXPECT_EQ(Board()->GetShootPosition(), engine::Vec3(-1.5f, -4.25f, 0.0f));
}

// The caller goes on changing its own lists after a save, so the record must hold copies. Here 1
// becomes 9 and rank 12 becomes 99 outside, while the record keeps 1 and 12.
TEST_F(BoardRecordTest, ListsAreCopiedNotShared) {
  std::vector<int32_t> indices = {1, 2, 3};
  auto grid = Grid(3, 3);
  Board()->SetBoardInfo(1, 2, 3, indices, grid);
  indices[0] = 9;
  grid[0][0].rank = 99;
  EXPECT_EQ(Record().rowIndexList[0], 1);
  EXPECT_EQ(Record().boardInfo[0][0].rank, 12);
}

TEST_F(BoardRecordTest, TurnEndSpendsTheOneTurnPropsButKeepsTheSuperAim) {
  Board()->SetIsAddBall(true);
  Board()->SetIsDoubleLife(true);
  Board()->SetIsAddIron(true);
  Board()->SetIsMoveUp(true);
  Board()->SetIsSuperAim(true);
  Board()->SetIsAddCrossWall(true);
  Board()->SetUsePropFalse();
  // Reading after a restart shows that SetUsePropFalse() stored the cleared flags and did not just
  // change them in memory.
  Restart();
  EXPECT_FALSE(Record().isAddBall);
  EXPECT_FALSE(Record().isDoubleLife);
  EXPECT_FALSE(Record().isAddIron);
  EXPECT_FALSE(Record().isMoveUp);
  EXPECT_FALSE(Record().isAddCrossWall);
  EXPECT_TRUE(Record().isSuperAim);
  EXPECT_TRUE(Record().isPlayingGame);
}

// Setting a prop flag to true starts the game, but setting one to false neither starts nor ends
// it. Were the false value copied into isPlayingGame, the last call would drop a running game.
TEST_F(BoardRecordTest, OnlyATrueFlagMarksAGameInProgress) {
  Board()->SetIsAddBall(false);
  EXPECT_FALSE(Record().isPlayingGame);
  Board()->SetIsDoubleLife(true);
  EXPECT_TRUE(Record().isPlayingGame);
  Board()->SetIsAddBall(false);
  EXPECT_TRUE(Record().isPlayingGame);
}

TEST_F(BoardRecordTest, ClearingEndsTheGameAndKeepsTheRest) {
  PlayedGame(12, false);
  Board()->SetIsMoveUp(true);
  Board()->SetIsSuperAim(true);
  // Gives the score and the diamonds values other than zero, so that a reset score (900 to 0) can
  // be told from kept diamonds (2).
  Board()->SetBoardInfo(40, 900, 2, std::vector<int32_t>(11, 8), Grid(11, 11));
  Board()->ClearBoardInfo();
  Restart();
  EXPECT_FALSE(Board()->IsExictBoardData());
  EXPECT_TRUE(Record().boardInfo.empty());
  EXPECT_EQ(Record().score, 0);
  EXPECT_FALSE(Record().isPlayingGame);
  EXPECT_FALSE(Record().isMoveUp);
  EXPECT_FALSE(Record().isSuperAim);
  EXPECT_EQ(Record().currentLevel, 12);
  EXPECT_EQ(Record().ballCount, 40);
  EXPECT_EQ(Record().obtainedDiamondCount, 2);
  EXPECT_EQ(Record().rowIndexList.size(), 11u);
}

// One situation for the resume rule. The shot and the prop are separate flags because either one
// is enough to start a game.
struct ResumeCase {
  const char* name;
  int savedLevel;
  bool colorful;
  bool shot;       // a shot was taken
  bool propUsed;   // or a prop used
  bool resumable;
};

class ResumeRuleTest : public BoardRecordTest, public ::testing::WithParamInterface<ResumeCase> {};

// The player's current level is 6 (levels 1 to 5 finished).
TEST_P(ResumeRuleTest, OnlyAStartedGameOfTheCurrentMainLevelIsOffered) {
  const ResumeCase& c = GetParam();
  // Finishing level 5 makes 6 the current level, the one the saved level is compared with.
  DataGameProgress::Instance()->OpenLevel(5);
  Board()->SaveLevelInfo(c.savedLevel, c.colorful, false);
  // The board stores its first layout as soon as a level starts.
  Board()->SetBoardInfo(30, 0, 0, std::vector<int32_t>(11, 8), Grid(11, 11));
  if (c.shot) Board()->SetShootPosition(0, -3, 0);
  if (c.propUsed) Board()->SetIsAddIron(true);
  Restart();
  // The restart dropped the progress object as well, so level 5 is opened again before the rule
  // asks for the current level.
  DataGameProgress::Instance()->OpenLevel(5);
  EXPECT_EQ(Board()->IsResumableBoard(), c.resumable);
}

// The four refused cases differ from AfterTheFirstShot in one field each: no shot, a bonus level,
// level 4 or level 7 in place of 6. A failure therefore points at one condition of the rule.
INSTANTIATE_TEST_SUITE_P(Cases, ResumeRuleTest,
                         ::testing::Values(ResumeCase{"AfterTheFirstShot", 6, false, true, false, true},
                                           ResumeCase{"AfterAPropOnly", 6, false, false, true, true},
                                           ResumeCase{"NothingDoneYet", 6, false, false, false, false},
                                           ResumeCase{"BonusLevel", 6, true, true, false, false},
                                           ResumeCase{"AnOlderLevel", 4, false, true, false, false},
                                           ResumeCase{"ALaterLevel", 7, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game marked as in progress is still not offered when there are no cells to rebuild it from.
TEST_F(BoardRecordTest, WithoutSavedCellsNothingIsResumable) {
  Board()->SaveLevelInfo(1, false, false);
  Board()->SetShootPosition(0, -3, 0);
  EXPECT_TRUE(Record().isPlayingGame);
  EXPECT_FALSE(Board()->IsExictBoardData());
  EXPECT_FALSE(Board()->IsResumableBoard());
}

// The size of the level to be loaded: columns and rows describe the visible board, levelRows the
// rows of content the saved row indices point into.
struct FitCase {
  const char* name;
  int columns;
  int rows;
  int levelRows;
  bool fits;
};

class BoardFitTest : public BoardRecordTest, public ::testing::WithParamInterface<FitCase> {};

// Saved: 9 columns, 12 cell rows (a level of 11 rows), every column at level row 8.
TEST_P(BoardFitTest, ResumeRefusesABoardOfAnotherShape) {
  const FitCase& c = GetParam();
  PlayedGame(6, false, 9, 11);
  // The plain question has to come first: CheckBoardFitLevel() also throws away a board that does
  // not fit, which the next line and the restart confirm.
  EXPECT_EQ(Board()->IsBoardFitLevel(c.columns, c.rows, c.levelRows), c.fits);
  EXPECT_EQ(Board()->CheckBoardFitLevel(c.columns, c.rows, c.levelRows), c.fits);
  EXPECT_EQ(Board()->IsExictBoardData(), c.fits);
  Restart();
  EXPECT_EQ(Board()->IsExictBoardData(), c.fits);
}

// The saved row index 8 needs at least 9 content rows (0 to 8), so 9 fits and 8 does not. For the
// rows, 11 + 1 equals the 12 saved, while 12 would need 13 and 10 would need 11.
INSTANTIATE_TEST_SUITE_P(Cases, BoardFitTest,
                         ::testing::Values(FitCase{"SameLevel", 9, 11, 40, true},
                                           FitCase{"LastContentRow", 9, 11, 9, true},
                                           FitCase{"FewerContentRows", 9, 11, 8, false},
                                           FitCase{"MoreColumns", 10, 11, 40, false},
                                           FitCase{"FewerColumns", 8, 11, 40, false},
                                           FitCase{"MoreRows", 9, 12, 40, false},
                                           FitCase{"FewerRows", 9, 10, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardRecordTest, ARaggedGridDoesNotFit) {
  auto grid = Grid(9, 11);
  // Row 5 now has 8 cells and the others 9, so looking at the first row alone would miss the
  // misfit.
  grid[5].pop_back();
  Board()->SetBoardInfo(30, 0, 0, std::vector<int32_t>(9, 0), grid);
  EXPECT_FALSE(Board()->IsBoardFitLevel(9, 11, 40));
  // The cells are whole this time, but 8 row indices cannot serve 9 columns.
  Board()->SetBoardInfo(30, 0, 0, std::vector<int32_t>(8, 0), Grid(9, 11));
  EXPECT_FALSE(Board()->IsBoardFitLevel(9, 11, 40));
}

TEST_F(BoardRecordTest, AnUnreadableRecordStartsEmpty) {
  // Stored before the first access, as the record is loaded then. The text is valid JSON, but the
  // type of a brick is a string where a number is needed, so the record is dropped and its text
  // kept under the .bad key.
  Store("DataBoardRecordSave", R"({"isPlayingGame":true,"boardInfo":[[{"type":"x"}]]})");
  EXPECT_FALSE(Board()->IsExictBoardData());
  EXPECT_TRUE(Record().boardInfo.empty());
  EXPECT_EQ(Stored("DataBoardRecordSave.bad"), R"({"isPlayingGame":true,"boardInfo":[[{"type":"x"}]]})");
  EXPECT_TRUE(Logged("InitData exception = "));
}

// A null list is not a broken record: the level is still read as 3, and the lists load as empty.
TEST_F(BoardRecordTest, NullListsReadAsEmpty) {
  Store("DataBoardRecordSave", R"({"isPlayingGame":true,"currentLevel":3,"boardInfo":null,"rowIndexList":null})");
  EXPECT_EQ(Record().currentLevel, 3);
  EXPECT_TRUE(Record().boardInfo.empty());
  EXPECT_FALSE(Board()->IsExictBoardData());
}

}  // namespace
