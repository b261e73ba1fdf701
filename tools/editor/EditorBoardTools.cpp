// The painting tools of the editor board: the drawing shape that follows the pointer and is
// stamped while the left button is held, the eraser, the brick-number tool, the rank buttons, the
// brick counters and the random mode.
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "tools/editor/EditorLoad.h"
#include "engine/render/TextRenderer.h"
#include "engine/sequence/Sequence.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorCell.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorShape.h"

namespace {

EditorManager* Manager() { return EditorManager::Instance.Get(); }

// Waits a frame before the counters are refreshed and looks the manager up only after the wait, so
// an editor closed in between is simply skipped.
engine::Sequence UpdateTextNextFrame() {
  co_await engine::WaitFrames(1);
  if (EditorManager* manager = Manager()) manager->UpdateBrickText();
}

void Home(engine::Transform* tool, engine::Transform* home) {
  if (!tool || !home) return;
  tool->SetParent(home, false);
  tool->SetLocalPosition({0, 0, 0});
}

}  // namespace

// Picks the tool by precedence: eraser, then brick number, then drawing shape. A mode whose object
// is gone falls through to the next one, and null means nothing follows the pointer.
engine::Transform* EditorBoard::ActiveTool() const {
  if (isEraser && mEraser) return &mEraser->transform();
  if (isBrickNum && mTextBrickNum) return &mTextBrickNum->transform();
  if (EditorShape* shape = currentShape.Get()) return &shape->transform();
  return nullptr;
}

// While a panel is shown nothing here runs, so clicks and arrow keys meant for the panel cannot
// change the board behind it.
void EditorBoard::Update() {
  EditorManager* manager = Manager();
  if (!manager || manager->AnyPanelShown()) return;
  engine::Transform* tool = ActiveTool();
  if (tool) {
    // The world position is set first and the resulting local z is then flattened to 0, which
    // keeps the tool in the plane of its parent. Paint reads this local position, so the move has
    // to come before it.
    tool->SetPosition(engine::Input::mouseWorldPosition());
    engine::Vec3 local = tool->localPosition();
    local.z = 0;
    tool->SetLocalPosition(local);
  }
  // Tests for the button being held, not just pressed, so Paint runs every frame and a drag paints
  // a line of cells.
  if (tool && engine::Input::GetMouseButton(0)) Paint(tool);
  // The right button puts down whichever tool is in use and deletes the drawing shape.
  if (engine::Input::GetMouseButtonDown(1)) {
    if (isEraser) CloseEraser();
    if (isBrickNum) CloseBrickNum();
    if (EditorShape* shape = currentShape.Get()) shape->Delete();
    currentShape.Reset();
  }
  // Typing and the load panel's level steps are no board moves.
  if (engine::InputField::AnyFocused() || (manager->editorLoad && manager->editorLoad->UsedArrowsThisFrame())) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) MoveOneRow(true);
  if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) MoveOneRow(false);
}

// Does the active tool's work on the cell found near its position, and nothing when
// CheckNearByCell finds none. The branches follow the same order as ActiveTool, so the tool that
// moves is the one that acts.
void EditorBoard::Paint(engine::Transform* tool) {
  EditorCell* cell = CheckNearByCell(tool->localPosition());
  if (!cell) return;
  EditorManager* manager = Manager();
  if (isEraser) {
    // Uses the piece registered on the cell, not the one hanging under it, so clicking any covered
    // cell of a larger piece erases the whole piece. It is taken off its cells before it is
    // deleted, because SetCellInfo still needs it.
    EditorShape* shape = cell->editorShape.Get();
    if (!shape) return;
    SetCellInfo(shape, false);
    shape->Delete();
    DelayUpdateBrickText();
  } else if (isBrickNum) {
    EditorShape* shape = cell->editorShape.Get();
    if (!shape || !mTextBrickNum) return;
    // The rank comes from the label the pointer carries; text that is no number gives rank 0.
    shape->SetRank(EditorLevelText::ReadInt(mTextBrickNum->text()).value_or(0));
    manager->UpdateBrickText();
  } else if (EditorShape* shape = currentShape.Get()) {
    // With the button held this runs again on the cell just painted, so an occupied cell ends the
    // step early.
    if (cell->hasShape) return;
    const std::optional<int> rank = manager->currentBrickRank();
    if (rank) cell->PlaceEditorShape(shape, *rank);
  }
}

// Replaces the drawing shape with a copy under the drag layer. The old shape, the eraser and the
// number tool are put away first, so a null shape just clears the tools.
void EditorBoard::SetCurrentShape(EditorShape* shape) {
  if (EditorShape* old = currentShape.Get()) old->Delete();
  currentShape.Reset();
  CloseEraser();
  CloseBrickNum();
  EditorManager* manager = Manager();
  if (!shape || !manager) return;
  EditorShape* copy = EditorShape::Create(dragParent);
  if (!copy) return;
  // The status shifts the type by whole steps of kIceStep; status 0 keeps the type of the chosen
  // shape.
  copy->SetType(shape->type + EditorManager::kIceStep * manager->statusIndex);
  copy->InitShapeInPlace();
  copy->transform().SetPosition(engine::Input::mouseWorldPosition());
  engine::Vec3 local = copy->transform().localPosition();
  copy->transform().SetLocalPosition({local.x, local.y, 0});
  currentShape = engine::Ref<EditorShape>(copy);
}

void EditorBoard::SetEraser() {
  if (EditorShape* shape = currentShape.Get()) shape->Delete();
  currentShape.Reset();
  CloseBrickNum();
  if (mEraser) mEraser->transform().SetParent(dragParent, false);
  isEraser = true;
}

void EditorBoard::CloseEraser() {
  isEraser = false;
  if (mEraser) Home(&mEraser->transform(), mEraserTransform);
}

// The shape and the eraser are put away even when no rank can be read; the mode is then not
// switched on.
void EditorBoard::SetBrickNum() {
  if (EditorShape* shape = currentShape.Get()) shape->Delete();
  currentShape.Reset();
  CloseEraser();
  EditorManager* manager = Manager();
  const std::optional<int> rank = manager ? manager->currentBrickRank() : std::nullopt;
  if (!rank || !mTextBrickNum) return;
  mTextBrickNum->gameObject()->SetActive(true);
  mTextBrickNum->SetText(std::to_string(*rank));
  mTextBrickNum->transform().SetParent(dragParent, false);
  isBrickNum = true;
}

void EditorBoard::CloseBrickNum() {
  isBrickNum = false;
  if (!mTextBrickNum) return;
  Home(&mTextBrickNum->transform(), mTextBrickNumTransform);
  mTextBrickNum->gameObject()->SetActive(false);
}

// Asks for the piece held under each cell, so a piece covering several cells counts once, at its
// anchor.
int EditorBoard::GetBrickCount() const {
  int count = 0;
  for (const auto& row : editorCellList)
    for (const EditorCell* cell : row)
      if (const EditorShape* shape = cell->GetEditorShape(true); shape && shape->IsBrick()) ++count;
  return count;
}

int EditorBoard::GetBrickTotalRank() const {
  int total = 0;
  for (const auto& row : editorCellList)
    for (const EditorCell* cell : row)
      if (const EditorShape* shape = cell->GetEditorShape(true)) total += shape->rank();
  return total;
}

// Rank 0 is never raised, so pieces without a rank stay that way, and lowering stops at 1. Plus
// turns 0, 1, 5 into 0, 2, 6; minus turns them into 0, 1, 4.
void EditorBoard::SetBricksRank(bool isPlus) {
  for (const auto& row : editorCellList)
    for (EditorCell* cell : row) {
      EditorShape* shape = cell->GetEditorShape(true);
      if (!shape) continue;
      const int rank = shape->rank();
      if (isPlus && rank != 0) shape->SetRank(rank + 1);
      else if (!isPlus && rank > 1) shape->SetRank(rank - 1);
    }
}

void EditorBoard::DelayUpdateBrickText() { StartSequence(UpdateTextNextFrame()); }

// Fills only an editor with no recorded pages, so existing work is not overwritten. The grid is
// rebuilt first, then an empty first page and a drawn second page are recorded, and SetMapByRecord
// applies them.
void EditorBoard::CreateRandomModeMap(int randomtypeindex) {
  if (!mapTypeList.empty()) return;
  DestroyCells();
  CreateMap();
  const EditorPageText first = EditorLevelText::EmptyFirstPage(Rows(), Columns());
  const EditorPageText drawn = EditorLevelText::RandomPage(randomtypeindex, Rows(), Columns());
  for (const EditorPageText& p : {first, drawn}) {
    mapTypeList.push_back(p.type);
    mapRankList.push_back(p.value);
    mapColorList.push_back(p.color);
  }
  SetMapByRecord();
}
