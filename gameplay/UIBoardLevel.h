#pragma once
// The board: the level's rows still to come, the grid of cells, the pieces by anchor cell, the
// score and the combo of the current shot. It lays out a level, restores a saved board, takes
// pieces off with their score, runs the turn end and offers the actions and queries that the
// in-game screen, the props and the pieces use. Built from the template "UIBoardLevel", which
// also carries the walls, the bottom border and the dead line.
//   board->SetGameLevel(screen, screen);   // the in-game screen hands itself over
//   board->StarGame(types, values, colours, C, R);  ...  board->UpdateNextFloor();
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/records/DataBoardRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "framework/core/Callback.h"
#include "gameplay/GameLevelLink.h"
#include "gameplay/NewCell.h"

namespace engine {
class SceneObject;
class Transform;
class TweenComponent;
}
class NewParent;
class NewBrickParent;
class NewPropParent;

class UIBoardLevel : public engine::Component {
  ENGINE_TYPE_NAME("UIBoardLevel")
 public:
  static constexpr int kScorePerBrick = 10;
  static constexpr int kContinueRows = 3;
  static constexpr int kRandomPropBricks = 3;
  static constexpr int kBoardUnitsPerWorldUnit = 128;
  static constexpr float kGiftOpenDelay = 0.2f;
  static constexpr float kBoomWaitSeconds = 0.12f;

  engine::Transform* mBrickParent = nullptr;
  engine::TweenComponent* mBoardMovmentAnimation = nullptr;
  int32_t mCurrentScore = 0;
  int32_t mBreakBrickNumPerShoot = 0;
  std::vector<std::vector<int32_t>> mBoardAllBrickList;
  std::vector<std::vector<int32_t>> mBoardAllValueList;
  std::vector<std::vector<std::string>> mBoardAllColorHexList;
  std::vector<std::vector<NewCell>> mAllBoardCellList;
  std::vector<std::vector<engine::Ref<NewParent>>> mAllShapeList;
  std::vector<int32_t> mBoardIndexList;
  engine::SequenceHandle mFinishedGameSequence;
  std::vector<engine::Ref<NewParent>> mIronShapeList;
  std::vector<engine::Ref<NewParent>> mBlackHoleList;
  engine::Ref<engine::SceneObject> mNewCrossWall;
  std::vector<std::vector<engine::Ref<NewParent>>> mTempShapeList;
  bool mWinGame = false;
  bool mMovingFloor = false;
  std::vector<engine::Ref<engine::SceneObject>> animationGetGameGiftList;
  engine::Ref<engine::SceneObject> animationGiftMove;
  bool hadShowGiftMove = false;
  int32_t floorMoveCountForGift = 0;

  // The row-cut and rocket-max animations played on the board before those actions; each runs
  // its callback when done. While unset the action runs at once.
  static inline std::function<void(UIBoardLevel*, Callback<>)> playRowCutAnimation, playRocketMaxAnimation;

  // The in-game screen (and its launcher) this board reports to; `owner` keeps it alive.
  void SetGameLevel(engine::Object* owner, GameLevelLink* link);
  GameLevelLink* Link() const;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Layout and turn loop.
  void InitBoard();
  void StarGame(const std::vector<std::vector<int32_t>>& allBrickList, const std::vector<std::vector<int32_t>>& allValueList,
                const std::vector<std::vector<std::string>>& allLayoutColorhexList, int columnCount, int rowCount);
  void StartOldGame(const std::vector<std::vector<int32_t>>& allBrickList,
                    const std::vector<std::vector<int32_t>>& allValueList,
                    const std::vector<std::vector<std::string>>& allLayoutColorhexList, int columnCount, int rowCount);
  void SetSavedBoardRecord();
  void RecordBoardInfo();
  void UpdateNextFloor();
  bool CheckWin();
  void CheckAndShowWin();
  int GetLevelStar() const;
  int GetLevelScore() const { return mCurrentScore; }
  void DestroyBoard();
  void RemoveCellObjectItem(int row, int column, bool addscore, const NewParent* who = nullptr);
  void SignNewInfo(NewParent* newparent, int newrow);
  int GetCurrentBreakBrickScore() const { return kScorePerBrick * mBreakBrickNumPerShoot; }
  std::optional<NewCell> CheckPlaced(NewParent* parent, int move);
  // A brick stepped into row 0: the level is lost.
  void BrickReachedBottom(NewBrickParent* brick);
  bool IsLost() const { return lost_; }
  // The saved-board entries of the grid, rows 0 to R.
  std::vector<std::vector<BrickInfo>> BuildBoardInfo() const;

  // Actions.
  void ContinueGame();
  void RemoveRowBrick(int rowNum);
  void BricksCutRow();
  void BoomCutRow();
  void BricksCutValue();
  void AddRandomProp();
  NewParent* AddShapeToBoard(int type, int rank, int row, int col);
  // The same with a piece made elsewhere (not from a cell code); a piece that cannot be placed
  // is destroyed and none is returned.
  NewParent* AddPieceToBoard(NewParent* piece, int rank, int row, int col);
  void AddBottomIronBrick();
  void AddBlackHole();
  void AddCrossWall();
  void RemoveCrossWall();
  void BoomAllTableBricks(bool isProp);
  void MoveUpOneStep();
  void ShowGetGameGiftAnimation(engine::Vec3 position);
  void ShowOpenGameGiftAnimation();
  void RemoveOneGameGiftAnimation();
  void RemoveGameGiftAnimation();
  void ShowGiftMoveAnimation();

  // Queries.
  NewBrickParent* GetSpecialbrick(int row, int column) const;
  std::vector<NewBrickParent*> GetRowBricks(int rowIndex, bool canHitLock) const;
  std::vector<NewBrickParent*> GetColumnBricks(int columnIndex, bool canHitLock) const;
  std::vector<NewBrickParent*> GetCrossBricks(int rowIndex, int columnIndex, bool canHitLock) const;
  std::vector<NewBrickParent*> GetAroundBricks(int rowIndex, int columnIndex) const;
  std::vector<NewBrickParent*> GetRandomBrick(int num, bool isIce, bool isBooster) const;
  std::vector<int> GetHasBrickRowList() const;
  engine::Vec3 GetLastRowCenterBrickPosition() const;
  NewPropParent* GetBlackholeCrossExit() const;
  NewParent* AnchorAt(int row, int column) const;
  const NewCell* CellAt(int row, int column) const;

  // The "level" and "board" sections of the state dump.
  nlohmann::ordered_json DumpLevel() const;
  nlohmann::ordered_json DumpBoard() const;

  // Where the walls, the bottom border and the dead line stand for this many columns and rows
  // (the builder's children, laid out again at each new layout).
  void LayoutBorders();
  // One of the template's own children of the brick layer (walls, borders, lines), not a piece.
  bool IsBoardFixture(const engine::Transform* child) const;
  engine::Transform* mLauncherLine = nullptr;  // the launcher's line, where balls gather

  void Awake() override;
  void OnDestroy() override;

 private:
  void ResetData();
  void BuildGrid(int columnCount, int rowCount);
  void CreateCurrentFloor(const std::vector<int32_t>& floorList, const std::vector<int32_t>& brickValueList,
                          const std::vector<std::string>& colorhexList, int rowIndex);
  void CreatNewFloor();
  void AddDiamondBrick();
  // Writes the piece's covered cells (skipping cells outside the grid).
  void RegisterCells(NewParent* piece);
  void ClearCells(const NewParent* piece);
  // Stores the piece as the anchor when the anchor is free; otherwise destroys it (false).
  bool Anchor(NewParent* piece, int row, int column);
  void ClearAllCells();
  void StartWinSequence();
  engine::Sequence FinishedAndWinGame();
  engine::Sequence BoomSequence(std::vector<engine::Ref<NewBrickParent>> bricks, bool isProp);
  bool InGrid(int row, int column) const { return row >= 0 && row <= rows_ && column >= 0 && column < columns_; }
  bool IsGameOverNow() const;
  void ShowScore();
  void PlayBreakSound() const;
  void RegisterDump();
  std::vector<engine::Ref<NewParent>> AnchoredPieces() const;
  void DestroyHeldBack();

  int columns_ = 0;
  int rows_ = 0;
  bool lost_ = false;
  bool winShown_ = false;
  bool started_ = false;
  engine::SequenceHandle boomSequence_;
  engine::Ref<engine::Object> linkOwner_;
  GameLevelLink* link_ = nullptr;
};
