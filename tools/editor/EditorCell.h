#pragma once
// One grid position of the editor board: its row and column, the piece registered on it (held
// when the piece's holder hangs under this cell, else a larger piece anchored elsewhere covers
// it) and a marker object it may hold.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EditorShape;
namespace engine {
class TextRenderer;
}

// A marker object a cell can hold; the editor's own flows place none.
class EditorBarrier : public engine::Component {
  ENGINE_TYPE_NAME("EditorBarrier")
 public:
  static EditorBarrier* Create(engine::Transform* parent, const EditorBarrier* templ);
  void Delete();
};

class EditorCell : public engine::Component {
  ENGINE_TYPE_NAME("EditorCell")
 public:
  static constexpr const char* kTemplate = "Editor/EditorCell";

  engine::Ref<engine::SceneObject> mSprire;
  engine::Ref<engine::TextRenderer> textPoint;  // the cell's label, drawn over its picture
  engine::Ref<EditorShape> editorShape;
  engine::Ref<EditorBarrier> editorBarrier;
  bool hasShape = false;
  int32_t row = 0;
  int32_t col = 0;

  static EditorCell* Create(engine::Transform* parent, int row, int col);
  void SetState(int r, int c);
  void SetLast();
  EditorShape* GetEditorShape(bool isreal) const;
  void SetEditorShape(EditorShape* shape);
  void ClearInfo();
  void DeleteEditorShape();
  void Delete();
  // The placing step of the drawing shape; true when the piece stays.
  bool PlaceEditorShape(EditorShape* shape, int rank);
  void PlaceEditorBarrier(const EditorBarrier* barrier);
  void SetSpriteActive(bool isactive);
  // Sizes the cell's picture to the board's cell.
  void SetCellSize(float size);
  // Cells that take no piece on the page on show are drawn in another tint.
  void SetBlocked(bool blocked);
};
