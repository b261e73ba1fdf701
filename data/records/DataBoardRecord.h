#pragma once
// The board of the level being played, kept so an unfinished game can be resumed later and so
// the in-game undo can put the board back to the last turn end. The board, the in-game screen
// and the launcher write it during play; every change is stored at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/GameSaveData.h"
#include "engine/core/Math.h"
#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct BrickInfo {
  int32_t type = 0;   // cell code, 200 more per ice layer; 0 for an empty cell
  int32_t rank = 0;   // hit points left; 0 for empty cells and props
  std::string color;  // face colour "RRGGBB" of a colour brick, else "0"

  BrickInfo() = default;
  BrickInfo(int32_t type_, int32_t rank_, std::string color_) : type(type_), rank(rank_), color(std::move(color_)) {}
  bool operator==(const BrickInfo&) const = default;
};
ENGINE_JSON_RECORD(BrickInfo, type, rank, color)

struct DataBoardRecordSave {
  bool isPlayingGame = false;
  int32_t currentLevel = 0;
  bool isColorful = false;
  int32_t ballCount = 0;
  int32_t addBallCount = 0;
  bool isAddBall = false;
  bool isDoubleLife = false;
  bool isAddIron = false;
  bool isMoveUp = false;
  bool isSuperAim = false;
  bool isAddCrossWall = false;
  int32_t score = 0;
  int32_t obtainedDiamondCount = 0;
  bool isAddedBallOnStart = false;
  int32_t fourPowerNum = 0;
  int32_t addFourPowerNum = 0;
  int32_t threePowerNum = 0;
  int32_t addThreePowerNum = 0;
  int32_t twoPowerNum = 0;
  int32_t addTwoPowerNum = 0;
  int32_t laserColumnNum = 0;
  int32_t addLaserColumnNum = 0;
  int32_t laserRowNum = 0;
  int32_t addLaserRowNum = 0;
  int32_t laserCrossNum = 0;
  int32_t addLaserCrossNum = 0;
  int32_t boomNum = 0;
  int32_t addBoomNum = 0;
  int32_t snowNum = 0;
  int32_t addSnowNum = 0;
  int32_t boomThreeNum = 0;
  int32_t addBoomThreeNum = 0;
  int32_t boomPowerNum = 0;
  int32_t addBoomPowerNum = 0;
  int32_t aroundHitNum = 0;
  int32_t addAroundHitNum = 0;
  std::vector<std::vector<BrickInfo>> boardInfo;  // rows in the board's grid order
  std::vector<int32_t> rowIndexList;              // per column, its place in the level's rows
  engine::Vec3 shootPosition;

  bool operator==(const DataBoardRecordSave&) const = default;
};
ENGINE_JSON_RECORD(DataBoardRecordSave, isPlayingGame, currentLevel, isColorful, ballCount, addBallCount, isAddBall,
                   isDoubleLife, isAddIron, isMoveUp, isSuperAim, isAddCrossWall, score, obtainedDiamondCount,
                   isAddedBallOnStart, fourPowerNum, addFourPowerNum, threePowerNum, addThreePowerNum, twoPowerNum,
                   addTwoPowerNum, laserColumnNum, addLaserColumnNum, laserRowNum, addLaserRowNum, laserCrossNum,
                   addLaserCrossNum, boomNum, addBoomNum, snowNum, addSnowNum, boomThreeNum, addBoomThreeNum,
                   boomPowerNum, addBoomPowerNum, aroundHitNum, addAroundHitNum, boardInfo, rowIndexList, shootPosition)

class DataBoardRecord : public Singleton<DataBoardRecord> {
  ENGINE_TYPE_NAME("DataBoardRecord")

  DataBoardRecordSave dataBoardRecordSave;
  static constexpr std::string_view dataBoardRecordSaveName = "DataBoardRecordSave";

  void Awake() override;

  DataBoardRecordSave& GetDataBoardRecord() { return dataBoardRecordSave; }
  // Saved cells and a game marked as being played.
  bool IsExictBoardData() const;
  // What the level map asks before it offers to resume: a saved game of the player's current
  // main level (the first unfinished one).
  bool IsResumableBoard() const;
  // Whether the saved grid and column indices fit a level of `columnCount` columns, `rowCount`
  // rows and `levelRowCount` rows of content: R + 1 rows of C cells and C indices inside the content.
  bool IsBoardFitLevel(int columnCount, int rowCount, int levelRowCount) const;
  // The same test before a resume; a board that does not fit is cleared (logged) and false
  // tells the caller to start the level afresh.
  bool CheckBoardFitLevel(int columnCount, int rowCount, int levelRowCount);

  void SaveLevelInfo(int level, bool iscolorful, bool isaddballonstart);
  void SetBoardInfo(int ballcount, int score, int obtaineddiamond, const std::vector<int32_t>& rowindexlist,
                    const std::vector<std::vector<BrickInfo>>& boardinfo);
  void SetSpecialBallNum1(int addballcount, int fourpower, int addfourpower, int threepower, int addthreepower,
                          int twopower, int addtwopower, int lasercol, int addlasercol, int laserrow, int addlaserrow,
                          int lasercross, int addlasercross);
  void SetSpecialBallNum2(int boom, int addboom, int snow, int addsnow, int boomthree, int addboomthree,
                          int boompower, int addboompower, int aroundhit, int addaroundhit);
  void SetShootPosition(float x, float y, float z);
  engine::Vec3 GetShootPosition() const { return dataBoardRecordSave.shootPosition; }
  void SetIsAddBall(bool value);
  void SetIsDoubleLife(bool value);
  void SetIsAddIron(bool value);
  void SetIsMoveUp(bool value);
  void SetIsSuperAim(bool value);
  void SetIsAddCrossWall(bool value);
  // Turn end: the one-turn props are spent; the super aim lasts the whole game.
  void SetUsePropFalse();
  void ClearBoardInfo();

 private:
  void SetFlag(bool DataBoardRecordSave::*flag, bool value);
  void Save();
};
