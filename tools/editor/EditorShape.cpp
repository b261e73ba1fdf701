/*
 * Wraps one board piece in a holder object and sets it up for palettes, dragging or the board.
 * SetType must run first: it makes the piece through MemberManager, and the later steps reach that
 * piece through shapeParent and do nothing, or return a default, while it is empty. The Init
 * methods then place the piece, choose its sorting layers and show or hide its rank text. Raising
 * above the board and returning to it are paired moves between layers, so both sides have to
 * change together.
 */
#include "tools/editor/EditorShape.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenComponent.h"
#include "gameplay/IceBarrier.h"
#include "gameplay/MemberManager.h"
#include "gameplay/NewBrickParent.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorLevelText.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorPage.h"

namespace {

// SetType and InitPiece hang the piece under `parent`, so the template has to set that pointer to
// the child node here.
engine::SceneObject* BuildShape() {
  engine::SceneObject* root = engine::SceneObject::Create("EditorShape");
  engine::SceneObject* node = engine::SceneObject::Create("Parent", &root->transform());
  root->AddComponent<EditorShape>()->parent = &node->transform();
  return root;
}

float EditorScale() {
  EditorManager* manager = EditorManager::Instance.Get();
  return manager ? manager->brickScaleRate : 1.0f;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(EditorShape::kTemplate, BuildShape);

// A copy takes over the cell code alone; rank, colour and sorting come from whichever Init method
// the caller runs next. Returns null if the template can't be instantiated.
EditorShape* EditorShape::Create(engine::Transform* parentNode, const EditorShape* copyOf) {
  EditorShape* shape = engine::Instantiate<EditorShape>(kTemplate, parentNode);
  if (!shape) return nullptr;
  const float s = EditorScale();
  shape->transform().SetLocalPosition({0, 0, 0});
  shape->transform().SetLocalScale({s, s, 1});
  if (copyOf) shape->SetType(copyOf->type);
  return shape;
}

// The old piece is destroyed at once, so it never shares the holder with its successor. The
// reference is reset before the lookup: if no piece comes back for the code, the holder stays
// empty but `type` still keeps the code.
void EditorShape::SetType(int code) {
  type = code;
  if (NewParent* old = shapeParent.Get()) engine::DestroyImmediate(old->gameObject());
  shapeParent.Reset();
  MemberManager* members = MemberManager::Instance();
  NewParent* piece = members ? members->GetMemberByType(code) : nullptr;
  if (!piece) return;
  shapeParent = engine::Ref<NewParent>(piece);
  piece->transform().SetParent(parent, false);
  piece->transform().SetLocalPosition({0, 0, 0});
  piece->transform().SetLocalScale({1, 1, 1});
}

// Moves just the renderers now in layer `from`, all by the same shift, so their order among
// themselves is kept. With a shift of 2, order 3 in "Game" becomes order 5 in "UI".
void EditorShape::MoveSorting(const char* from, const char* to, int orderShift) {
  NewParent* piece = shapeParent.Get();
  if (!piece) return;
  for (engine::RenderComponent* r : piece->GetComponentsInChildren<engine::RenderComponent>(true)) {
    if (r->sortingLayerName() != from) continue;
    r->SetSortingLayerName(to);
    r->SetSortingOrder(r->sortingOrder() + orderShift);
  }
}

void EditorShape::InitShape(bool isHighSorting) {
  NewParent* piece = shapeParent.Get();
  if (!piece) return;
  piece->transform().SetParent(parent, false);
  piece->transform().SetLocalPosition({0, 0, 0});
  piece->transform().SetLocalScale({1, 1, 1});
  if (isHighSorting) {
    // Our pieces draw in the bottom layer where the board expects "Game": both go above the board.
    MoveSorting("Default", "UI", kHighSortingRaise);
    // Neither source layer is "UI", so no renderer is raised twice, and a repeated call finds
    // nothing left here to raise.
    MoveSorting("Game", "UI", kHighSortingRaise);
    MoveSorting("Ef2", "Ef3", 0);
  }
  // Has to follow the moves, because it sets the ice to a fixed layer and order whatever they did.
  LiftIce();
  CloseRank();
}

void EditorShape::LiftIce() {
  // The ice always draws over its brick, on the board and above it.
  NewParent* piece = shapeParent.Get();
  if (IceBarrier* ice = piece ? piece->GetComponentInChildren<IceBarrier>(true) : nullptr)
    for (engine::RenderComponent* r : ice->GetComponentsInChildren<engine::RenderComponent>(true)) {
      // Fixed values rather than a shift, so repeated calls give the same result.
      r->SetSortingLayerName("Ef3");
      r->SetSortingOrder(kIceSortingOrder);
    }
}

void EditorShape::InitPiece(int row, int col, int rank) {
  NewParent* piece = shapeParent.Get();
  if (!piece) return;
  // Init adds the covered cells to what is listed; a piece set up again lists them afresh.
  piece->mGridPoints.clear();
  piece->Init(parent, row, col, rank);
}

// Init runs first with cell 0, 0; InitShape(true) then puts the piece back on the holder's origin
// and raises it.
void EditorShape::InitShapeInPlace() {
  InitPiece(0, 0, 0);
  InitShape(true);
}

void EditorShape::InitShapeInChoose() {
  InitPiece(0, 0, kChooseRank);
  CloseRank();
}

void EditorShape::InitShape(int row, int col, int rank, const std::string& strcolor) {
  InitPiece(row, col, rank);
  // Undoes the raise: order 5 in "UI" returns to 3 in "Game". Ice is in "Ef3" and would drop to
  // "Ef2" with the next move, so LiftIce comes after both.
  MoveSorting("UI", "Game", -kHighSortingRaise);
  MoveSorting("Ef3", "Ef2", 0);
  LiftIce();
  ShowRank();
  EditorManager* manager = EditorManager::Instance.Get();
  if (!manager || !manager->isColorful) return;
  std::string color = strcolor;
  // Without this, "0\n" would not match the "0" that means no colour, which GetColor also returns.
  color.erase(std::remove(color.begin(), color.end(), '\n'), color.end());
  if (color == "0") return;
  if (NewParent* piece = shapeParent.Get()) piece->InitColorBrick(2, color);
  isColorful = true;
}

bool EditorShape::IsBrick() const { return dynamic_cast<const NewBrickParent*>(shapeParent.Get()) != nullptr; }

int EditorShape::rank() const {
  auto* brick = dynamic_cast<const NewBrickParent*>(shapeParent.Get());
  return brick ? brick->mRank : 0;
}

// Runs the whole set-up again on the piece's present cell instead of writing mRank directly, then
// shows the number, even if it was hidden before.
void EditorShape::SetRank(int newRank) {
  NewParent* piece = shapeParent.Get();
  if (!piece) return;
  InitPiece(piece->mGridRow, piece->mGridColumn, newRank);
  ShowRank();
}

// Reads the colour off the face itself, so the result follows what is drawn, not the string once
// passed to InitShape.
std::string EditorShape::GetColor() const {
  EditorManager* manager = EditorManager::Instance.Get();
  auto* brick = dynamic_cast<const NewBrickParent*>(shapeParent.Get());
  if (!manager || !manager->isColorful || !brick) return "0";
  if (!brick->mFace) {
    engine::Log::Error("GetColor Failed: the brick has no face");
    return "0";
  }
  const engine::Color c = brick->mFace->color();
  return EditorLevelText::HexOf(c.r, c.g, c.b);
}

void EditorShape::ShowRank() {
  auto* brick = dynamic_cast<NewBrickParent*>(shapeParent.Get());
  if (!brick) return;
  if (brick->mRankText) brick->mRankText->gameObject()->SetActive(true);
  if (brick->mScaleAnim) brick->mScaleAnim->DORestart();
}

void EditorShape::CloseRank() {
  auto* brick = dynamic_cast<NewBrickParent*>(shapeParent.Get());
  if (brick && brick->mRankText) brick->mRankText->gameObject()->SetActive(false);
}

// The choice is handed to the board and the manager before the page closes. Each step is skipped
// on its own if its target is absent.
void EditorShape::BtnClick() {
  if (EditorBoard* board = EditorBoard::Instance.Get()) board->SetCurrentShape(this);
  if (EditorManager* manager = EditorManager::Instance.Get()) manager->SetChooseEditorShape(this);
  if (EditorManager* manager = EditorManager::Instance.Get(); manager && manager->editorPage) manager->editorPage->Close();
}

void EditorShape::Delete() {
  // Gone from the cells' view at once; the object itself goes at the end of the frame.
  gameObject()->SetActive(false);
  transform().SetParent(nullptr, false);
  engine::Destroy(gameObject());
}

// Clamped so that a piece with length 0 still counts as one cell.
int EditorShape::LengthX() const { return shapeParent ? std::max(1, shapeParent->mLengthX) : 1; }
int EditorShape::LengthY() const { return shapeParent ? std::max(1, shapeParent->mLengthY) : 1; }
bool EditorShape::IsFixed() const { return shapeParent && shapeParent->isFixed; }
