#pragma once
// One grid cell of the board: which piece covers it and that piece's movement flags.
#include <cstdint>

#include "engine/core/Ref.h"
#include "gameplay/Define.h"

class NewParent;

class NewCell {
 public:
  explicit NewCell(int32_t row = 0, int32_t column = 0) : mGridRow(row), mGridColumn(column) {}

  int32_t mGridRow = 0;
  int32_t mGridColumn = 0;
  bool isFixed = false;
  bool canSpannable = false;
  int32_t mCellType = Define::None;
  engine::Ref<NewParent> shapeParent;

  void EnrollInfo(NewParent* shape);
  void ClearInfo();
  bool IsEmpty() const { return !shapeParent; }
};
