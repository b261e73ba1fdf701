/*
 * Keeps one saved board in memory and writes the whole record out after each change made by the
 * methods here. Awake loads it, so it has to run before the other calls. The level, the cells and
 * the ball counts arrive through separate setters, but only a shoot position or a prop being
 * switched on marks the game as being played. A resume needs both that mark and saved cells;
 * ClearBoardInfo takes both away.
 */
#include "data/records/DataBoardRecord.h"

#include <algorithm>
#include <string>

#include "data/records/DataGameProgress.h"
#include "engine/core/Log.h"

void DataBoardRecord::Awake() {
  // If Load yields nothing, a default record takes its place, and the Save below stores it.
  dataBoardRecordSave = GameSaveData::Load<DataBoardRecordSave>(dataBoardRecordSaveName).value_or(DataBoardRecordSave{});
  Save();
}

// Both tests count: SetBoardInfo fills the cells without marking the game, and SetFlag can mark it
// while there are no cells.
bool DataBoardRecord::IsExictBoardData() const {
  return !dataBoardRecordSave.boardInfo.empty() && dataBoardRecordSave.isPlayingGame;
}

bool DataBoardRecord::IsResumableBoard() const {
  // A colourful board is turned away before the numbers are compared, so its level number is not
  // mistaken for main progress.
  if (!IsExictBoardData() || dataBoardRecordSave.isColorful) return false;
  DataGameProgress* progress = DataGameProgress::Instance();
  return progress && dataBoardRecordSave.currentLevel == progress->GetNowAbsoluteProgress();
}

bool DataBoardRecord::IsBoardFitLevel(int columnCount, int rowCount, int levelRowCount) const {
  const auto& board = dataBoardRecordSave.boardInfo;
  // The signs are tested before the casts, since a negative count would turn into a huge size. A
  // level of 11 columns and 15 rows needs 16 rows of 11 cells.
  if (columnCount < 1 || rowCount < 0 || board.size() != static_cast<size_t>(rowCount) + 1) return false;
  const auto wrongWidth = [&](const std::vector<BrickInfo>& row) { return row.size() != static_cast<size_t>(columnCount); };
  if (std::any_of(board.begin(), board.end(), wrongWidth)) return false;
  const auto& indices = dataBoardRecordSave.rowIndexList;
  if (indices.size() != static_cast<size_t>(columnCount)) return false;
  // -1 is allowed besides the content rows: with 40 of them, an index may run from -1 to 39.
  return std::all_of(indices.begin(), indices.end(), [&](int32_t p) { return p >= -1 && p < levelRowCount; });
}

bool DataBoardRecord::CheckBoardFitLevel(int columnCount, int rowCount, int levelRowCount) {
  if (IsBoardFitLevel(columnCount, rowCount, levelRowCount)) return true;
  engine::Log::Warning("saved board does not fit level " + std::to_string(dataBoardRecordSave.currentLevel) +
                       ", starting it afresh");
  ClearBoardInfo();
  return false;
}

// Leaves the cells and isPlayingGame alone, so an earlier board stays until SetBoardInfo or
// ClearBoardInfo replaces it.
void DataBoardRecord::SaveLevelInfo(int level, bool iscolorful, bool isaddballonstart) {
  dataBoardRecordSave.currentLevel = level;
  dataBoardRecordSave.isColorful = iscolorful;
  dataBoardRecordSave.isAddedBallOnStart = isaddballonstart;
  Save();
}

void DataBoardRecord::SetBoardInfo(int ballcount, int score, int obtaineddiamond, const std::vector<int32_t>& rowindexlist,
                                   const std::vector<std::vector<BrickInfo>>& boardinfo) {
  dataBoardRecordSave.ballCount = ballcount;
  dataBoardRecordSave.score = score;
  dataBoardRecordSave.obtainedDiamondCount = obtaineddiamond;
  dataBoardRecordSave.rowIndexList = rowindexlist;
  dataBoardRecordSave.boardInfo = boardinfo;
  Save();
}

// The arguments are all ints, so swapped ones still compile; callers must keep this order. The
// other ball kinds go through SetSpecialBallNum2, which makes its own write.
void DataBoardRecord::SetSpecialBallNum1(int addballcount, int fourpower, int addfourpower, int threepower,
                                         int addthreepower, int twopower, int addtwopower, int lasercol,
                                         int addlasercol, int laserrow, int addlaserrow, int lasercross,
                                         int addlasercross) {
  DataBoardRecordSave& r = dataBoardRecordSave;
  r.addBallCount = addballcount;
  r.fourPowerNum = fourpower;
  r.addFourPowerNum = addfourpower;
  r.threePowerNum = threepower;
  r.addThreePowerNum = addthreepower;
  r.twoPowerNum = twopower;
  r.addTwoPowerNum = addtwopower;
  r.laserColumnNum = lasercol;
  r.addLaserColumnNum = addlasercol;
  r.laserRowNum = laserrow;
  r.addLaserRowNum = addlaserrow;
  r.laserCrossNum = lasercross;
  r.addLaserCrossNum = addlasercross;
  Save();
}

void DataBoardRecord::SetSpecialBallNum2(int boom, int addboom, int snow, int addsnow, int boomthree, int addboomthree,
                                         int boompower, int addboompower, int aroundhit, int addaroundhit) {
  DataBoardRecordSave& r = dataBoardRecordSave;
  r.boomNum = boom;
  r.addBoomNum = addboom;
  r.snowNum = snow;
  r.addSnowNum = addsnow;
  r.boomThreeNum = boomthree;
  r.addBoomThreeNum = addboomthree;
  r.boomPowerNum = boompower;
  r.addBoomPowerNum = addboompower;
  r.aroundHitNum = aroundhit;
  r.addAroundHitNum = addaroundhit;
  Save();
}

void DataBoardRecord::SetShootPosition(float x, float y, float z) {
  dataBoardRecordSave.shootPosition = engine::Vec3(x, y, z);
  dataBoardRecordSave.isPlayingGame = true;
  Save();
}

// `flag` picks the field to set. Switching one off leaves isPlayingGame as it was.
void DataBoardRecord::SetFlag(bool DataBoardRecordSave::*flag, bool value) {
  dataBoardRecordSave.*flag = value;
  if (value) dataBoardRecordSave.isPlayingGame = true;
  Save();
}

void DataBoardRecord::SetIsAddBall(bool value) { SetFlag(&DataBoardRecordSave::isAddBall, value); }
void DataBoardRecord::SetIsDoubleLife(bool value) { SetFlag(&DataBoardRecordSave::isDoubleLife, value); }
void DataBoardRecord::SetIsAddIron(bool value) { SetFlag(&DataBoardRecordSave::isAddIron, value); }
void DataBoardRecord::SetIsMoveUp(bool value) { SetFlag(&DataBoardRecordSave::isMoveUp, value); }
void DataBoardRecord::SetIsSuperAim(bool value) { SetFlag(&DataBoardRecordSave::isSuperAim, value); }
void DataBoardRecord::SetIsAddCrossWall(bool value) { SetFlag(&DataBoardRecordSave::isAddCrossWall, value); }

// Sets the fields directly, so the five changes cost one write instead of the five that SetFlag
// would make.
void DataBoardRecord::SetUsePropFalse() {
  DataBoardRecordSave& r = dataBoardRecordSave;
  r.isAddCrossWall = false;
  r.isAddBall = false;
  r.isDoubleLife = false;
  r.isAddIron = false;
  r.isMoveUp = false;
  Save();
}

// The level, the ball counts, rowIndexList and shootPosition keep their old values; without cells
// and the playing mark, IsExictBoardData is false and they are not offered for a resume.
void DataBoardRecord::ClearBoardInfo() {
  DataBoardRecordSave& r = dataBoardRecordSave;
  r.boardInfo.clear();
  r.score = 0;
  r.isPlayingGame = false;
  r.isAddBall = false;
  r.isDoubleLife = false;
  r.isAddIron = false;
  r.isMoveUp = false;
  r.isSuperAim = false;
  r.isAddCrossWall = false;
  Save();
}

// Changes made through the reference from GetDataBoardRecord are written only when a method here
// next calls this.
void DataBoardRecord::Save() { GameSaveData::Save(dataBoardRecordSaveName, dataBoardRecordSave); }
