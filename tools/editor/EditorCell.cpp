/*
 * Builds the cell from code and places, finds, removes and draws what one grid position holds. A
 * piece is known in two ways: editorShape and hasShape say what covers the cell, while the piece
 * object is a child of the one cell it was placed on. Placing makes a copy under the cell, asks
 * the board to register it on the cells it covers, and takes it back when the board refuses.
 * Picture and label are reached through references set while building, and the drawing methods
 * skip a missing one.
 */
#include "tools/editor/EditorCell.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorShape.h"

namespace {

constexpr engine::Color kCellColor{1, 1, 1, 0.08f};
constexpr engine::Color kBlockedColor{1, 0.35f, 0.35f, 0.12f};
// The cell's picture leaves a thin line between cells.
constexpr float kCellGap = 2.0f;
// The label sits above the pieces so a note on a cell stays readable.
constexpr float kLabelSize = 18.0f;
constexpr engine::Color kLabelColor{1, 1, 0.6f, 1};
constexpr int kLabelOrder = 200;

engine::SceneObject* BuildCell() {
  engine::SceneObject* root = engine::SceneObject::Create("EditorCell");
  engine::SceneObject* sprite = engine::SceneObject::Create("Sprite", &root->transform());
  auto* picture = sprite->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/UI/bar_back"));
  picture->SetDrawMode(engine::SpriteDrawMode::Sliced);
  picture->SetColor(kCellColor);
  picture->SetSortingOrder(-5);
  engine::SceneObject* labelObject = engine::SceneObject::Create("TextPoint", &root->transform());
  auto* label = labelObject->AddComponent<engine::TextRenderer>();
  label->SetFontSize(kLabelSize);
  label->SetColor(kLabelColor);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetSortingOrder(kLabelOrder);
  auto* cell = root->AddComponent<EditorCell>();
  cell->mSprire = engine::Ref<engine::SceneObject>(sprite);
  cell->textPoint = engine::Ref<engine::TextRenderer>(label);
  return root;
}

engine::SceneObject* BuildBarrier() {
  engine::SceneObject* root = engine::SceneObject::Create("EditorBarrier");
  root->AddComponent<EditorBarrier>();
  return root;
}

}  // namespace

// Instantiate looks the builders up by these names, so they must match the ones used in the two
// Create methods.
ENGINE_REGISTER_TEMPLATE(EditorCell::kTemplate, BuildCell);
ENGINE_REGISTER_TEMPLATE("Editor/EditorBarrier", BuildBarrier);

EditorBarrier* EditorBarrier::Create(engine::Transform* parent, const EditorBarrier* /*templ*/) {
  EditorBarrier* barrier = engine::Instantiate<EditorBarrier>("Editor/EditorBarrier", parent);
  if (barrier) {
    barrier->transform().SetLocalPosition({0, 0, 0});
    barrier->transform().SetLocalScale({1, 1, 1});
  }
  return barrier;
}

void EditorBarrier::Delete() { engine::Destroy(gameObject()); }

EditorCell* EditorCell::Create(engine::Transform* parent, int r, int c) {
  EditorCell* cell = engine::Instantiate<EditorCell>(kTemplate, parent);
  if (!cell) return nullptr;
  cell->transform().SetLocalPosition({0, 0, 0});
  cell->transform().SetLocalScale({1, 1, 1});
  cell->SetState(r, c);
  return cell;
}

// Gives the cell its place, clears its label and names the object after the place, so row 3,
// column 4 becomes "Cell3_4".
void EditorCell::SetState(int r, int c) {
  row = r;
  col = c;
  if (engine::TextRenderer* label = textPoint.Get()) label->SetText("");
  gameObject()->SetName("Cell" + std::to_string(r) + "_" + std::to_string(c));
}

void EditorCell::SetLast() { transform().SetAsLastSibling(); }

// With isreal the children are searched for an active piece, so a cell merely covered by a larger
// piece returns null. Without it the registered piece is returned, wherever it is anchored.
// Counting needs the first form, erasing the second.
EditorShape* EditorCell::GetEditorShape(bool isreal) const {
  if (!isreal) return editorShape.Get();
  for (engine::Transform* child : transform().Children())
    if (auto* shape = child->gameObject()->GetComponent<EditorShape>(); shape && child->gameObject()->activeSelf())
      return shape;
  return nullptr;
}

// Sets the reference and the flag together; null clears both. Placing tests only the flag, so the
// two must not drift apart.
void EditorCell::SetEditorShape(EditorShape* shape) {
  editorShape = engine::Ref<EditorShape>(shape);
  hasShape = shape != nullptr;
}

void EditorCell::ClearInfo() {
  editorShape.Reset();
  hasShape = false;
}

void EditorCell::DeleteEditorShape() {
  if (EditorShape* shape = editorShape.Get()) shape->Delete();
  ClearInfo();
}

// Held pieces are deleted first. The cell is then hidden and detached before Destroy, so it leaves
// its parent's children at once, whenever the destruction itself takes place.
void EditorCell::Delete() {
  for (engine::Transform* child : transform().Children())
    if (auto* shape = child->gameObject()->GetComponent<EditorShape>()) shape->Delete();
  gameObject()->SetActive(false);
  transform().SetParent(nullptr, false);
  engine::Destroy(gameObject());
}

// Places a copy and leaves the given shape untouched, so the drawing tool can stamp again. Returns
// false without creating anything when the cell is taken or CanPlaceAt refuses this row for a
// fixed or loose piece.
bool EditorCell::PlaceEditorShape(EditorShape* shape, int rank) {
  EditorManager* manager = EditorManager::Instance.Get();
  EditorBoard* board = EditorBoard::Instance.Get();
  if (!shape || !manager || !board || hasShape) return false;
  if (!manager->CanPlaceAt(row, shape->IsFixed())) return false;
  EditorShape* copy = EditorShape::Create(&transform(), shape);
  if (!copy) return false;
  SetEditorShape(copy);
  // Row, column, rank and colour are set before the board is asked, since its checks work on the
  // copy itself.
  copy->InitShape(row, col, rank, manager->StatusColor());
  // The overlap test comes first and short-circuits, so a copy that lands on another piece is
  // never registered over that piece's cells. SetCellInfo then refuses a copy reaching outside the
  // grid.
  if (board->CheckIsShapeHere(copy) || !board->SetCellInfo(copy, true)) {
    // A refused piece leaves the cell as it was.
    if (editorShape.Get() == copy) ClearInfo();
    copy->Delete();
    return false;
  }
  manager->UpdateBrickText();
  return true;
}

// A cell holds one barrier at a time, so the old one goes before the new one is made.
void EditorCell::PlaceEditorBarrier(const EditorBarrier* barrier) {
  if (EditorBarrier* old = editorBarrier.Get()) old->Delete();
  editorBarrier = engine::Ref<EditorBarrier>(EditorBarrier::Create(&transform(), barrier));
}

void EditorCell::SetSpriteActive(bool isactive) {
  if (engine::SceneObject* sprite = mSprire.Get()) sprite->SetActive(isactive);
}

// At size 65 the picture is 63 by 63, while the label keeps the full 65.
void EditorCell::SetCellSize(float size) {
  if (engine::SceneObject* sprite = mSprire.Get())
    if (auto* picture = sprite->GetComponent<engine::SpriteRenderer>()) picture->SetSize({size - kCellGap, size - kCellGap});
  if (engine::TextRenderer* label = textPoint.Get()) label->SetSize({size, size});
}

void EditorCell::SetBlocked(bool blocked) {
  if (engine::SceneObject* sprite = mSprire.Get())
    if (auto* picture = sprite->GetComponent<engine::SpriteRenderer>()) picture->SetColor(blocked ? kBlockedColor : kCellColor);
}
