#pragma once
// The remaker of the level editor: remakes stored source levels into new levels (one typed source
// onto the editor board, or a batch over the numbered sources), and carries the maintenance passes
// over the shipped levels. Its passes are sequences that hand control back every tenth level.
//
//   EditorReplace* r = EditorReplace::Instance();
//   r->resourceRoot = "levels-src"; r->autoLevelFolder = "out/AutoLevel";
//   r->StartSequence(r->Making());   // then run frames until r->running is false
//
// A pass that cannot write logs the error, sets passFailed and never logs its success line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/levels/LevelRecord.h"
#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"

class EditorReplace : public Singleton<EditorReplace> {
  ENGINE_TYPE_NAME("EditorReplace")
 public:
  struct RowInfo {
    int index = 0;
    int count = 0;
  };

  // Where the source records are read ("SqlLevel/..." under it) and where SaveCsv writes.
  std::string resourceRoot;
  std::string autoLevelFolder;
  // The batch's source numbers and the new level numbers it writes.
  int firstSource = 80;
  int lastSource = 1500;
  int firstSaved = 923;
  int lastSaved = 947;
  // The shipped levels the maintenance passes go over.
  int firstLevel = 1;
  int lastLevel = 1000;
  int firstThinnedLevel = 701;

  // The panel.
  std::string inputFieldLevel;
  bool mLoadCheck = false;  // the not-found notice is shown
  LevelGridText levelTypeList;
  LevelGridText levelRankList;
  int pageCount = 0;
  int lastPageRowCount = 0;
  std::vector<int> replaceBrickTypeList;
  std::vector<int> addPropTypeList;
  int middleRank = 0;
  // Opens a record on the editor board (the editor sets it); the record of the last CreateMap.
  std::function<void(const std::string&)> openOnEditorBoard;
  std::string lastCreatedMap;

  bool running = false;     // a pass sequence is under way
  bool passFailed = false;  // the last operation stopped on an error

  void Show() { shown_ = true; }
  void Close() { shown_ = false; }
  bool isShow() const { return shown_; }
  void ShowLoadCheck() { mLoadCheck = true; }
  void CloseLoadCheck() { mLoadCheck = false; }

  // The remake control: false (nothing changed) when the typed source is refused or missing.
  bool RemakeLevel();
  void CreateMap(const std::string& info);

  std::string RemakeLevel(int rowcount, int middlerank, int shootcount, int difficult, bool isreplacebrick,
                          bool isaddprop);
  bool CutLevelInfo(int rowcount);
  // The source rows, in order, that make a grid of `rows` rows `rowcount` long; none (logged)
  // when it cannot be lengthened that far.
  static std::optional<std::vector<size_t>> CutRows(size_t rows, int rowcount);
  static void ApplyRows(LevelGridText& grid, const std::vector<size_t>& rows);
  void ResetRankInfo(int middleRank);
  void ReplaceBrick(int pageindex);
  void AddProp(int pageindex);
  int GetTargetScore(int difficult) const;
  static std::string RewriteColorHex(int rowcount);

  std::vector<RowInfo> ReplaceOneItem(int brick, std::vector<RowInfo> rowspool);
  std::vector<RowInfo> ReplaceByIron(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> ReplaceByOpenClose(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> ReplaceByLaserBrick(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> ReplaceByIce(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> ReplaceByRocket(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> ReplaceByLongBrick(std::vector<RowInfo> rowspool);
  bool ReplaceBrickInfo(int row, const std::vector<int>& replacetypelist, int replaceCount);

  std::vector<RowInfo> AddOneItem(int prop, std::vector<RowInfo> rowspool);
  std::vector<RowInfo> AddBySpecialBall(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> AddByLaser(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> AddBySuffer(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> AddByRotateSmallObj(std::vector<RowInfo> rowspool);
  std::vector<RowInfo> AddByRotateBigObj(std::vector<RowInfo> rowspool);
  bool AddPropInfo(int row, const std::vector<int>& addtypelist, int replaceCount, bool isrotate, bool isbig);
  void RemoveAddBallInRows(const std::vector<int>& rowindexlist);

  engine::Sequence Making();
  // False (logged) when the file cannot be written whole.
  bool SaveCsv(const std::string& information, const std::string& pathname);

  // Maintenance passes over the shipped levels (through the level manager).
  bool CheckLevel();
  engine::Sequence RemoveAllColorHex();
  std::string RemoveColorHex(const LevelInfo& levelinfo, int id) const;
  engine::Sequence RemoveAllLevelSomeLaserBrick();
  bool RemoveSomeLaserBrick(int level);
  static std::string ReplaceBrickType(const std::string& strtype);

  // The rows of page `page` of the current grid, first and last.
  std::pair<int, int> PageRows(int page) const;

  // Works out the pages of the held grid and draws the two brick and the two prop kinds.
  void DrawKinds();

 private:
  void RemakePages(bool bricks, bool props);
  std::vector<RowInfo> RowPool(int page) const;
  int StepCount(int page) const;
  std::optional<LevelInfo> ShippedLevel(int level);

  bool shown_ = false;
};
