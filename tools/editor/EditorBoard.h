#pragma once
// The painting surface of the level editor: a grid of cells as large as the board of the level
// being made. It keeps the level as pages of rows (page 0 is the board as the level starts, every
// later page the rows that enter from the top), shows one page at a time and turns the pages into
// the level text of the editor cache, and back.
//   EditorBoard::Instance->SaveBoard();
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "tools/editor/EditorLevelText.h"

namespace engine {
class TextRenderer;
}
class EditorCell;
class EditorShape;

class EditorBoard : public engine::Component {
  ENGINE_TYPE_NAME("EditorBoard")
 public:
  static constexpr float kCellSize = 65.0f;

  static inline engine::Ref<EditorBoard> Instance;

  engine::Transform* boardParent = nullptr;
  engine::Transform* dragParent = nullptr;
  float cellSize = kCellSize;  // the grid layout's cell, 65 x scale
  engine::Ref<EditorShape> currentShape;
  engine::Ref<engine::SceneObject> mEraser;
  engine::Transform* mEraserTransform = nullptr;
  engine::Ref<engine::TextRenderer> mTextBrickNum;
  engine::Transform* mTextBrickNumTransform = nullptr;
  std::vector<std::vector<EditorCell*>> editorCellList;
  std::vector<std::string> mapTypeList, mapRankList, mapColorList;
  bool isEraser = false;
  bool isBrickNum = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CreateMap();
  // False (with a notice, the editor left as it was) when the cache's text is no level.
  bool CreateCacheMap(bool isload);
  void RecordMapInfo();
  void SetMapByRecord();
  void ChangePage();
  void DeleteMapShapelObj();
  void ClearBoard();
  // False (with a notice, the cache left as it was) when the level text would not be a level.
  bool SaveBoard();
  void MoveOneRow(bool isup);
  void ChangeMap();
  // False when a covered cell lies outside the grid (the piece is then removed).
  bool SetCellInfo(EditorShape* editorshape, bool isadd);
  bool CheckIsShapeHere(const EditorShape* editorshape) const;
  EditorCell* CheckNearByCell(engine::Vec3 localposition) const;
  bool CheckEmptyRow(const std::vector<EditorCell*>& cells) const;
  bool CheckEmptyPage(const std::vector<std::vector<EditorCell*>>& cells) const;

  // Painting tools and random mode.
  void SetCurrentShape(EditorShape* shape);
  void SetEraser();
  void CloseEraser();
  void SetBrickNum();
  void CloseBrickNum();
  int GetBrickCount() const;
  int GetBrickTotalRank() const;
  void SetBricksRank(bool isPlus);
  void DelayUpdateBrickText();
  void CreateRandomModeMap(int randomtypeindex);

  // The cell at a board row and column, or none.
  EditorCell* CellAt(int row, int col) const;
  // The local position of a cell's centre (where the drag layer puts a tool over it).
  engine::Vec3 CellPosition(int row, int col) const;
  // The page texts of the page on show, as it would be recorded.
  std::vector<std::vector<EditorHeldCell>> HeldCells() const;

 private:
  int Rows() const;
  int Columns() const;
  float Scale() const;
  // Destroys every cell with what it holds.
  void DestroyCells();
  // Numbers every cell by its place in the list and lays the grid out again.
  void Renumber();
  std::vector<EditorCell*> NewRow(int row);
  // Removes every piece that no longer fits the grid.
  void DropPiecesOutside();
  // Marks board rows 0 and 1 of page 0, which are never part of a level.
  void TintCells();
  // The tool that follows the pointer this frame.
  engine::Transform* ActiveTool() const;
  void Paint(engine::Transform* tool);
};
