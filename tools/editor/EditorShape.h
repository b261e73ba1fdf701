#pragma once
// A piece holder of the level editor: one board piece made by the cell-code factory, set up for a
// chooser (palettes, common shapes), for dragging, for the choice box or for the board.
//   EditorShape* shape = EditorShape::Create(cell, template);
//   shape->SetType(401);  shape->InitShape(row, col, 5, "0");
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NewParent;

class EditorShape : public engine::Component {
  ENGINE_TYPE_NAME("EditorShape")
 public:
  static constexpr const char* kTemplate = "Editor/EditorShape";
  // Sorting of a holder shown above the board.
  static constexpr int kHighSortingRaise = 2;
  static constexpr int kIceSortingOrder = 30;
  // The choice box shows a brick's number as 50.
  static constexpr int kChooseRank = 50;

  engine::Transform* parent = nullptr;  // where the piece hangs
  int32_t type = 0;                     // the cell code, ice included
  bool isColorful = false;
  engine::Ref<NewParent> shapeParent;

  // A new holder under `parent` at its origin, scaled by the board scale; with `copyOf` it
  // carries a new piece of the same code.
  static EditorShape* Create(engine::Transform* parentNode, const EditorShape* copyOf = nullptr);

  void SetType(int code);
  void InitShape(bool isHighSorting);
  void InitShapeInPlace();
  void InitShapeInChoose();
  void InitShape(int row, int col, int rank, const std::string& strcolor);
  int rank() const;
  void SetRank(int rank);
  std::string GetColor() const;
  void ShowRank();
  void CloseRank();
  void BtnClick();
  void Delete();

  // Width and height of the piece in cells (1 without a piece).
  int LengthX() const;
  int LengthY() const;
  bool IsFixed() const;
  bool IsBrick() const;

 private:
  // Puts the piece on a cell of the board (or of the holder's own frame) with a rank.
  void InitPiece(int row, int col, int rank);
  void MoveSorting(const char* from, const char* to, int orderShift);
  void LiftIce();
};
